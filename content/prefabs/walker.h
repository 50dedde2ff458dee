#pragma once
// A walker of the showcase courtyard: a plain figure in overalls on a humanoid rig,
// about 1.7 m tall with its origin at its feet, facing -Z. Its animator plays clips
// the game makes itself (standing, a walk that can curve left or right, turns on the
// spot and planted turns) from "Speed", "AngularSpeed" and "Direction", with root
// motion; a second layer raises the right arm for a carried item and recoils on
// "shoot". The main bones carry the ragdoll (walker_ragdoll.h): kinematic bodies
// joined by joints, which RagdollToggle lets fall and be pushed.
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

inline constexpr float kWalkerWalkSpeed = 1.4f;  ///< metres per second of the walk clip

/// The walkers' shared animator controller (made once).
engine::anim::ControllerPtr walkerController();

struct WalkerDesc {
  engine::Vec3 position{0};
  float yaw = 0;  ///< degrees about +Y; 0 faces -Z
  engine::Vec4 colour{0.25f, 0.4f, 0.7f, 1};
};

/// Builds a walker into the scene being built. @return its root.
engine::scene::GameObject& buildWalker(engine::scene::World& world, Palette& palette, const WalkerDesc& desc);

}  // namespace content
