/*
 * Keeps the mutable side of one playing controller: parameter values, the state each layer is in,
 * and the scene objects its clips drive. The constructor copies the defaults into arrays that run
 * parallel to the controller's own, so an index found there is valid here too. Enabling joins the
 * world's animation system; disabling or destruction leaves it. Parameter access goes through
 * param() and access to a layer by index through layerAt(), which answer bad input with null and a
 * log entry. bind() has to run before the object slots and pose buffers are used.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/animation_system.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::anim {

namespace {

// An empty controller stands in for a missing one, so every call stays safe.
const ControllerPtr& emptyController() {
  static const ControllerPtr empty = AnimatorController::create({});
  return empty;
}

const std::string kNoName;

// Keys that keep one kind of problem about one name from being logged twice.
constexpr int kKeyParameter = 0x1000000;
constexpr int kKeyType = 0x2000000;
constexpr int kKeyLayer = 0x3000000;
constexpr int kKeyBone = 0x4000000;

}  // namespace

Animator::Animator(ControllerPtr controller, AnimatorDesc desc)
    : m_controller(std::move(controller)),
      m_boneOverrides(std::move(desc.bones)),
      m_applyRootMotion(desc.applyRootMotion),
      m_speed(desc.speed < 0 ? 0 : desc.speed) {
  if (!ENGINE_CHECK(m_controller != nullptr)) m_controller = emptyController();
  for (const AnimatorController::Parameter& p : m_controller->parameters()) {
    ParameterValue v;
    // A value fills just the field of its own type: an Int default of 2.6 becomes 3, and a Trigger
    // starts unset whatever its default says.
    v.f = p.type == ParameterType::Float ? p.defaultValue : 0.0f;
    v.i = p.type == ParameterType::Int ? int(std::lround(p.defaultValue)) : 0;
    v.b = p.type == ParameterType::Bool && p.defaultValue != 0;
    m_params.push_back(v);
  }
  for (const AnimatorController::Layer& l : m_controller->layers()) {
    LayerState ls;
    ls.weight = l.defaultWeight;
    ls.current = l.states.empty() ? -1 : l.defaultState;
    m_layers.push_back(ls);
  }
}

Animator::~Animator() {
  // The system holds a raw pointer to this animator, so the entry must go before the memory does.
  if (m_system) m_system->remove(*this);
}

void Animator::onEnable() {
  // Joining twice would leave two entries in the system's list, with m_systemIndex naming just the
  // later one.
  if (m_system) return;
  if (auto* system = world().service<AnimationSystem>()) {
    system->add(*this);
  } else {
    reportOnce(0, "anim.noSystem", "animator on '%s' found no animation system; it will not play",
               gameObject().name(), core::LogLevel::Warning);
  }
}

void Animator::onDisable() {
  if (m_system) m_system->remove(*this);
}

// --- binding -------------------------------------------------------------------

void Animator::rebind() {
  m_bound = false;
  bind();
}

// Gives each binding path of the controller one slot, at the same index in all these arrays, and
// takes the objects' present local pose as the rest pose.
void Animator::bind() {
  m_bound = true;
  for (LayerState& ls : m_layers) ls.posedState = -2;  // the pose buffers start afresh
  const std::vector<std::string>& paths = m_controller->bindingPaths();
  size_t n = paths.size();
  m_targets.assign(n, {});
  m_restPosition.assign(n, Vec3(0));
  m_restRotation.assign(n, Quat(1, 0, 0, 0));
  m_restScale.assign(n, Vec3(1));
  // The sums start at zero, the rotation's included, because weighted values are added to them;
  // the output arrays start at the identity transform.
  m_accPosition.assign(n, Vec3(0));
  m_accRotation.assign(n, Quat(0, 0, 0, 0));
  m_accScale.assign(n, Vec3(0));
  m_accWeight.assign(n, Vec3(0));
  m_outPosition.assign(n, Vec3(0));
  m_outRotation.assign(n, Quat(1, 0, 0, 0));
  m_outScale.assign(n, Vec3(1));
  m_outChannels.assign(n, 0);
  m_parentBinding.assign(n, -1);
  m_written.assign(n, 0);
  m_targetVersion.assign(n, 0);
  scene::Transform& root = transform();
  for (size_t i = 0; i < n; ++i) {
    scene::Transform* t = paths[i].empty() ? &root : root.find(paths[i]);
    if (!t) {
      core::logError("anim.missingPath", "animator on '%s': clip path '%s' names no child object",
                     gameObject().name().c_str(), paths[i].c_str());
      // The slot stays, with an empty target and an identity rest pose: removing it would shift
      // the indices that the controller's clip uses refer to.
      continue;
    }
    m_targets[i] = scene::ObjectRef(&t->gameObject());
    m_restPosition[i] = t->localPosition();
    m_restRotation[i] = t->localRotation();
    m_restScale[i] = t->localScale();
  }
  // A second pass, because a parent's path may come after its child's: with the paths "Hinge/Leaf"
  // and "Hinge", slot 0 finds its parent in slot 1. An object whose parent has no slot keeps -1.
  for (size_t i = 0; i < n; ++i) {
    scene::GameObject* o = m_targets[i].get();
    scene::Transform* parent = o ? o->transform().parent() : nullptr;
    for (size_t j = 0; parent && j < n; ++j)
      if (scene::GameObject* p = m_targets[j].get(); p && &p->transform() == parent) m_parentBinding[i] = int(j);
  }
  for (int b = 0; b < kHumanBoneCount; ++b) {
    // An override replaces the controller's path, and the last one for a bone wins. An empty path
    // means no object here, unlike a clip path, where it means the animator's own object.
    const std::string* path = &m_controller->bonePath(HumanBone(b));
    for (const BoneDesc& o : m_boneOverrides)
      if (o.bone == HumanBone(b)) path = &o.path;
    scene::Transform* t = path->empty() ? nullptr : root.find(*path);
    m_bones[size_t(b)] = t ? scene::ObjectRef(&t->gameObject()) : scene::ObjectRef();
  }
}

scene::Transform* Animator::bone(HumanBone which) {
  if (!ENGINE_CHECK(which < HumanBone::Count)) return nullptr;
  if (!m_bound) bind();
  if (scene::GameObject* o = m_bones[size_t(which)].get()) return &o->transform();
  reportOnce(kKeyBone + int(which), "anim.missingBone", "animator has no object for bone %s", humanBoneName(which));
  return nullptr;
}

// --- parameters ------------------------------------------------------------------

void Animator::reportOnce(int key, const char* id, const char* format, std::string_view what,
                          core::LogLevel level) const {
  if (std::find(m_reported.begin(), m_reported.end(), key) != m_reported.end()) return;
  m_reported.push_back(key);
  // The copy supplies the terminating zero that %s needs and a string_view does not promise.
  core::log(level, id, format, std::string(what).c_str());
}

// Resolves an id to this animator's value, or logs and returns null. A trigger may be accessed as
// a bool, but a bool is refused as a trigger. Const callers get a writable pointer because
// m_params is mutable.
Animator::ParameterValue* Animator::param(int id, ParameterType type, std::string_view name) const {
  int index = m_controller->parameterIndex(id);
  if (index >= 0) {
    ParameterType actual = m_controller->parameters()[size_t(index)].type;
    if (actual == type || (type == ParameterType::Bool && actual == ParameterType::Trigger))
      return &m_params[size_t(index)];
  }
  // Calls by id carry no name: show the id.
  char idText[16];
  std::snprintf(idText, sizeof idText, "#%d", id);
  std::string_view shown = name.empty() ? std::string_view(idText) : name;
  if (index < 0)
    reportOnce(kKeyParameter ^ id, "anim.unknownParameter", "animator has no parameter '%s'", shown);
  else
    reportOnce(kKeyType ^ id, "anim.parameterType", "animator parameter '%s' is used as another type", shown);
  return nullptr;
}

void Animator::writeFloat(int id, float value, std::string_view name) {
  if (ParameterValue* p = param(id, ParameterType::Float, name)) {
    p->f = value;
    // Speed left over from earlier damping would otherwise carry into the next damped call.
    p->velocity = 0;
  }
}

void Animator::setFloatDamped(int id, float target, float dampTime, float deltaTime, std::string_view name) {
  ParameterValue* p = param(id, ParameterType::Float, name);
  if (!p) return;
  if (dampTime <= 0) {
    p->f = target;
    p->velocity = 0;
    return;
  }
  if (deltaTime <= 0) return;
  // Critically damped spring, integrated exactly enough for any frame time
  // (a Pade approximation of exp), with no overshoot past the target.
  float omega = 2.0f / dampTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = p->f - target;
  float temp = (p->velocity + omega * change) * deltaTime;
  // With dampTime 0.2 and deltaTime 0.02, omega is 10, x is 0.2 and decay about 0.819. A value
  // resting at 0 with target 1 has change -1 and temp -0.2, so velocity becomes about 1.64 and the
  // value 1 - 1.2 * 0.819, about 0.017.
  float velocity = (p->velocity - omega * temp) * decay;
  float value = target + (change + temp) * decay;
  // True when the step crossed the target: from above to below it, or from below to at or above
  // it. The value then stops there with no speed left to swing back.
  if ((change > 0) == (value < target) && change != 0) {
    value = target;
    velocity = 0;
  }
  p->f = value;
  p->velocity = velocity;
}

float Animator::readFloat(int id, std::string_view name) const {
  const ParameterValue* p = param(id, ParameterType::Float, name);
  return p ? p->f : 0.0f;
}

void Animator::writeBool(int id, bool value, std::string_view name) {
  if (ParameterValue* p = param(id, ParameterType::Bool, name)) p->b = value;
}

bool Animator::readBool(int id, std::string_view name) const {
  const ParameterValue* p = param(id, ParameterType::Bool, name);
  return p && p->b;
}

void Animator::writeInt(int id, int value, std::string_view name) {
  if (ParameterValue* p = param(id, ParameterType::Int, name)) p->i = value;
}

int Animator::readInt(int id, std::string_view name) const {
  const ParameterValue* p = param(id, ParameterType::Int, name);
  return p ? p->i : 0;
}

void Animator::setTriggerValue(int id, bool value, std::string_view name) {
  if (ParameterValue* p = param(id, ParameterType::Trigger, name)) p->b = value;
}

// --- layers and states ---------------------------------------------------------

const Animator::LayerState* Animator::layerAt(int layer) const {
  if (layer >= 0 && layer < int(m_layers.size())) return &m_layers[size_t(layer)];
  char text[16];
  std::snprintf(text, sizeof text, "%d", layer);
  reportOnce(kKeyLayer ^ layer, "anim.unknownLayer", "animator has no layer %s", text);
  return nullptr;
}

int Animator::layerIndex(std::string_view name) const {
  const auto& layers = m_controller->layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return int(i);
  reportOnce(kKeyLayer ^ nameHash(name), "anim.unknownLayer", "animator has no layer '%s'", name);
  return -1;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layerAt(layer)) m_layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int layer) const {
  const LayerState* ls = layerAt(layer);
  return ls ? ls->weight : 0.0f;
}

bool Animator::currentStateIs(int layer, std::string_view name) const {
  const LayerState* ls = layerAt(layer);
  if (!ls || ls->current < 0) return false;
  const State& s = m_controller->layers()[size_t(layer)].states[size_t(ls->current)];
  int h = nameHash(name);
  // A short name shared by two sub-machines matches either of them here, while stateIndex() treats
  // it as ambiguous.
  return h == s.pathHash || h == s.fullHash || h == s.shortHash;
}

int Animator::currentStateNameHash(int layer) const {
  const LayerState* ls = layerAt(layer);
  if (!ls || ls->current < 0) return 0;
  return m_controller->layers()[size_t(layer)].states[size_t(ls->current)].pathHash;
}

const std::string& Animator::currentStateName(int layer) const {
  const LayerState* ls = layerAt(layer);
  if (!ls || ls->current < 0) return kNoName;
  // The string belongs to the controller, which this animator keeps alive; after a state change
  // the reference still names the old state.
  return m_controller->layers()[size_t(layer)].states[size_t(ls->current)].path;
}

const std::string& Animator::currentStateFullName(int layer) const {
  const LayerState* ls = layerAt(layer);
  if (!ls || ls->current < 0) return kNoName;
  return m_controller->layers()[size_t(layer)].states[size_t(ls->current)].fullName;
}

const std::string& Animator::nextStateName(int layer) const {
  const LayerState* ls = layerAt(layer);
  if (!ls || ls->next < 0) return kNoName;
  return m_controller->layers()[size_t(layer)].states[size_t(ls->next)].path;
}

bool Animator::isInTransition(int layer) const {
  const LayerState* ls = layerAt(layer);
  return ls && ls->next >= 0;
}

float Animator::normalizedTime(int layer) const {
  const LayerState* ls = layerAt(layer);
  return ls ? ls->time : 0.0f;
}

float Animator::clipWeight(int layer, std::string_view clip) const {
  const LayerState* ls = layerAt(layer);
  if (!ls || ls->current < 0) return 0;
  const auto& states = m_controller->layers()[size_t(layer)].states;
  const auto& uses = m_controller->clipUses();
  // The clip's weight within one state, scaled by fade. A blend holds indices into the state's
  // motions, and each motion names a clip use. Clips match by name, so one that appears twice
  // counts with the sum of its weights.
  auto share = [&](int state, float fade) {
    const State& s = states[size_t(state)];
    const Blend b = blendOf(s);
    float w = 0;
    for (int i = 0; i < b.count; ++i)
      if (uses[size_t(s.motions[size_t(b.motion[size_t(i)])].clipUse)].clip->name() == clip) w += b.weight[size_t(i)];
    return w * fade;
  };
  if (ls->next < 0) return share(ls->current, 1);
  // At progress 0.25, a clip with weight 0.5 in the current state and 1 in the next gets 0.5 *
  // 0.75 + 1 * 0.25 = 0.625. The layer's own weight is not part of it.
  return share(ls->current, 1 - ls->progress) + share(ls->next, ls->progress);
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (!layerAt(layer)) return;
  int s = m_controller->stateIndex(layer, state);
  // Also the result for an ambiguous short name. The layer then carries on as it was.
  if (s < 0) {
    reportOnce(nameHash(state), "anim.missingState", "animator has no state '%s' to play", state);
    return;
  }
  LayerState& ls = m_layers[size_t(layer)];
  // Playing the current state again restarts it at normalizedTime, and a running transition is
  // dropped. Parameters are not touched, so a trigger that was set stays set.
  ls.current = s;
  ls.time = normalizedTime;
  ls.next = -1;
  ls.progress = 0;
}

}  // namespace engine::anim
