#include "content/prefabs/walker_ragdoll.h"

#include <variant>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace content {

using namespace engine;
using namespace engine::physics;

namespace {

// Limbs hang down their bone's -Y from the joint at the bone's origin; the walker faces
// -Z, so a positive turn about X swings a limb forward.
struct Capsule {
  float radius, length;
};
struct Box {
  Vec3 size;
};

struct Part {
  const char* path;
  float mass;
  std::variant<Capsule, Box> shape;
  Vec3 centre;  ///< of the shape and of the mass, in the bone's space
  const char* parent;  ///< the bone whose body this one hangs from, or null
  std::variant<std::monostate, HingeJointDesc, ConeJointDesc> joint;
};

// Hinges turn about X: knees bend back (negative), elbows forward (positive). Cone
// joints take the limb's length as the twist axis; the first swing turns about X
// (forward and back), the second about Z (out to the side).
ConeJointDesc cone(Vec3 twistAxis, float forwardBack, float sideways, float twist) {
  return {.twistAxis = twistAxis, .swingAxis = {1, 0, 0}, .swingLimit1 = forwardBack, .swingLimit2 = sideways, .twistLimit = twist};
}

const Part kParts[] = {
    {"Hips", 12, Box{{0.30f, 0.20f, 0.18f}}, {0, 0, 0}, nullptr, {}},
    {"Hips/Spine", 20, Box{{0.34f, 0.50f, 0.20f}}, {0, 0.25f, 0}, "Hips", cone({0, 1, 0}, 30, 20, 20)},
    {"Hips/Spine/Chest/Neck/Head", 5, Capsule{0.1f, 0.24f}, {0, 0.12f, 0}, "Hips/Spine", cone({0, 1, 0}, 35, 25, 40)},
    {"Hips/Spine/Chest/LeftUpperArm", 2.5f, Capsule{0.05f, 0.30f}, {0, -0.14f, 0}, "Hips/Spine", cone({0, -1, 0}, 80, 70, 30)},
    {"Hips/Spine/Chest/LeftUpperArm/LeftLowerArm", 2, Capsule{0.045f, 0.34f}, {0, -0.16f, 0},
     "Hips/Spine/Chest/LeftUpperArm", HingeJointDesc{.axis = {1, 0, 0}, .lowerLimit = 0, .upperLimit = 140}},
    {"Hips/Spine/Chest/RightUpperArm", 2.5f, Capsule{0.05f, 0.30f}, {0, -0.14f, 0}, "Hips/Spine", cone({0, -1, 0}, 80, 70, 30)},
    {"Hips/Spine/Chest/RightUpperArm/RightLowerArm", 2, Capsule{0.045f, 0.34f}, {0, -0.16f, 0},
     "Hips/Spine/Chest/RightUpperArm", HingeJointDesc{.axis = {1, 0, 0}, .lowerLimit = 0, .upperLimit = 140}},
    {"Hips/LeftUpperLeg", 8, Capsule{0.07f, 0.44f}, {0, -0.21f, 0}, "Hips", cone({0, -1, 0}, 70, 30, 15)},
    {"Hips/LeftUpperLeg/LeftLowerLeg", 4, Capsule{0.055f, 0.42f}, {0, -0.21f, 0}, "Hips/LeftUpperLeg",
     HingeJointDesc{.axis = {1, 0, 0}, .lowerLimit = -140, .upperLimit = 0}},
    {"Hips/RightUpperLeg", 8, Capsule{0.07f, 0.44f}, {0, -0.21f, 0}, "Hips", cone({0, -1, 0}, 70, 30, 15)},
    {"Hips/RightUpperLeg/RightLowerLeg", 4, Capsule{0.055f, 0.42f}, {0, -0.21f, 0}, "Hips/RightUpperLeg",
     HingeJointDesc{.axis = {1, 0, 0}, .lowerLimit = -140, .upperLimit = 0}},
};

// The feet ride on the lower legs' bodies: a box each, on the foot bone.
constexpr BoxColliderDesc kFoot{.center = {0, -0.03f, -0.05f}, .size = {0.1f, 0.06f, 0.22f}, .walkable = false};

/// A person's limbs do not swing freely: spins die down within a second, so a fallen
/// ragdoll settles instead of twitching on the ground.
constexpr float kLimbAngularDrag = 3.0f;

/// Radians per second a limb may spin at most: the push each part takes when it falls,
/// given where it is applied, would spin a forearm faster than its joints can hold.
constexpr float kMaxSpin = 20.0f;

}  // namespace

void buildWalkerRagdoll(scene::GameObject& walker) {
  scene::Transform& root = walker.transform();
  for (const Part& p : kParts) {
    scene::Transform* bone = root.find(p.path);
    if (!bone) {
      core::logError("content.ragdoll", "walker '%s' has no bone '%s'", walker.name().c_str(), p.path);
      continue;
    }
    scene::GameObject& o = bone->gameObject();
    if (const auto* c = std::get_if<Capsule>(&p.shape))
      o.addComponent<CapsuleCollider>(
          CapsuleColliderDesc{.center = p.centre, .radius = c->radius, .height = c->length, .walkable = false});
    else
      o.addComponent<BoxCollider>(BoxColliderDesc{.center = p.centre, .size = std::get<Box>(p.shape).size, .walkable = false});
    o.addComponent<Rigidbody>(
        RigidbodyDesc{.mass = p.mass, .angularDrag = kLimbAngularDrag, .isKinematic = true, .detectCollisions = false, .centerOfMass = p.centre,
                      .maxAngularVelocity = kMaxSpin});
    scene::Transform* parent = p.parent ? root.find(p.parent) : nullptr;
    if (!parent) continue;
    if (const auto* h = std::get_if<HingeJointDesc>(&p.joint)) {
      HingeJointDesc d = *h;
      d.connectedBody = parent->gameObject().ref();
      o.addComponent<Joint>(d);
    } else if (const auto* c = std::get_if<ConeJointDesc>(&p.joint)) {
      ConeJointDesc d = *c;
      d.connectedBody = parent->gameObject().ref();
      o.addComponent<Joint>(d);
    }
  }
  for (const char* foot : {"Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Hips/RightUpperLeg/RightLowerLeg/RightFoot"})
    if (scene::Transform* t = root.find(foot)) t->gameObject().addComponent<BoxCollider>(kFoot);
}

}  // namespace content
