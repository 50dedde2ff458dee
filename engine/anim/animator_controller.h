#pragma once
// The description of how a kind of object animates: parameters, layers, and per
// layer a state machine of named states playing clips, with transitions on
// conditions. Built in code from description structs (content makes them), then
// immutable and shared by every animator that uses it.
//
// State names: a state's path within its layer is its name, optionally prefixed by
// its sub-machine ("Locomotion.Idle"); its full name adds the layer ("Base.Locomotion.Idle").

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/blend_space.h"
#include "engine/anim/human_bone.h"

namespace engine::anim {

/// Channels of a bound object, as bits.
inline constexpr uint8_t kChannelPosition = 1;
inline constexpr uint8_t kChannelRotation = 2;
inline constexpr uint8_t kChannelScale = 4;

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };

struct ParameterDesc {
  std::string name;
  ParameterType type = ParameterType::Float;
  /// Float value, int value, or non-zero for a bool that starts true. Triggers start clear.
  float defaultValue = 0;
};

/// If / IfNot: a bool is true / false, or a trigger is set (If only).
/// Greater / Less: a float or int against the threshold. Equals / NotEqual: an int.
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct ConditionDesc {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct TransitionDesc {
  /// Source state path; empty means from any state.
  std::string from;
  std::string to;
  /// All must hold. Triggers among them are consumed when the transition starts.
  std::vector<ConditionDesc> conditions;
  /// Cross-fade length in seconds of game time (times the animator's speed); 0 cuts.
  float duration = 0.25f;
  /// Normalized time of the source state the transition waits for (looping states:
  /// each time it passes it); negative: no exit time, conditions alone decide.
  float exitTime = -1;
  /// Normalized time the destination starts at.
  float offset = 0;
  /// For any-state transitions: may restart the state that is already playing.
  bool canTransitionToSelf = false;
};

/// One clip of a blend. 1-D: weights go linearly between neighbouring thresholds.
/// 2-D: the clip sits at `position` (x by the state's blendParameter, y by its
/// blendParameterY) and the weights are freeform gradient bands (blend_space.h).
struct BlendMotionDesc {
  ClipPtr clip;
  float threshold = 0;
  Vec2 position{0};
};

struct StateDesc {
  /// "Idle", or a dotted path "Locomotion.Idle".
  std::string name;
  /// Optional sub-machine the state lives in: {.name = "Idle", .machine = "Locomotion"}.
  std::string machine;
  /// None is allowed: the state holds whatever pose the objects have.
  ClipPtr clip;
  float speed = 1;
  /// A float parameter that blends `blend` (used instead of `clip` when both are set).
  std::string blendParameter;
  /// A second float parameter: the blend is 2-D, each clip at its `position`.
  std::string blendParameterY;
  /// At most kMaxBlendMotions clips (the rest are logged and left out). All clips of a
  /// blend share one normalised time, so cycles of the same shape stay in step.
  std::vector<BlendMotionDesc> blend;
};

struct LayerDesc {
  std::string name;
  /// 0..1. Layers above the first override what is below them by their weight.
  float defaultWeight = 1;
  /// Path of the state the layer starts in; empty: the first state.
  std::string defaultState;
  std::vector<StateDesc> states;
  std::vector<TransitionDesc> transitions;
};

struct AnimatorControllerDesc {
  std::string name;
  std::vector<ParameterDesc> parameters;
  std::vector<LayerDesc> layers;
  /// Named bones of a humanoid rig (an animator's own description may override them).
  std::vector<BoneDesc> bones;
};

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;
  };
  struct Condition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int to = 0;
    std::vector<Condition> conditions;
    float duration = 0;
    float exitTime = -1;
    float offset = 0;
    bool canTransitionToSelf = false;
  };
  /// A clip as played by this controller: each curve's index into bindingPaths().
  struct ClipUse {
    ClipPtr clip;
    std::vector<int> bindingOfCurve;
  };
  struct Motion {
    int clipUse = 0;
    float threshold = 0;
    Vec2 position{0};
  };
  struct State {
    std::string path;      ///< "Locomotion.Idle"
    std::string fullName;  ///< "Base.Locomotion.Idle"
    int pathHash = 0;
    int fullHash = 0;
    int shortHash = 0;     ///< of the last segment, "Idle"
    float speed = 1;
    int blendParameter = -1;     ///< parameter index, or -1 for a single clip
    int blendParameterY = -1;    ///< second parameter of a 2-D blend, or -1
    std::vector<Motion> motions;  ///< empty, one clip, or the blend (1-D: sorted by threshold)
    std::vector<float> thresholds;  ///< of motions, in order (1-D blends)
    std::vector<Vec2> points;       ///< of motions, in order (2-D blends)
    std::vector<Transition> transitions;
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> anyState;
    /// Per binding, the channels some clip of this layer animates (kChannel* bits);
    /// the layer writes these and no others.
    std::vector<uint8_t> channels;
  };

  /// Never fails: bad parts (a transition to a missing state, a condition on an
  /// unknown parameter) are logged ("anim.*") and left out.
  static std::shared_ptr<const AnimatorController> create(const AnimatorControllerDesc& desc);
  explicit AnimatorController(const AnimatorControllerDesc& desc);

  const std::string& name() const { return m_name; }
  const std::vector<Parameter>& parameters() const { return m_parameters; }
  /// Index into parameters() of a name hash, or -1.
  int parameterIndex(int hash) const;
  const std::vector<Layer>& layers() const { return m_layers; }
  /// Index of a state of `layer` by path, full name or (when unique) short name; -1.
  int stateIndex(int layer, std::string_view name) const;
  /// Every distinct object path that some clip animates.
  const std::vector<std::string>& bindingPaths() const { return m_bindingPaths; }
  const std::vector<ClipUse>& clipUses() const { return m_clipUses; }
  /// The path mapped to a bone; empty when the rig does not name it.
  const std::string& bonePath(HumanBone bone) const { return m_bonePaths[size_t(bone)]; }

 private:
  int clipUseOf(const ClipPtr& clip);
  int floatParameter(const std::string& name, const State& s);
  void compileBlend(const StateDesc& sd, State& s);
  int bindingOf(const std::string& path);
  bool compileTransition(const LayerDesc& layer, const Layer& out, const TransitionDesc& t, Transition& result) const;

  std::string m_name;
  std::vector<Parameter> m_parameters;
  std::vector<Layer> m_layers;
  std::vector<std::string> m_bindingPaths;
  std::vector<ClipUse> m_clipUses;
  std::array<std::string, kHumanBoneCount> m_bonePaths;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine::anim
