#pragma once
// Internal: which image of a texture a draw samples. A software rasteriser pays most
// for a texture when it works out, pixel by pixel, how far the texture is shrunk and
// which mip level that asks for. The renderer instead picks per draw, from how many
// texels of the texture one pixel spans on the object: where the texture is enlarged
// (the floor at the player's feet) it is filtered smoothly from its full image; where it
// is shrunk, the nearest texel of the one mip level that fits comes out the way a
// per-pixel choice would have it, for the cost of reading one texel.

#include <algorithm>
#include <cmath>

namespace engine::render::detail {

/// The smooth full image: for a draw that may come close enough to enlarge it.
constexpr int kSmoothLevel = -1;

/// `texelsPerMetre`: texels of the full image across one metre of the surface.
/// `nearest` and `distance`: from the camera to the object's nearest point and to its
/// centre; `pixelsPerUnit`: pixels a metre covers at a distance of one (1 and 1 for an
/// orthographic camera with its pixels per metre). `levels`: the texture's mip levels.
inline int textureLevel(float texelsPerMetre, float nearest, float distance, float pixelsPerUnit, int levels) {
  if (!(texelsPerMetre > 0.0f) || !(pixelsPerUnit > 0.0f)) return kSmoothLevel;
  const float texelsPerPixel = texelsPerMetre / pixelsPerUnit;
  if (texelsPerPixel * std::max(nearest, 0.0f) < 1.0f) return kSmoothLevel;
  // The level a mip choice would round to at the object's centre.
  const float level = std::floor(std::log2(texelsPerPixel * distance) + 0.5f);
  return std::clamp(int(level), 0, std::max(levels - 1, 0));
}

/// The level of detail a sampler pins to draw mip level `level` alone. Level 0 is
/// pinned a hair above 0, where the nearest level is still 0: pinned at 0 exactly,
/// llvmpipe treats the sampler as one without mip levels and compiles each shader
/// that uses it apart from the one for the other fixed levels. This way every fixed
/// level shares one compiled shader, with the same pixels (11 fewer compiled on the
/// test house's route).
inline float fixedLod(int level) { return level <= 0 ? 1.0f / 64.0f : float(level); }

/// Mip levels of a width x height texture.
inline int mipLevels(int width, int height) {
  int levels = 1;
  for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
  return levels;
}

}  // namespace engine::render::detail
