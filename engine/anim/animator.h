#pragma once
// The animator on an object: the values of its controller's parameters, the state
// each layer is in, and what the last frame's animation did (root motion). The
// AnimationSystem advances every live animator once per frame, after the frame
// steps of behaviours and before their late steps.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/human_bone.h"
#include "engine/anim/name_hash.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine::scene {
class Behaviour;
class Transform;
}

namespace engine::anim {

class AnimationSystem;

struct AnimatorDesc {
  /// Without a behaviour that takes root motion over, move the object by it.
  bool applyRootMotion = false;
  /// Playback speed of the whole animator; negative counts as 0.
  float speed = 1;
  /// Bones of this object's rig; they override the controller's mapping.
  std::vector<BoneDesc> bones;
};

class Animator : public scene::Component {
 public:
  /// A null controller is a caller's bug: the animator then does nothing.
  explicit Animator(ControllerPtr controller, AnimatorDesc desc = {});
  ~Animator() override;

  /// The id of a parameter (or state) name; compute it once and pass it each frame.
  static constexpr int parameterId(std::string_view name) { return nameHash(name); }
  const AnimatorController& controller() const { return *m_controller; }

  // --- parameters: unknown names or a parameter of another type log once
  //     ("anim.unknownParameter", "anim.parameterType"); reads then give 0/false ---
  void setFloat(std::string_view name, float value) { writeFloat(parameterId(name), value, name); }
  void setFloat(int id, float value) { writeFloat(id, value, {}); }
  /// Moves the value towards `value` as a critically damped spring that settles in
  /// about `dampTime` seconds, advanced by `deltaTime`. A damp time of 0 sets at once.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    setFloatDamped(parameterId(name), value, dampTime, deltaTime, name);
  }
  void setFloat(int id, float value, float dampTime, float deltaTime) {
    setFloatDamped(id, value, dampTime, deltaTime, {});
  }
  float getFloat(std::string_view name) const { return readFloat(parameterId(name), name); }
  float getFloat(int id) const { return readFloat(id, {}); }

  void setBool(std::string_view name, bool value) { writeBool(parameterId(name), value, name); }
  void setBool(int id, bool value) { writeBool(id, value, {}); }
  /// A bool's value, or whether a trigger is set.
  bool getBool(std::string_view name) const { return readBool(parameterId(name), name); }
  bool getBool(int id) const { return readBool(id, {}); }

  void setInteger(std::string_view name, int value) { writeInt(parameterId(name), value, name); }
  void setInteger(int id, int value) { writeInt(id, value, {}); }
  int getInteger(std::string_view name) const { return readInt(parameterId(name), name); }
  int getInteger(int id) const { return readInt(id, {}); }

  /// Stays set until a transition that tests it starts (which clears it) or a reset.
  void setTrigger(std::string_view name) { setTriggerValue(parameterId(name), true, name); }
  void setTrigger(int id) { setTriggerValue(id, true, {}); }
  void resetTrigger(std::string_view name) { setTriggerValue(parameterId(name), false, name); }
  void resetTrigger(int id) { setTriggerValue(id, false, {}); }

  // --- layers: an index out of range logs once ("anim.unknownLayer") ---
  int layerCount() const { return int(m_layers.size()); }
  /// @return the index of the layer with that name, or -1 (logged).
  int layerIndex(std::string_view name) const;
  /// 0..1 (clamped). A layer of weight 0 writes nothing.
  void setLayerWeight(int layer, float weight);
  float getLayerWeight(int layer) const;

  // --- states ---
  /// The state playing on `layer` (the source while in a transition), by path
  /// ("Locomotion.Idle"), full name ("Base.Locomotion.Idle") or short name ("Idle").
  bool currentStateIs(int layer, std::string_view name) const;
  /// The hash of the current state's path (compare with parameterId("Locomotion.Idle")).
  int currentStateNameHash(int layer) const;
  /// "Locomotion.Idle"; empty for a layer without states.
  const std::string& currentStateName(int layer) const;
  /// "Base.Locomotion.Idle".
  const std::string& currentStateFullName(int layer) const;
  /// The destination while in a transition; empty otherwise.
  const std::string& nextStateName(int layer) const;
  bool isInTransition(int layer) const;
  /// Time in the current state in lengths of its motion: 1.5 is half-way through the
  /// second loop. Non-looping states keep counting past 1 while they hold the end.
  float normalizedTime(int layer) const;
  /// The share (0..1) the clip of that name has in what `layer` plays now: its blend
  /// weight in the current state, and in the next one while a transition fades
  /// between them. 0 for a clip the layer does not play (or an unknown layer).
  float clipWeight(int layer, std::string_view clip) const;
  /// Jumps to a state at once (no cross-fade). An unknown state logs ("anim.missingState").
  void play(std::string_view state, int layer = 0, float normalizedTime = 0);

  // --- root motion of the last animated frame ---
  bool applyRootMotion() const { return m_applyRootMotion; }
  void setApplyRootMotion(bool apply) { m_applyRootMotion = apply; }
  /// World-space displacement of the root over the last frame.
  Vec3 deltaPosition() const { return m_deltaPosition; }
  /// Turn of the root over the last frame, in the object's own frame.
  Quat deltaRotation() const { return m_deltaRotation; }
  /// Where the root motion puts the object: its position plus deltaPosition.
  Vec3 rootPosition() const { return m_rootPosition; }
  /// The object's rotation followed by deltaRotation.
  Quat rootRotation() const { return m_rootRotation; }

