#include "engine/render/light_assignment.h"

#include <algorithm>
#include <cmath>

namespace engine::render::detail {

namespace {

struct Candidate {
  uint8_t index = 0;
  bool cone = false;      ///< the cone's edge crosses the object
  bool vertexOk = false;  ///< summing it per vertex looks the same
  bool highlight = false; ///< its highlight can show on the object
  float weight = 0;       ///< roughly how bright it is on the object
};

constexpr int kMaxCandidates = 32;

}  // namespace

float highlightBound(const SurfaceView& view, Vec3 center, float radius, Vec3 light, Vec3 shines, float outerAngle) {
  if ((view.normals & kAnyNormal) == kAnyNormal || view.normals == 0) return 1.0f;
  const Vec3 toLight = light - center, toEye = view.eye - center;
  const float dl = glm::length(toLight), de = glm::length(toEye);
  if (dl <= radius || de <= radius) return 1.0f;
  const Vec3 l = toLight / dl, e = toEye / de;
  // Near-opposite directions have an unsteady half-way vector (and little highlight).
  const bool halfWay = glm::dot(l, e) >= -0.5f;
  Vec3 h{0};
  float slack = 0.0f;
  if (halfWay) {
    h = glm::normalize(l + e);
    // Anywhere on the object the directions to the light and to the eye turn by at most
    // these angles, and the half-way vector by at most their mean.
    slack = 0.5f * (std::asin(std::min(radius / dl, 1.0f)) + std::asin(std::min(radius / de, 1.0f)));
  }
  // A spot lights a point only where the way to the light lies within `outerAngle` of
  // `-shines`, and the half-way vector is half the angle between light and eye from that
  // way. Light and eye `apart` subtend at most asin(apart / nearest) at any point of the
  // object when both are farther than `apart` from all of it (the smallest angle of the
  // triangle faces its shortest side).
  float coneSlack = -1.0f;
  if (outerAngle < 0.5f * kPi) {
    const float apart = glm::length(light - view.eye), nearest = std::min(dl, de) - radius;
    if (apart < nearest) coneSlack = outerAngle + 0.5f * std::asin(apart / nearest);
  }
  if (!halfWay && coneSlack < 0.0f) return 1.0f;
  auto angleTo = [](Vec3 v, int axis) {
    return std::acos(std::clamp(axis < 3 ? v[axis] : -v[axis - 3], -1.0f, 1.0f));
  };
  float bound = 0.0f;
  for (int axis = 0; axis < 6; ++axis) {
    if (!((view.normals >> axis) & 1u)) continue;
    float angle = halfWay ? std::max(angleTo(h, axis) - slack, 0.0f) : 0.0f;
    if (coneSlack >= 0.0f) angle = std::max(angle, angleTo(-shines, axis) - coneSlack);
    if (angle >= 0.5f * kPi) continue;
    float c = std::cos(angle);
    c *= c;
    c *= c;
    c *= c;
    c *= c;
    c *= c;  // ^32, as the shader's highlight
    bound = std::max(bound, c);
  }
  return bound;
}

LightSet assignLights(std::span<const LightData> lights, Vec3 center, float radius, float specular, bool small,
                      float cellRadius, const SurfaceView* view) {
  Candidate candidates[kMaxCandidates];
  int count = 0;
  radius = std::max(radius, 1e-3f);
  cellRadius = cellRadius > 0.0f ? std::min(cellRadius, radius) : radius;
  const size_t n = std::min<size_t>(lights.size(), 256);
  for (size_t i = 0; i < n; ++i) {
    const LightData& l = lights[i];
    if (l.kind == LightKind::Directional) continue;
    const Vec3 v = center - l.position;
    const float distance = glm::length(v);
    if (distance - radius >= l.range) continue;  // out of its reach
    Candidate c;
    c.index = uint8_t(i);
    // The most the light reaches anywhere on the object (its attenuation), and so the
    // brightest highlight it can leave there.
    const float reach = 1.0f - std::max(distance - radius, 0.0f) * l.invRange;
    const float brightest = std::max({l.color.x, l.color.y, l.color.z}) * reach * reach;
    const bool highlight =
        specular * brightest > kFaintHighlight &&
        specular * brightest *
                (view ? highlightBound(*view, center, radius, l.position, l.direction,
                                       l.kind == LightKind::Spot ? l.outerAngle : kPi)
                      : 1.0f) >
            kFaintHighlight;
    c.highlight = highlight;
    // The nearest cell of the object, seen as an object of its own: its centre at most
    // this far from the light (for a whole object, its centre's distance).
    const float cellDistance = distance - radius + cellRadius;
    c.vertexOk = small || (!highlight && cellDistance >= kVertexLightDistance * cellRadius);
    if (l.kind == LightKind::Spot) {
      if (distance <= radius) {
        c.cone = true;  // the light is inside the object's sphere
      } else {
        const float angle = std::acos(std::clamp(glm::dot(v, l.direction) / distance, -1.0f, 1.0f));
        const float spread = std::asin(std::min(radius / distance, 1.0f));
        if (angle - spread >= l.outerAngle) continue;  // outside the cone
        if (angle + spread > l.innerAngle) {
          c.cone = true;
          // Per vertex only when the whole object is small against the soft edge, so
          // interpolating the cone across it stays smooth.
          const float cellSpread = std::asin(std::min(cellRadius / std::max(cellDistance, 1e-3f), 1.0f));
          c.vertexOk = small || (c.vertexOk && 2.0f * cellSpread <= l.outerAngle - l.innerAngle);
        }
      }
    }
    c.weight = glm::dot(l.color, Vec3(0.3f, 0.6f, 0.1f)) * reach * reach;
    if (count < kMaxCandidates) {
      candidates[count++] = c;
    } else {
      Candidate* faintest = std::min_element(candidates, candidates + count,
                                             [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });
      if (faintest->weight < c.weight) *faintest = c;
    }
  }
  std::sort(candidates, candidates + count, [](const Candidate& a, const Candidate& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.index < b.index;
  });

  LightSet set;
  auto toVertex = [&](const Candidate& c) {
    if (set.vertexLights >= kMaxVertexLights) return false;
    if (c.cone) set.vertexCones = uint8_t(set.vertexCones | (1u << set.vertexLights));
    set.vertex[set.vertexLights++] = c.index;
    return true;
  };
  auto toPixel = [&](const Candidate& c) {
    if (c.cone) {
      if (set.spots >= kMaxPixelSpotLights) return false;
      set.spot[set.spots++] = c.index;
    } else {
      if (set.points >= kMaxPixelPointLights) return false;
      set.point[set.points++] = c.index;
    }
    set.highlights = set.highlights || c.highlight;
    return true;
  };
  for (int i = 0; i < count; ++i) {
    const Candidate& c = candidates[i];
    if (c.vertexOk) {
      if (!toVertex(c)) toPixel(c);
    } else if (!toPixel(c)) {
      toVertex(c);
    }
  }
  // Lights in index order, so objects lit alike get equal sets (and share a draw).
  std::sort(set.point, set.point + set.points);
  std::sort(set.spot, set.spot + set.spots);
  for (int i = 1; i < set.vertexLights; ++i)
    for (int j = i; j > 0 && set.vertex[j - 1] > set.vertex[j]; --j) {
      std::swap(set.vertex[j - 1], set.vertex[j]);
      const unsigned a = (set.vertexCones >> (j - 1)) & 1u, b = (set.vertexCones >> j) & 1u;
      set.vertexCones = uint8_t((set.vertexCones & ~(3u << (j - 1))) | (b << (j - 1)) | (a << j));
    }
  return set;
}

bool mergeLightSets(LightSet& into, const LightSet& other) {
  if (into.points != other.points || into.spots != other.spots ||
      !std::equal(into.point, into.point + into.points, other.point) ||
      !std::equal(into.spot, into.spot + into.spots, other.spot))
    return false;
  LightSet merged = into;
  merged.highlights = into.highlights || other.highlights;
  for (int i = 0; i < other.vertexLights; ++i) {
    const uint8_t light = other.vertex[i];
    const unsigned cone = (other.vertexCones >> i) & 1u;
    int at = 0;
    while (at < merged.vertexLights && merged.vertex[at] < light) ++at;
    if (at < merged.vertexLights && merged.vertex[at] == light) {
      merged.vertexCones = uint8_t(merged.vertexCones | (cone << at));  // the cone is right for both
      continue;
    }
    if (merged.vertexLights >= kMaxVertexLights) return false;
    for (int j = merged.vertexLights; j > at; --j) merged.vertex[j] = merged.vertex[j - 1];
    const unsigned low = merged.vertexCones & ((1u << at) - 1u), high = merged.vertexCones >> at;
    merged.vertexCones = uint8_t(low | (cone << at) | (high << (at + 1)));
    merged.vertex[at] = light;
    ++merged.vertexLights;
  }
  into = merged;
  return true;
}

}  // namespace engine::render::detail
