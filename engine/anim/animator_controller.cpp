/*
 * Compiles a controller description into tables that refer to each other by index, so that
 * playback needs no name lookups to follow a transition or find a clip's target. The constructor
 * works in a fixed order: parameters, then the states of all layers with their clips, then default
 * states and transitions, which look up both, and last the channels, which need the full list of
 * binding paths. Entries that do not fit are logged and left out or replaced by a fallback, so
 * construction carries on past them.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/name_hash.h"
#include "engine/core/log.h"

namespace engine::anim {

namespace {

std::string_view shortName(std::string_view path) {
  size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// Floats have no equality test and a trigger can be tested just for being set. An Int takes every
// mode except the two boolean ones.
bool modeFits(ParameterType type, ConditionMode mode) {
  switch (type) {
    case ParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int: return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case ParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParameterType::Trigger: return mode == ConditionMode::If;
  }
  return false;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::create(const AnimatorControllerDesc& desc) {
  return std::make_shared<const AnimatorController>(desc);
}

AnimatorController::AnimatorController(const AnimatorControllerDesc& desc) : m_name(desc.name) {
  // --- parameters ---
  for (const ParameterDesc& p : desc.parameters) {
    int hash = nameHash(p.name);
    // The check is by hash, as are later lookups, so two different names with the same hash would
    // also count as one parameter.
    if (parameterIndex(hash) >= 0) {
      core::logError("anim.duplicateParameter", "controller '%s': parameter '%s' declared twice; the first counts",
                     m_name.c_str(), p.name.c_str());
      continue;
    }
    m_parameters.push_back({p.name, hash, p.type, p.defaultValue});
  }

  // --- layers and states (all states first, so transitions can point forward) ---
  for (const LayerDesc& ld : desc.layers) {
    Layer layer;
    layer.name = ld.name;
    layer.defaultWeight = std::clamp(ld.defaultWeight, 0.0f, 1.0f);
    for (const StateDesc& sd : ld.states) {
      State s;
      // Machine "Locomotion" and name "Idle" in layer "Base" give the path "Locomotion.Idle", the
      // full name "Base.Locomotion.Idle" and the short name "Idle".
      s.path = sd.machine.empty() ? sd.name : sd.machine + "." + sd.name;
      s.fullName = ld.name + "." + s.path;
      s.pathHash = nameHash(s.path);
      s.fullHash = nameHash(s.fullName);
      s.shortHash = nameHash(shortName(s.path));
      s.speed = sd.speed;
      bool duplicate = std::any_of(layer.states.begin(), layer.states.end(),
                                   [&](const State& o) { return o.pathHash == s.pathHash; });
      // Skipped before its clips are registered, so a duplicate adds no clip use or binding path.
      // The same path in another layer is no duplicate.
      if (duplicate) {
        core::logError("anim.duplicateState", "controller '%s': state '%s' declared twice in layer '%s'",
                       m_name.c_str(), s.fullName.c_str(), ld.name.c_str());
        continue;
      }
      // A blend takes precedence over a single clip when both are given; with neither, the state
      // has no motions.
      if (!sd.blend.empty()) {
        compileBlend(sd, s);
      } else if (sd.clip) {
        s.motions.push_back({clipUseOf(sd.clip), 0});
      }
      layer.states.push_back(std::move(s));
    }
    m_layers.push_back(std::move(layer));
  }

  // --- default states and transitions ---
  for (size_t li = 0; li < m_layers.size(); ++li) {
    // The indices match because each described layer was pushed above, even one without states.
    const LayerDesc& ld = desc.layers[li];
    Layer& layer = m_layers[li];
    if (!ld.defaultState.empty()) {
      int d = stateIndex(int(li), ld.defaultState);
      if (d < 0)
        core::logError("anim.missingState", "controller '%s': default state '%s' of layer '%s' does not exist",
                       m_name.c_str(), ld.defaultState.c_str(), ld.name.c_str());
      // A missing default falls back to state 0. In a layer without states that index names
      // nothing, so users must check for an empty list first, as the Animator constructor does.
      layer.defaultState = std::max(d, 0);
    }
    for (const TransitionDesc& td : ld.transitions) {
      Transition t;
      if (!compileTransition(ld, layer, td, t)) continue;
      if (td.from.empty()) {
        layer.anyState.push_back(std::move(t));
        continue;
      }
      int from = stateIndex(int(li), td.from);
      if (from < 0) {
        core::logError("anim.missingState", "controller '%s': transition from missing state '%s' in layer '%s'",
                       m_name.c_str(), td.from.c_str(), ld.name.c_str());
        continue;
      }
      layer.states[size_t(from)].transitions.push_back(std::move(t));
    }
  }

  // --- channels each layer writes (known once every clip is bound) ---
  for (Layer& layer : m_layers) {
    layer.channels.assign(m_bindingPaths.size(), 0);
    for (const State& s : layer.states)
      for (const Motion& m : s.motions) {
        const ClipUse& use = m_clipUses[size_t(m.clipUse)];
        const std::vector<TransformCurveDesc>& curves = use.clip->curves();
        for (size_t c = 0; c < curves.size(); ++c) {
          uint8_t bits = uint8_t((curves[c].position.empty() ? 0 : kChannelPosition) |
                                 (curves[c].rotation.empty() ? 0 : kChannelRotation) |
                                 (curves[c].scale.empty() ? 0 : kChannelScale));
          // Bits add up over all states of the layer: one clip moving "Hinge" and another turning
          // it leave both the position and the rotation bit set for that path.
          layer.channels[size_t(use.bindingOfCurve[c])] |= bits;
        }
      }
  }

  // --- bones ---
  for (const BoneDesc& b : desc.bones)
    if (b.bone < HumanBone::Count) m_bonePaths[size_t(b.bone)] = b.path;
}

int AnimatorController::floatParameter(const std::string& name, const State& s) {
  if (name.empty()) return -1;
  int p = parameterIndex(nameHash(name));
  if (p < 0 || m_parameters[size_t(p)].type != ParameterType::Float) {
    core::logError("anim.badBlendParameter", "controller '%s': state '%s' blends by '%s', which is no float parameter",
                   m_name.c_str(), s.fullName.c_str(), name.c_str());
    return -1;
  }
  return p;
}

void AnimatorController::compileBlend(const StateDesc& sd, State& s) {
  s.blendParameter = sd.blendParameter.empty() ? -1 : floatParameter(sd.blendParameter, s);
  if (sd.blendParameter.empty())
    core::logError("anim.badBlendParameter", "controller '%s': state '%s' blends by no parameter", m_name.c_str(),
                   s.fullName.c_str());
  const bool twoD = !sd.blendParameterY.empty();
  if (twoD) s.blendParameterY = floatParameter(sd.blendParameterY, s);
  for (const BlendMotionDesc& m : sd.blend) {
    if (!m.clip) continue;
    // Just exactly equal positions in a 2D blend collide; equal thresholds in a 1D blend are kept.
    const bool samePlace =
        twoD && std::any_of(s.motions.begin(), s.motions.end(), [&](const Motion& o) { return o.position == m.position; });
    // The limit matches the fixed arrays of Animator::Blend, which have room for kMaxBlendMotions
    // entries.
    if (samePlace || int(s.motions.size()) >= kMaxBlendMotions) {
      core::logError("anim.badBlend", "controller '%s': state '%s' leaves out clip '%s' (%s)", m_name.c_str(),
                     s.fullName.c_str(), m.clip->name().c_str(), samePlace ? "a clip already sits there" : "too many clips");
      continue;
    }
    s.motions.push_back({clipUseOf(m.clip), m.threshold, m.position});
  }
  // Thresholds 4, 0, 2 become 0, 2, 4, and equal ones keep their declared order. A 2D blend stays
  // as declared.
  if (!twoD)
    std::stable_sort(s.motions.begin(), s.motions.end(),
                     [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
  // A blend without its parameters plays its first clip.
  const bool usable = s.blendParameter >= 0 && (!twoD || s.blendParameterY >= 0);
  // After the sort, the first clip of a 1D blend is the one with the lowest threshold, not the
  // first declared.
  if (!usable && s.motions.size() > 1) s.motions.resize(1);
  if (!usable || s.motions.size() <= 1) s.blendParameter = s.blendParameterY = -1;
  // Filled last, since both lists must line up with the motions as sorted and cut above.
  for (const Motion& m : s.motions) {
    s.thresholds.push_back(m.threshold);
    s.points.push_back(m.position);
  }
}

bool AnimatorController::compileTransition(const LayerDesc& ld, const Layer& layer, const TransitionDesc& td,
                                           Transition& t) const {
  // The index comes from the address, so layer must be an element of m_layers and not a copy.
  int li = int(&layer - m_layers.data());
  t.to = stateIndex(li, td.to);
  if (t.to < 0) {
    core::logError("anim.missingState", "controller '%s': transition to missing state '%s' in layer '%s'",
                   m_name.c_str(), td.to.c_str(), ld.name.c_str());
    return false;
  }
  for (const ConditionDesc& cd : td.conditions) {
    int p = parameterIndex(nameHash(cd.parameter));
    if (p < 0) {
      core::logError("anim.unknownParameter", "controller '%s': transition to '%s' tests unknown parameter '%s'",
                     m_name.c_str(), td.to.c_str(), cd.parameter.c_str());
      return false;
    }
    if (!modeFits(m_parameters[size_t(p)].type, cd.mode)) {
      core::logError("anim.badCondition", "controller '%s': transition to '%s' tests '%s' in a way its type does not allow",
                     m_name.c_str(), td.to.c_str(), cd.parameter.c_str());
      return false;
    }
    // Stores the parameter's index, which is also its place in each animator's value array.
    t.conditions.push_back({p, cd.mode, cd.threshold});
  }
  t.duration = std::max(td.duration, 0.0f);
  t.exitTime = td.exitTime;
  t.offset = td.offset;
  t.canTransitionToSelf = td.canTransitionToSelf;
  return true;
}

int AnimatorController::parameterIndex(int hash) const {
  for (size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].hash == hash) return int(i);
  return -1;
}

int AnimatorController::stateIndex(int layer, std::string_view name) const {
  if (layer < 0 || layer >= int(m_layers.size())) return -1;
  const std::vector<State>& states = m_layers[size_t(layer)].states;
  // Paths and full names go first, so with states "Idle" and "Locomotion.Idle" the name "Idle"
  // finds the former, although both share that short name. With "Air.Idle" and "Locomotion.Idle"
  // it finds neither.
  int h = nameHash(name);
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].pathHash == h || states[i].fullHash == h) return int(i);
  int found = -1;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].shortHash != h) continue;
    if (found >= 0) return -1;  // ambiguous between sub-machines
    found = int(i);
  }
  return found;
}

// Clips are told apart by pointer, so states and layers that play the same clip object share one
// entry. The clip must not be null; callers test that first.
int AnimatorController::clipUseOf(const ClipPtr& clip) {
  for (size_t i = 0; i < m_clipUses.size(); ++i)
    if (m_clipUses[i].clip == clip) return int(i);
  ClipUse use;
  use.clip = clip;
  // One binding per curve, in curve order, so bindingOfCurve can be indexed with the curve's
  // number.
  for (const TransformCurveDesc& c : clip->curves()) use.bindingOfCurve.push_back(bindingOf(c.path));
  m_clipUses.push_back(std::move(use));
  return int(m_clipUses.size() - 1);
}

// Paths are compared as exact text and are just appended, so an index handed out earlier stays
// valid. Animator::bind() makes one object slot for each path.
int AnimatorController::bindingOf(const std::string& path) {
  auto it = std::find(m_bindingPaths.begin(), m_bindingPaths.end(), path);
  if (it != m_bindingPaths.end()) return int(it - m_bindingPaths.begin());
  m_bindingPaths.push_back(path);
  return int(m_bindingPaths.size() - 1);
}

}  // namespace engine::anim