  // --- rig ---
  /// The object mapped to a bone, or null (logged once: "anim.missingBone").
  scene::Transform* bone(HumanBone bone);
  /// Finds the animated objects again (after the hierarchy under the animator
  /// changed); the pose they have now becomes the pose unanimated channels return to.
  void rebind();

  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationSystem;
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of the damping spring
  };
  struct LayerState {
    float weight = 1;
    int current = -1;
    float time = 0;  // normalized
    int next = -1;
    float nextTime = 0;
    float progress = 0;  // 0..1 through the transition
    float duration = 0;  // seconds
    // What the pose buffers were last made from on this layer (posedState -2: never).
    int posedState = -2;
    float posedWeight = 0;
    bool posedHeld = false;  // a state that holds one pose while it stays (see holdsPose)
  };
  /// The motions of a state with a weight above 0, and their weights (sum 1).
  struct Blend {
    int count = 0;
    std::array<int, kMaxBlendMotions> motion{};
    std::array<float, kMaxBlendMotions> weight{};
  };
  using State = AnimatorController::State;
  using Transition = AnimatorController::Transition;

  // parameters (animator.cpp)
  ParameterValue* param(int id, ParameterType type, std::string_view name) const;
  void writeFloat(int id, float value, std::string_view name);
  void setFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name);
  float readFloat(int id, std::string_view name) const;
  void writeBool(int id, bool value, std::string_view name);
  bool readBool(int id, std::string_view name) const;
  void writeInt(int id, int value, std::string_view name);
  int readInt(int id, std::string_view name) const;
  void setTriggerValue(int id, bool value, std::string_view name);
  const LayerState* layerAt(int layer) const;
  void reportOnce(int key, const char* id, const char* format, std::string_view what,
                  core::LogLevel level = core::LogLevel::Error) const;
  void bind();

  // playback (animator_playback.cpp)
  /// Advances the state machines by dt game seconds and writes the pose. @return
  /// false when time stood still (nothing happened, no root motion to hand over).
  bool evaluate(float dt);
  void stepLayer(int layer, float dt);
  bool conditionsHold(const Transition& t) const;
  bool exitReached(const State& s, const Transition& t, float n0, float n1) const;
  const Transition* chooseTransition(int layer, float n0, float n1) const;
  void startTransition(LayerState& ls, const Transition& t);
  Blend blendOf(const State& s) const;
  float stateLength(const State& s) const;
  bool stateLoops(const State& s) const;
  RootDelta stateRootDelta(const State& s, float n0, float n1) const;
  void accumulateState(const State& s, float n, float weight);
  void accumulateClip(int clipUse, float n, float weight);
  void finishLayerPose(int layer);
  void combineLayer(int layer, float weight);
  /// Whether `s` at normalized time n gives the same pose every frame it stays: no
  /// motion, or one clip that does not loop held at its end.
  bool holdsPose(const State& s, float n) const;
  /// The pose buffers already hold this frame's pose: every layer that counts plays
  /// the state it played when they were made, holding it, at the same weight.
  bool poseUnchanged() const;
  void notePosed();
  /// Every animated object is as writePose left it.
  bool targetsUntouched() const;
  void writePose();

  ControllerPtr m_controller;
  std::vector<BoneDesc> m_boneOverrides;
  bool m_applyRootMotion = false;
  float m_speed = 1;

  mutable std::vector<ParameterValue> m_params;
  std::vector<LayerState> m_layers;

  // Bound objects and their pose at binding (what unanimated channels return to).
  bool m_bound = false;
  std::vector<scene::ObjectRef> m_targets;
  std::vector<Vec3> m_restPosition;
  std::vector<Quat> m_restRotation;
  std::vector<Vec3> m_restScale;
  std::array<scene::ObjectRef, kHumanBoneCount> m_bones;

  // Pose buffers, sized at binding: one layer's weighted sums, then the blend of layers.
  std::vector<Vec3> m_accPosition;
  std::vector<Quat> m_accRotation;
  std::vector<Vec3> m_accScale;
  std::vector<Vec3> m_accWeight;  // x position, y rotation, z scale
  std::vector<Vec3> m_outPosition;
  std::vector<Quat> m_outRotation;
  std::vector<Vec3> m_outScale;
  std::vector<uint8_t> m_outChannels;
  std::vector<int> m_parentBinding;  // binding of each target's parent object, or -1
  std::vector<uint8_t> m_written;    // scratch of writePose
  // Each target's pose version when writePose last finished: a held pose needs no
  // writing while none of them changed.
  std::vector<uint64_t> m_targetVersion;

  // Root motion of layer 0 over the last frame, in the object's frame.
  RootDelta m_frameRoot;
  Vec3 m_deltaPosition{0};
  Quat m_deltaRotation{1, 0, 0, 0};
  Vec3 m_rootPosition{0};
  Quat m_rootRotation{1, 0, 0, 0};

  // The behaviours on this object, found again whenever its component count changes
  // (components are only ever added), so handing out root motion needs no casts.
  std::vector<scene::Behaviour*> m_behaviours;
  size_t m_componentsSeen = 0;

  AnimationSystem* m_system = nullptr;
  int m_systemIndex = -1;
  mutable std::vector<int> m_reported;  // keys of problems already logged
};

}  // namespace engine::anim
