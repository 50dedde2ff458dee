#pragma once
// Small rigs and controllers shared by the animator's tests and benchmarks: a door
// swinging on its hinge, a walker with root motion, a two-layer arm.

#include <cmath>
#include <functional>

#include "engine/anim/anim.h"
#include "engine/scene/scene.h"

namespace tiptoe::test {

using namespace engine;
using namespace engine::anim;
using engine::scene::GameObject;
using engine::scene::World;

inline Quat yaw(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

/// Signed turn about +Y of a rotation that turns about Y only, in degrees.
inline float yawOf(Quat q) { return 2.0f * std::atan2(q.y, q.w) * kRadToDeg; }

/// A clip that holds one rotation of one object.
inline ClipPtr holdClip(std::string name, std::string path, float degrees, float length = 1, bool loop = true) {
  return AnimationClip::create({.name = std::move(name),
                                .length = length,
                                .loop = loop,
                                .curves = {{.path = std::move(path), .rotation = {{0, yaw(degrees)}}}}});
}

/// A clip that swings one object about Y from `from` to `to` degrees over `seconds`.
inline ClipPtr swingClip(std::string name, std::string path, float from, float to, float seconds) {
  return AnimationClip::create({.name = std::move(name),
                                .loop = false,
                                .curves = {{.path = std::move(path), .rotation = {{0, yaw(from)}, {seconds, yaw(to)}}}}});
}

/// The door of the house: "OpenDoor" swings the leaf 90 degrees open in one second
/// and back. States Closed (holds shut), Opening, Closing.
inline ControllerPtr doorController(float swingSeconds = 1.0f) {
  return AnimatorController::create({
      .name = "Door",
      .parameters = {{.name = "OpenDoor", .type = ParameterType::Bool}},
      .layers = {{
          .name = "Base",
          .defaultState = "Closed",
          .states = {{.name = "Closed", .clip = holdClip("DoorClosed", "Hinge/Leaf", 0)},
                     {.name = "Opening", .clip = swingClip("DoorOpen", "Hinge/Leaf", 0, 90, swingSeconds)},
                     {.name = "Closing", .clip = swingClip("DoorClose", "Hinge/Leaf", 90, 0, swingSeconds)}},
          .transitions = {{.from = "Closed", .to = "Opening",
                           .conditions = {{"OpenDoor", ConditionMode::If}}, .duration = 0},
                          {.from = "Opening", .to = "Closing",
                           .conditions = {{"OpenDoor", ConditionMode::IfNot}}, .duration = 0},
                          {.from = "Closing", .to = "Opening",
                           .conditions = {{"OpenDoor", ConditionMode::If}}, .duration = 0}},
      }},
  });
}

/// A door object: "Door" with "Hinge/Leaf" below it and the animator on the door.
inline GameObject& buildDoor(World& w, const ControllerPtr& controller, const std::string& name = "Door") {
  GameObject& door = w.createObject(name);
  GameObject& hinge = w.createObject("Hinge", &door.transform());
  w.createObject("Leaf", &hinge.transform());
  door.addComponent<Animator>(controller);
  return door;
}

/// A walk cycle: one second long, looping, the root walks `metresPerSecond` forward
/// (along -Z of the character) and turns `degreesPerSecond` to the left.
inline ClipPtr walkClip(float metresPerSecond, float degreesPerSecond = 0, float seconds = 1) {
  return AnimationClip::create({
      .name = "Walk",
      .length = seconds,
      .loop = true,
      .curves = {{.path = "Hips", .position = {{0, {0, 1, 0}}, {seconds / 2, {0, 1.05f, 0}}, {seconds, {0, 1, 0}}}}},
      .rootPosition = {{0, Vec3(0)}, {seconds, Vec3(0, 0, -metresPerSecond * seconds)}},
      .rootRotation = {{0, Quat(1, 0, 0, 0)}, {seconds, yaw(degreesPerSecond * seconds)}},
  });
}

/// A character: "Walker" with "Hips/Spine/Head" and "Hips/Spine/RightHand".
inline GameObject& buildWalker(World& w, const ControllerPtr& controller, AnimatorDesc desc = {}) {
  GameObject& root = w.createObject("Walker");
  GameObject& hips = w.createObject("Hips", &root.transform());
  GameObject& spine = w.createObject("Spine", &hips.transform());
  w.createObject("Head", &spine.transform());
  w.createObject("RightHand", &spine.transform());
  root.addComponent<Animator>(controller, std::move(desc));
  return root;
}

/// A world with the animation system, and a scene built by a function.
struct AnimWorld {
  AnimationSystem system;  // outlives the world, whose destruction still disables animators
  World world;
  AnimWorld() { system.attach(world); }
  void build(std::function<void(World&)> builder) {
    world.addScene("S", std::move(builder));
    world.loadSceneNow("S");
  }
  /// Frames of 0.02 s for `seconds`.
  void run(float seconds, float frame = 0.02f) {
    int frames = int(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) world.frame(frame);
  }
};

/// A door of doorController() in its own world: the fixture of the door's tests.
class DoorFixture {
 protected:
  /// @return false when the leaf is missing.
  bool buildDoorRig() {
    rig.build([&](World& w) { door = &buildDoor(w, doorController()); });
    animator = door->getComponent<Animator>();
    leaf = door->transform().find("Hinge/Leaf");
    return leaf != nullptr;
  }
  float leafAngle() const { return yawOf(leaf->localRotation()); }

  AnimWorld rig;
  GameObject* door = nullptr;
  Animator* animator = nullptr;
  engine::scene::Transform* leaf = nullptr;
};

}  // namespace tiptoe::test
