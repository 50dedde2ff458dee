#pragma once
// Internal: which lights a drawn object gets, and how each is summed. A software
// rasteriser pays for every light in every pixel, so each object takes only the lights
// that reach it: a lamp whose range misses the object or a torch whose cone misses it
// costs nothing; a light far from the object compared with the object's size is summed
// per vertex (light hardly changes across a small crate three metres from the lamp, so
// the picture stays the same); the rest are summed per pixel, a few per draw. A spot
// light whose inner cone holds the whole object is an ordinary point light for it.

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace engine::render::detail {

constexpr int kMaxDirectionalLights = 2;  ///< per camera, summed per vertex
constexpr int kMaxPixelPointLights = 4;   ///< per draw
constexpr int kMaxPixelSpotLights = 2;    ///< per draw
constexpr int kMaxVertexLights = 4;       ///< per draw
/// A light at least this many object radii from the object's centre is summed per vertex.
constexpr float kVertexLightDistance = 3.0f;

enum class LightKind : uint8_t { Directional, Point, Spot };

struct LightData {
  LightKind kind = LightKind::Point;
  Vec3 position{0};   ///< point and spot
  Vec3 direction{0};  ///< the way it shines (directional and spot)
  Vec3 color{0};      ///< premultiplied by intensity
  float range = 0;
  float invRange = 0;
  float cosOuter = -1, cosInner = 1;        ///< spot cone
  float outerAngle = kPi, innerAngle = kPi;  ///< spot cone, half angles in radians
};

/// An object's lights, as indices into the camera's light list.
struct LightSet {
  uint8_t points = 0, spots = 0, vertexLights = 0;
  uint8_t vertexCones = 0;  ///< bit i: vertex light i is a spot light shaded with its cone
  uint8_t point[kMaxPixelPointLights] = {};
  uint8_t spot[kMaxPixelSpotLights] = {};
  uint8_t vertex[kMaxVertexLights] = {};
  bool empty() const { return points + spots + vertexLights == 0; }
  bool operator==(const LightSet&) const = default;
};

/// An object that covers at most this many pixels from its centre to its edge has all its
/// lights summed per vertex: the difference does not show at that size (a minimap, the
/// far end of a hall).
constexpr float kVertexLightPixels = 20.0f;

/// A highlight that can add at most this much to a pixel (of 1) is not worth a light
/// per pixel: it does not show.
constexpr float kFaintHighlight = 2.0f / 255.0f;

/// Picks the lights for an object in the sphere (`center`, `radius`). Lights past the
/// per-draw limits go to the vertex stage, then the faintest are left out. `specular`
/// is how strong the surface's highlight reaches the screen (the material's strength,
/// times its opacity for glass; 0: none): such a surface keeps a light per pixel, for
/// the highlight, unless that highlight would be fainter than kFaintHighlight or the
/// object is `small` on the screen (see kVertexLightPixels). Directional lights are not
/// part of the set (every object gets them).
LightSet assignLights(std::span<const LightData> lights, Vec3 center, float radius, float specular,
                      bool small = false);

/// Widens `into` so it also lights an object given `other`, when both have the same
/// per-pixel lights and their vertex lights fit in one set together (a light summed for
/// an object it does not reach adds nothing there). @return false, leaving `into` as it
/// was, otherwise.
bool mergeLightSets(LightSet& into, const LightSet& other);

}  // namespace engine::render::detail
