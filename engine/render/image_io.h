#pragma once
// Writing images to disk.

#include <cstdint>
#include <string>

#include "engine/render/texture.h"

namespace engine::render {

/// Writes RGBA8 pixels (top row first) as a PNG. @return false, with a log line
/// ("render.png"), when the file could not be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);
inline bool writePng(const std::string& path, const Image& image) {
  return writePng(path, image.width, image.height, image.rgba.data());
}

}  // namespace engine::render
