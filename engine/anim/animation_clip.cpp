#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {

constexpr float kMinLength = 1.0f / 60.0f;
// Beyond this many whole cycles in one frame the motion is nonsense anyway (a huge
// speed); cap the work.
constexpr int kMaxCyclesPerFrame = 64;
// cos of half of 12 degrees: keys closer than that are mixed without the arc.
constexpr float kNearKeys = 0.9945f;

template <class Key>
void sortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class Key>
float lastTime(const std::vector<Key>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

// Index of the first key after t, so keys[i - 1] <= t < keys[i].
template <class Key>
size_t keyAfter(const std::vector<Key>& keys, float t) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return size_t(it - keys.begin());
}

Vec3 sampleVec3(const std::vector<Vec3Key>& keys, float t, Vec3 fallback) {
  if (keys.empty()) return fallback;
  size_t i = keyAfter(keys, t);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const Vec3Key& a = keys[i - 1];
  const Vec3Key& b = keys[i];
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  return glm::mix(a.value, b.value, u);
}

Quat sampleQuat(const std::vector<QuatKey>& keys, float t) {
  if (keys.empty()) return Quat(1, 0, 0, 0);
  size_t i = keyAfter(keys, t);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const QuatKey& a = keys[i - 1];
  const QuatKey& b = keys[i];
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  // Keys a few degrees apart (dense clips): the normalised straight mix is within a
  // hundredth of a degree of the arc and spares the arc's acos and sines.
  const float d = glm::dot(a.value, b.value);
  if (std::abs(d) >= kNearKeys) return glm::normalize(a.value * (1 - u) + (d < 0 ? -b.value : b.value) * u);
  return glm::normalize(glm::slerp(a.value, b.value, u));  // glm takes the short way
}

RootDelta compose(const RootDelta& first, const RootDelta& then) {
  return {first.position + first.rotation * then.position, glm::normalize(first.rotation * then.rotation)};
}

RootDelta inverse(const RootDelta& d) {
  Quat inv = glm::inverse(d.rotation);
  return {inv * -d.position, inv};
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::create(AnimationClipDesc desc) {
  return std::make_shared<const AnimationClip>(std::move(desc));
}

AnimationClip::AnimationClip(AnimationClipDesc desc)
    : m_name(std::move(desc.name)),
      m_loop(desc.loop),
      m_curves(std::move(desc.curves)),
      m_rootPosition(std::move(desc.rootPosition)),
      m_rootRotation(std::move(desc.rootRotation)) {
  float last = 0;
  for (TransformCurveDesc& c : m_curves) {
    sortKeys(c.position);
    sortKeys(c.rotation);
    sortKeys(c.scale);
    for (QuatKey& k : c.rotation) k.value = glm::normalize(k.value);
    last = std::max({last, lastTime(c.position), lastTime(c.rotation), lastTime(c.scale)});
  }
  sortKeys(m_rootPosition);
  sortKeys(m_rootRotation);
  for (QuatKey& k : m_rootRotation) k.value = glm::normalize(k.value);
  last = std::max({last, lastTime(m_rootPosition), lastTime(m_rootRotation)});
  m_length = std::max(desc.length >= 0 ? desc.length : last, kMinLength);
}

float AnimationClip::clipTime(float normalizedTime) const {
  if (m_loop) {
    float f = normalizedTime - std::floor(normalizedTime);
    return f * m_length;
  }
  return std::clamp(normalizedTime, 0.0f, 1.0f) * m_length;
}

Vec3 AnimationClip::samplePosition(int curve, float t) const {
  return sampleVec3(m_curves[size_t(curve)].position, t, Vec3(0));
}
Quat AnimationClip::sampleRotation(int curve, float t) const { return sampleQuat(m_curves[size_t(curve)].rotation, t); }
Vec3 AnimationClip::sampleScale(int curve, float t) const {
  return sampleVec3(m_curves[size_t(curve)].scale, t, Vec3(1));
}

Vec3 AnimationClip::rootPositionAt(float t) const { return sampleVec3(m_rootPosition, t, Vec3(0)); }
Quat AnimationClip::rootRotationAt(float t) const { return sampleQuat(m_rootRotation, t); }

RootDelta AnimationClip::segment(float t0, float t1) const {
  Quat r0 = rootRotationAt(t0);
  Quat inv = glm::inverse(r0);
  return {inv * (rootPositionAt(t1) - rootPositionAt(t0)), glm::normalize(inv * rootRotationAt(t1))};
}

RootDelta AnimationClip::rootDelta(float n0, float n1) const {
  if (!hasRootMotion() || n0 == n1) return {};
  if (n1 < n0) return inverse(rootDelta(n1, n0));
  if (!m_loop) return segment(clipTime(n0), clipTime(n1));

  // Looping: the rest of this cycle, whole cycles, then the start of the last one.
  float c0 = std::floor(n0);
  float c1 = std::floor(n1);
  if (c0 == c1) return segment((n0 - c0) * m_length, (n1 - c1) * m_length);
  RootDelta d = segment((n0 - c0) * m_length, m_length);
  RootDelta cycle = segment(0, m_length);
  int whole = std::min(int(c1 - c0) - 1, kMaxCyclesPerFrame);
  for (int i = 0; i < whole; ++i) d = compose(d, cycle);
  return compose(d, segment(0, (n1 - c1) * m_length));
}

}  // namespace engine::anim
