// The animator's frame: state machines, the pose blended across transitions and
// layers, and the root motion of layer 0.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/anim/animator.h"
#include "engine/anim/blend_space.h"
#include "engine/scene/game_object.h"

namespace engine::anim {

namespace {

constexpr float kMinStateLength = 1e-4f;
// Rotations this close count as unchanged, so a resting pose does not move its
// objects (and wake physics) every frame through rounding alone.
constexpr float kRotationEpsilon = 1e-6f;

RootDelta mixRoot(const RootDelta& a, const RootDelta& b, float u) {
  return {glm::mix(a.position, b.position, u), glm::normalize(glm::slerp(a.rotation, b.rotation, u))};
}

// The clip use a state plays alone, at weight 1 (its one motion, or the first when no
// parameter blends them), or -1 when it blends or has no motion. blendOf gives the same.
int soleClipUse(const AnimatorController::State& s) {
  return !s.motions.empty() && (s.blendParameter < 0 || s.motions.size() == 1) ? s.motions.front().clipUse : -1;
}

bool nearlySame(Quat a, Quat b) {
  return std::abs(a.x - b.x) < kRotationEpsilon && std::abs(a.y - b.y) < kRotationEpsilon &&
         std::abs(a.z - b.z) < kRotationEpsilon && std::abs(a.w - b.w) < kRotationEpsilon;
}

}  // namespace

bool Animator::evaluate(float dt) {
  dt *= m_speed;
  m_frameRoot = {};
  m_deltaPosition = Vec3(0);
  m_deltaRotation = Quat(1, 0, 0, 0);
  scene::Transform& self = transform();
  m_rootPosition = self.position();
  m_rootRotation = self.rotation();
  if (dt <= 0) return false;  // time stands still: so does the animation
  if (!m_bound) bind();

  // State machines and root motion.
  for (int l = 0; l < int(m_layers.size()); ++l) stepLayer(l, dt);

  // Pose: each layer over the ones below it, by its weight. A door at rest holds the
  // last key of its clip: its pose is the one the buffers already have.
  const bool held = poseUnchanged();
  if (!held) {
    std::fill(m_outChannels.begin(), m_outChannels.end(), uint8_t(0));
    const auto& layers = m_controller->layers();
    for (int l = 0; l < int(m_layers.size()); ++l) {
      const LayerState& ls = m_layers[size_t(l)];
      if (ls.weight <= 0 || ls.current < 0) continue;
      const auto& states = layers[size_t(l)].states;
      if (ls.next < 0) {
        accumulateState(states[size_t(ls.current)], ls.time, 1);
      } else {
        accumulateState(states[size_t(ls.current)], ls.time, 1 - ls.progress);
        accumulateState(states[size_t(ls.next)], ls.nextTime, ls.progress);
      }
      combineLayer(l, ls.weight);
    }
    notePosed();
  }
  if (!held || !targetsUntouched()) writePose();

  // Root motion, from the object's own frame into the world.
  Quat rotation = self.rotation();
  m_deltaPosition = rotation * m_frameRoot.position;
  m_deltaRotation = m_frameRoot.rotation;
  m_rootPosition = self.position() + m_deltaPosition;
  m_rootRotation = glm::normalize(rotation * m_deltaRotation);
  return true;
}

void Animator::stepLayer(int l, float dt) {
  LayerState& ls = m_layers[size_t(l)];
  if (ls.current < 0) return;
  const auto& states = m_controller->layers()[size_t(l)].states;
  const State* current = &states[size_t(ls.current)];
  float step = dt * current->speed / stateLength(*current);

  // A transition in progress runs to its end before another may start.
  if (ls.next < 0) {
    if (const Transition* t = chooseTransition(l, ls.time, ls.time + step)) {
      startTransition(ls, *t);
      current = &states[size_t(ls.current)];  // a cut switches at once
      step = dt * current->speed / stateLength(*current);
    }
  }

  float n0 = ls.time;
  ls.time += step;
  RootDelta root = l == 0 ? stateRootDelta(*current, n0, ls.time) : RootDelta{};
  if (ls.next >= 0) {
    const State& next = states[size_t(ls.next)];
    float m0 = ls.nextTime;
    ls.nextTime += dt * next.speed / stateLength(next);
    ls.progress = std::min(1.0f, ls.progress + dt / ls.duration);
    if (l == 0) root = mixRoot(root, stateRootDelta(next, m0, ls.nextTime), ls.progress);
    if (ls.progress >= 1) {
      ls.current = ls.next;
      ls.time = ls.nextTime;
      ls.next = -1;
      ls.progress = 0;
    }
  }
  if (l == 0) m_frameRoot = root;
}

const Animator::Transition* Animator::chooseTransition(int l, float n0, float n1) const {
  const LayerState& ls = m_layers[size_t(l)];
  const AnimatorController::Layer& layer = m_controller->layers()[size_t(l)];
  const State& current = layer.states[size_t(ls.current)];
  for (const Transition& t : layer.anyState) {
    if (t.to == ls.current && !t.canTransitionToSelf) continue;
    if (exitReached(current, t, n0, n1) && conditionsHold(t)) return &t;
  }
  for (const Transition& t : current.transitions)
    if (exitReached(current, t, n0, n1) && conditionsHold(t)) return &t;
  return nullptr;
}

bool Animator::exitReached(const State& s, const Transition& t, float n0, float n1) const {
  float e = t.exitTime;
  if (e < 0) return true;
  if (stateLoops(s) && e < 1) {
    // The first time at or after n0 whose fraction is e, excluding n0 itself.
    float first = n0 < e ? e : e + std::floor(n0 - e) + 1;
    return first <= n1;
  }
  return n1 >= e;
}

bool Animator::conditionsHold(const Transition& t) const {
  const auto& params = m_controller->parameters();
  for (const AnimatorController::Condition& c : t.conditions) {
    const ParameterValue& v = m_params[size_t(c.parameter)];
    bool isFloat = params[size_t(c.parameter)].type == ParameterType::Float;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = v.b; break;
      case ConditionMode::IfNot: holds = !v.b; break;
      case ConditionMode::Greater: holds = isFloat ? v.f > c.threshold : float(v.i) > c.threshold; break;
      case ConditionMode::Less: holds = isFloat ? v.f < c.threshold : float(v.i) < c.threshold; break;
      case ConditionMode::Equals: holds = v.i == int(std::lround(c.threshold)); break;
      case ConditionMode::NotEqual: holds = v.i != int(std::lround(c.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::startTransition(LayerState& ls, const Transition& t) {
  const auto& params = m_controller->parameters();
  for (const AnimatorController::Condition& c : t.conditions)
    if (params[size_t(c.parameter)].type == ParameterType::Trigger) m_params[size_t(c.parameter)].b = false;
  if (t.duration <= 0) {
    ls.current = t.to;
    ls.time = t.offset;
    ls.next = -1;
    ls.progress = 0;
    return;
  }
  ls.next = t.to;
  ls.nextTime = t.offset;
  ls.progress = 0;
  ls.duration = t.duration;
}

Animator::Blend Animator::blendOf(const State& s) const {
  Blend b;
  const int n = std::min(int(s.motions.size()), kMaxBlendMotions);
  if (n == 0) return b;
  if (s.blendParameter < 0 || n == 1) {
    b.count = 1;
    b.weight[0] = 1;
    return b;
  }
  std::array<float, kMaxBlendMotions> w;
  const std::span<float> weights(w.data(), size_t(n));
  const float x = m_params[size_t(s.blendParameter)].f;
  if (s.blendParameterY >= 0)
    freeformBlendWeights(s.points, Vec2(x, m_params[size_t(s.blendParameterY)].f), weights);
  else
    linearBlendWeights(s.thresholds, x, weights);
  for (int i = 0; i < n; ++i) {
    if (w[size_t(i)] <= 0) continue;
    b.motion[size_t(b.count)] = i;
    b.weight[size_t(b.count)] = w[size_t(i)];
    ++b.count;
  }
  return b;
}

float Animator::stateLength(const State& s) const {
  if (const int use = soleClipUse(s); use >= 0)
    return std::max(m_controller->clipUses()[size_t(use)].clip->length(), kMinStateLength);
  const Blend b = blendOf(s);
  if (b.count == 0) return 1.0f;  // an empty state still counts time, one second a lap
  const auto& uses = m_controller->clipUses();
  float length = 0;
  for (int i = 0; i < b.count; ++i)
    length += uses[size_t(s.motions[size_t(b.motion[size_t(i)])].clipUse)].clip->length() * b.weight[size_t(i)];
  return std::max(length, kMinStateLength);
}

bool Animator::stateLoops(const State& s) const {
  return !s.motions.empty() && m_controller->clipUses()[size_t(s.motions.front().clipUse)].clip->loop();
}

RootDelta Animator::stateRootDelta(const State& s, float n0, float n1) const {
  if (const int use = soleClipUse(s); use >= 0) return m_controller->clipUses()[size_t(use)].clip->rootDelta(n0, n1);
  const Blend b = blendOf(s);
  const auto& uses = m_controller->clipUses();
  // Mixed one clip at a time: each new one takes its share of the total so far.
  RootDelta d;
  float total = 0;
  for (int i = 0; i < b.count; ++i) {
    const float w = b.weight[size_t(i)];
    total += w;
    const RootDelta c = uses[size_t(s.motions[size_t(b.motion[size_t(i)])].clipUse)].clip->rootDelta(n0, n1);
    d = i == 0 ? c : mixRoot(d, c, w / total);
  }
  return d;
}

void Animator::accumulateState(const State& s, float n, float weight) {
  if (const int use = soleClipUse(s); use >= 0) return accumulateClip(use, n, weight);
  const Blend b = blendOf(s);
  // An empty state adds nothing: its layer's objects go back to rest.
  for (int i = 0; i < b.count; ++i)
    accumulateClip(s.motions[size_t(b.motion[size_t(i)])].clipUse, n, weight * b.weight[size_t(i)]);
}

void Animator::accumulateClip(int clipUse, float n, float weight) {
  if (weight <= 0) return;
  const AnimatorController::ClipUse& use = m_controller->clipUses()[size_t(clipUse)];
  const AnimationClip& clip = *use.clip;
  float t = clip.clipTime(n);
  const auto& curves = clip.curves();
  for (size_t c = 0; c < curves.size(); ++c) {
    size_t b = size_t(use.bindingOfCurve[c]);
    if (!curves[c].position.empty()) {
      m_accPosition[b] += weight * clip.samplePosition(int(c), t);
      m_accWeight[b].x += weight;
    }
    if (!curves[c].rotation.empty()) {
      Quat q = clip.sampleRotation(int(c), t);
      if (glm::dot(m_accRotation[b], q) < 0) q = -q;  // same hemisphere, or the blend flips
      m_accRotation[b] = m_accRotation[b] + q * weight;
      m_accWeight[b].y += weight;
    }
    if (!curves[c].scale.empty()) {
      m_accScale[b] += weight * clip.sampleScale(int(c), t);
      m_accWeight[b].z += weight;
    }
  }
}

void Animator::combineLayer(int l, float layerWeight) {
  const std::vector<uint8_t>& channels = m_controller->layers()[size_t(l)].channels;
  for (size_t b = 0; b < channels.size(); ++b) {
    uint8_t bits = channels[b];
    if (!bits) continue;
    // What the layer's states leave unanimated (or only partly, mid-fade) returns to rest.
    Vec3 w = m_accWeight[b];
    uint8_t already = m_outChannels[b];
    if (bits & kChannelPosition) {
      Vec3 p = (m_accPosition[b] + m_restPosition[b] * std::max(0.0f, 1 - w.x)) / std::max(w.x, 1.0f);
      Vec3 below = (already & kChannelPosition) ? m_outPosition[b] : m_restPosition[b];
      m_outPosition[b] = glm::mix(below, p, layerWeight);
    }
    if (bits & kChannelRotation) {
      Quat rest = m_restRotation[b];
      Quat sum = m_accRotation[b];
      if (glm::dot(sum, rest) < 0) rest = -rest;
      sum = sum + rest * std::max(0.0f, 1 - w.y);
      Quat q = glm::normalize(sum);
      Quat below = (already & kChannelRotation) ? m_outRotation[b] : m_restRotation[b];
      m_outRotation[b] = layerWeight >= 1 ? q : glm::normalize(glm::slerp(below, q, layerWeight));
    }
    if (bits & kChannelScale) {
      Vec3 s = (m_accScale[b] + m_restScale[b] * std::max(0.0f, 1 - w.z)) / std::max(w.z, 1.0f);
      Vec3 below = (already & kChannelScale) ? m_outScale[b] : m_restScale[b];
      m_outScale[b] = glm::mix(below, s, layerWeight);
    }
    m_outChannels[b] = uint8_t(already | bits);
    m_accPosition[b] = Vec3(0);
    m_accRotation[b] = Quat(0, 0, 0, 0);
    m_accScale[b] = Vec3(0);
    m_accWeight[b] = Vec3(0);
  }
}

bool Animator::holdsPose(const State& s, float n) const {
  if (s.motions.empty()) return true;
  // One motion plays alone without a blend parameter or when it is the only one.
  if (s.blendParameter >= 0 && s.motions.size() > 1) return false;
  const AnimationClip& clip = *m_controller->clipUses()[size_t(s.motions.front().clipUse)].clip;
  return !clip.loop() && n >= 1;  // clipTime holds the last key from 1 on
}

bool Animator::poseUnchanged() const {
  const auto& layers = m_controller->layers();
  for (size_t l = 0; l < m_layers.size(); ++l) {
    const LayerState& ls = m_layers[l];
    const bool counts = ls.weight > 0 && ls.current >= 0;
    const int state = counts ? ls.current : -1;
    if (state != ls.posedState) return false;
    if (!counts) continue;
    if (ls.weight != ls.posedWeight || !ls.posedHeld || ls.next >= 0) return false;
    if (!holdsPose(layers[l].states[size_t(ls.current)], ls.time)) return false;
  }
  return true;
}

void Animator::notePosed() {
  const auto& layers = m_controller->layers();
  for (size_t l = 0; l < m_layers.size(); ++l) {
    LayerState& ls = m_layers[l];
    const bool counts = ls.weight > 0 && ls.current >= 0;
    ls.posedState = counts ? ls.current : -1;
    ls.posedWeight = ls.weight;
    ls.posedHeld = counts && ls.next < 0 && holdsPose(layers[l].states[size_t(ls.current)], ls.time);
  }
}

bool Animator::targetsUntouched() const {
  for (size_t b = 0; b < m_outChannels.size(); ++b) {
    if (!m_outChannels[b]) continue;
    const scene::GameObject* o = m_targets[b].get();
    if (o && o->transform().poseVersion() != m_targetVersion[b]) return false;
  }
  return true;
}

void Animator::writePose() {
  // Every changed bone first, each marking only itself; then each topmost written
  // bone marks its subtree once.
  for (size_t b = 0; b < m_outChannels.size(); ++b) {
    m_written[b] = 0;
    uint8_t bits = m_outChannels[b];
    if (!bits) continue;
    scene::GameObject* o = m_targets[b].get();
    if (!o) continue;  // named no child (logged at binding) or destroyed since
    scene::Transform& t = o->transform();
    // Only real changes are written, so objects at rest keep their pose version.
    const bool position = (bits & kChannelPosition) && t.localPosition() != m_outPosition[b];
    const bool rotation = (bits & kChannelRotation) && !nearlySame(t.localRotation(), m_outRotation[b]);
    const bool scale = (bits & kChannelScale) && t.localScale() != m_outScale[b];
    if (!position && !rotation && !scale) continue;
    t.setLocalPoseDeferred(position ? m_outPosition[b] : t.localPosition(), rotation ? m_outRotation[b] : t.localRotation(),
                           scale ? m_outScale[b] : t.localScale());
    m_written[b] = 1;
  }
  for (size_t b = 0; b < m_written.size(); ++b) {
    if (!m_written[b]) continue;
    const int parent = m_parentBinding[b];
    if (parent >= 0 && m_written[size_t(parent)]) continue;
    if (scene::GameObject* o = m_targets[b].get()) o->transform().markChildrenChanged();
  }
  for (size_t b = 0; b < m_targets.size(); ++b)
    if (const scene::GameObject* o = m_targets[b].get()) m_targetVersion[b] = o->transform().poseVersion();
}

}  // namespace engine::anim
