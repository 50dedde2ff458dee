#pragma once
// A clip: keyframed curves on the local transforms of named child objects, and
// optional root motion (where the character's root goes over the clip's length).
// Clips are immutable once made and shared by every controller that plays them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::anim {

struct Vec3Key {
  float time = 0;  ///< seconds from the clip's start
  Vec3 value{0};
};

struct QuatKey {
  float time = 0;  ///< seconds from the clip's start
  Quat value{1, 0, 0, 0};
};

/// The curves of one object. Any of the three channels may be empty (not animated).
struct TransformCurveDesc {
  /// Relative to the animator's object: "Hinge/Leaf"; empty names the object itself.
  std::string path;
  std::vector<Vec3Key> position;  ///< local position, linear between keys
  std::vector<QuatKey> rotation;  ///< local rotation, spherical between keys
  std::vector<Vec3Key> scale;     ///< local scale, linear between keys
};

struct AnimationClipDesc {
  std::string name;
  /// Seconds; a negative value takes the time of the last key (at least 1/60 s).
  float length = -1;
  bool loop = false;
  std::vector<TransformCurveDesc> curves;
  /// Root motion: the root's displacement and turn at each time, in the character's
  /// own frame at the clip's start (so (0, 0, -1.4) at 1 s walks 1.4 m forward a
  /// second). Played clips hand the change over each frame to the animator.
  std::vector<Vec3Key> rootPosition;
  std::vector<QuatKey> rootRotation;
};

/// Root motion over an interval of a clip, in the character's frame at its start.
struct RootDelta {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

class AnimationClip {
 public:
  /// Sorts keys by time. Never fails: a clip without curves is a valid still pose.
  static std::shared_ptr<const AnimationClip> create(AnimationClipDesc desc);

  const std::string& name() const { return m_name; }
  float length() const { return m_length; }
  bool loop() const { return m_loop; }
  bool hasRootMotion() const { return !m_rootPosition.empty() || !m_rootRotation.empty(); }
  const std::vector<TransformCurveDesc>& curves() const { return m_curves; }

  /// Clip time in seconds for a normalized time (1 = one length): wraps for looping
  /// clips, holds the ends otherwise.
  float clipTime(float normalizedTime) const;

  /// Values of curve `curve` at clip time `t` (already wrapped or clamped).
  Vec3 samplePosition(int curve, float t) const;
  Quat sampleRotation(int curve, float t) const;
  Vec3 sampleScale(int curve, float t) const;

  /// Root motion from normalized time n0 to n1 (n1 may be below n0 when playing
  /// backwards); looping clips carry the motion across their wrap.
  RootDelta rootDelta(float n0, float n1) const;

  explicit AnimationClip(AnimationClipDesc desc);

 private:
  RootDelta segment(float t0, float t1) const;
  Vec3 rootPositionAt(float t) const;
  Quat rootRotationAt(float t) const;

  std::string m_name;
  float m_length = 1;
  bool m_loop = false;
  std::vector<TransformCurveDesc> m_curves;
  std::vector<Vec3Key> m_rootPosition;
  std::vector<QuatKey> m_rootRotation;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine::anim
