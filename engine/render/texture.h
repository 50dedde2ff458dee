#pragma once
// Images on the CPU (RGBA8, top row first), uploaded when first drawn, and the
// procedural patterns the house's materials use: checker, wood planks, noise. A
// texture whose pixels a function draws lets go of them once they are uploaded.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_resource.h"

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first
  /// The pixel at (x, y), origin top-left; (0,0,0,0) outside the image.
  glm::u8vec4 at(int x, int y) const;
};

class Texture {
 public:
  explicit Texture(Image image, bool repeat = true)
      : m_image(std::move(image)), m_width(m_image.width), m_height(m_image.height), m_repeat(repeat) {}
  /// A texture whose pixels `make` draws when they are first needed (the first upload),
  /// so a run without a screen never pays for them. `make` must give width x height.
  Texture(int width, int height, Image (*make)(), bool repeat = true)
      : m_make(make), m_remake(make), m_width(width), m_height(height), m_repeat(repeat) {}
  static std::shared_ptr<Texture> create(Image image, bool repeat = true) {
    return std::make_shared<Texture>(std::move(image), repeat);
  }
  static std::shared_ptr<Texture> createDeferred(int width, int height, Image (*make)(), bool repeat = true) {
    return std::make_shared<Texture>(width, height, make, repeat);
  }
  /// The pixels (drawn now if they were deferred). Main thread only.
  const Image& image() const;
  int width() const { return m_width; }
  int height() const { return m_height; }
  /// The pixels exist (a deferred texture that was never drawn, or was released, has none).
  bool hasPixels() const { return m_make == nullptr; }
  /// Frees the CPU pixels when `make` can draw them again (the GPU holds its own copy
  /// once uploaded); a texture built from an Image keeps them. Main thread only.
  void releasePixels() const;
  bool repeats() const { return m_repeat; }
  detail::GpuTexture& gpu() const { return m_gpu; }

 private:
  mutable Image m_image;
  mutable Image (*m_make)() = nullptr;
  Image (*m_remake)() = nullptr;
  int m_width = 0, m_height = 0;
  bool m_repeat;
  mutable detail::GpuTexture m_gpu;
};

/// Squares of two colours, `cells` across the image.
Image makeChecker(int size, int cells, Vec4 a, Vec4 b);
/// Horizontal planks with dark seams and grain; `planks` rows across the image.
Image makeWoodPlanks(int size, int planks, Vec4 light, Vec4 dark, uint32_t seed = 7);
/// Smooth value noise blended between two colours.
Image makeNoise(int size, float scale, Vec4 a, Vec4 b, uint32_t seed = 11);

}  // namespace engine::render
