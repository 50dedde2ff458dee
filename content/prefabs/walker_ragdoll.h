#pragma once
// The walker's ragdoll: a body on each main bone (pelvis, torso, head, upper and lower
// arms and legs: eleven, 70 kg in all) held together by hinges at the knees and elbows
// and cone joints at the hips, shoulders and neck, with limits a person's joints have.
// Each bone's body turns about the middle of its limb, where its mass lies. The bodies
// start kinematic and without contacts, following the animated bones; RagdollToggle
// lets them go, and the bones then follow the bodies.

namespace engine::scene {
class GameObject;
}

namespace content {

/// Total mass of the walker's ragdoll, kg.
inline constexpr float kWalkerRagdollMass = 70.0f;

/// Adds the ragdoll's bodies, colliders and joints to the bones of `walker` (built by
/// buildWalker, in its rest pose).
void buildWalkerRagdoll(engine::scene::GameObject& walker);

}  // namespace content
