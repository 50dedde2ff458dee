#pragma once
// The walker's clips, made from the figure's own measures: gaits whose planted foot
// stays where it was set down (two-bone leg reach solved key by key), turns on the
// spot, standing, and the right arm holding a carried item and its recoil.
//
// Angles about X swing a limb forward (a hanging limb) or lean a rising one back;
// about Y a positive turn is to the left. The figure faces -Z.

#include "engine/anim/animation_clip.h"

namespace content::walker_clips {

// The figure's measures (content/prefabs/walker.cpp builds its bones from them).
inline constexpr float kHipsHeight = 0.95f;     ///< the Hips bone above the feet, standing
inline constexpr float kHipJointDrop = 0.05f;   ///< hip joints below the Hips bone
inline constexpr float kHipJointSide = 0.1f;    ///< hip joints either side of the middle
inline constexpr float kThigh = 0.42f;          ///< hip to knee
inline constexpr float kShin = 0.42f;           ///< knee to ankle
inline constexpr float kAnkleHeight = 0.06f;    ///< ankle above the sole

/// A looping stride: two steps a cycle, the left foot set down at its start.
struct Gait {
  const char* name = "Walk";
  float speed = 1.2f;        ///< metres per second the root goes forward
  float cycle = 1.0f;        ///< seconds of two steps
  float stance = 0.6f;       ///< share of the cycle a foot is planted (below 0.5: a run)
  float lift = 0.08f;        ///< how high a swinging ankle rises, metres
  float hipHeight = 0.855f;  ///< mean height of the hip joints
  float hipBob = 0.02f;      ///< up at mid-stance (> 0, a walk) or down (< 0, a run)
  float lean = 3;            ///< degrees the spine leans forward
  float armSwing = 18;       ///< degrees each arm swings either way, against its leg
  float elbow = 15;          ///< degrees the elbows stay bent
  float turnRate = 0;        ///< degrees a second to the left the root turns
};

engine::anim::ClipPtr gaitClip(const Gait& gait);

/// Standing: breathing and a slight sway over `seconds`, looping.
engine::anim::ClipPtr standClip(const char* name, float seconds);

/// Stepping round on the spot (or, with `speed`, planted mid-stride): the root turns
/// `degrees` to the left over `seconds`, each foot lifted in its half of the time.
engine::anim::ClipPtr stepTurnClip(const char* name, float degrees, float seconds, bool loop, float speed = 0);

/// The right arm raised and holding a carried item level ahead.
engine::anim::ClipPtr holdClip();
/// The same arm kicking up with a shot and settling back, once.
engine::anim::ClipPtr shootClip();

}  // namespace content::walker_clips
