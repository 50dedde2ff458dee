#pragma once
// A walker of the showcase courtyard: a plain figure in overalls on a humanoid rig,
// about 1.7 m tall with its origin at its feet, facing -Z. Its animator plays clips
// the game makes itself (content/prefabs/walker_clips.h: standing, stepping round,
// a walk and a run that can curve left or right, turns on the spot and planted turns)
// blended from "Speed" and "AngularSpeed" or chosen by "Direction", with root motion
// that matches the stride; a second layer raises the right arm for a carried item
// (a small gun) and kicks it up on "shoot". The main bones carry the ragdoll
// (walker_ragdoll.h): kinematic bodies joined by joints, which RagdollToggle lets fall
// and be pushed.
//
//   Walker        NavAgent, Animator, Agent, RagdollToggle (disabled: a scene enables
//                 the one it wants R to drop)
//     Hips        Rigidbody + BoxCollider (the ragdoll's pelvis; ten more bodies below)
//       Spine/Chest/Neck/Head, Chest/{Left,Right}UpperArm/..LowerArm/..Hand,
//       {Left,Right}UpperLeg/..LowerLeg/..Foot

#include "content/palette.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

inline constexpr float kWalkerWalkSpeed = 1.2f;  ///< metres per second of the walk clip
inline constexpr float kWalkerRunSpeed = 3.0f;   ///< metres per second of the run clip

/// The walkers' shared animator controller (made once).
engine::anim::ControllerPtr walkerController();

struct WalkerDesc {
  engine::Vec3 position{0};
  float yaw = 0;  ///< degrees about +Y; 0 faces -Z
  engine::Vec4 colour{0.25f, 0.4f, 0.7f, 1};
  bool runs = false;  ///< its navigation agent goes at run speed (else at walk speed)
};

/// Builds a walker into the scene being built. @return its root.
engine::scene::GameObject& buildWalker(engine::scene::World& world, Palette& palette, const WalkerDesc& desc);

}  // namespace content
