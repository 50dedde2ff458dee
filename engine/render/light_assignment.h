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
constexpr int kMaxVertexLights = 8;       ///< per draw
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
  /// A light per pixel leaves a highlight that can show: without one the object is drawn
  /// without the highlight term, whatever its material.
  bool highlights = false;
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

/// Faces of an object by the axis they face: bit 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z.
/// kAnyNormal: faces that turn any way (or not known).
constexpr uint8_t kAnyNormal = 0x3F;
/// The mask of one vertex normal: its axis bit, or kAnyNormal for a slanted one.
inline uint8_t normalBits(Vec3 n) {
  for (int axis = 0; axis < 3; ++axis) {
    if (n[axis] > 0.999f) return uint8_t(1u << axis);
    if (n[axis] < -0.999f) return uint8_t(1u << (axis + 3));
  }
  return kAnyNormal;
}

/// Where the camera is and which way the object's faces turn: enough to know where on
/// it a lamp's highlight can show.
struct SurfaceView {
  Vec3 eye{0};
  uint8_t normals = kAnyNormal;
};

/// The most the highlight of a lamp at `light` can reach anywhere on flat faces of
/// `view.normals` within (`center`, `radius`), seen from `view.eye`, as a fraction of its
/// peak (the shader's cosine to the 32nd power, bounded from above). 1 when unknown.
/// A spot light that `shines` (unit length) with a cone of `outerAngle` (half angle,
/// radians) lights only inside it, which bounds the highlight further where the light is
/// near the eye (the torch the player carries: its highlight is where the faces turn to
/// the eye inside the cone, never on the floor ahead).
float highlightBound(const SurfaceView& view, Vec3 center, float radius, Vec3 light, Vec3 shines = Vec3(0),
                     float outerAngle = kPi);

/// Picks the lights for an object in the sphere (`center`, `radius`). Lights past the
/// per-draw limits go to the vertex stage, then the faintest are left out. `specular`
/// is how strong the surface's highlight reaches the screen (the material's strength,
/// times its opacity for glass; 0: none): such a surface keeps a light per pixel, for
/// the highlight, unless that highlight would be fainter than kFaintHighlight or the
/// object is `small` on the screen (see kVertexLightPixels). Directional lights are not
/// part of the set (every object gets them). `cellRadius` (0: `radius`) is the size of
/// the object's own triangles where it is finer than the object (a floor cut on a grid,
/// see mesh_chunks.h): a lamp is summed per vertex when it is far from the nearest cell
/// compared with that cell's size, as it would be for a small object there. With a
/// `view`, a glossy object keeps a lamp per pixel only where its highlight can show from
/// that eye (see highlightBound).
LightSet assignLights(std::span<const LightData> lights, Vec3 center, float radius, float specular,
                      bool small = false, float cellRadius = 0.0f, const SurfaceView* view = nullptr);

/// Widens `into` so it also lights an object given `other`, when both have the same
/// per-pixel lights and their vertex lights fit in one set together (a light summed for
/// an object it does not reach adds nothing there); the highlight is drawn if either
/// needs it. @return false, leaving `into` as it was, otherwise.
bool mergeLightSets(LightSet& into, const LightSet& other);

}  // namespace engine::render::detail
