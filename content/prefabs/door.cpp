/*
 * Assembles a door as a chain of parented objects, so that turning the leaf carries its handles
 * and lock along. The zone stands mid-doorway, the hinge shifts back to the edge, and the leaf's
 * origin lies on that edge, which makes a plain rotation swing it like a real door. The swing
 * itself is built as two clips in a small state machine driven by one bool. Locked doors differ in
 * a cleared flag and an extra body on the leaf.
 */
#include "content/prefabs/door.h"

#include "content/level_builder.h"
#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/world/door_open_script.h"
#include "game/world/lock_control.h"
#include "game/world/trigger_door.h"

namespace content {
namespace {

using namespace engine;
using namespace engine::anim;
using engine::scene::GameObject;
using engine::scene::World;

Quat yawRotation(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

// The middle key lies 62% of the way at half time: 0 to 100 degrees over 0.8 s passes 62 at 0.4 s,
// and the closing swing passes 38.
ClipPtr swing(std::string name, float from, float to, float seconds) {
  return AnimationClip::create({.name = std::move(name),
                                .length = seconds,
                                .loop = false,
                                .curves = {{.path = "",
                                            .rotation = {{0, yawRotation(from)},
                                                         {seconds * 0.5f, yawRotation(from + (to - from) * 0.62f)},
                                                         {seconds, yawRotation(to)}}}}});
}

void addRenderer(GameObject& o, std::shared_ptr<render::Mesh> mesh, std::shared_ptr<render::Material> material) {
  o.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = std::move(mesh), .material = std::move(material)});
}

}  // namespace

// Each clip begins at the angle where the other ends, so switching at exit time 1 needs no blend.
// With a 0.8 s swing, a change at 0.3 s waits another 0.5 s. Angle and duration are baked into the
// clips, so doors get a controller each.
ControllerPtr doorController(float openAngle, float swingSeconds) {
  // The leaf eases out of its frame faster than it settles (the middle key sits past
  // half way), which reads as a push rather than a machine.
  return AnimatorController::create({
      .name = "Door",
      .parameters = {{.name = "OpenDoor", .type = ParameterType::Bool}},
      .layers = {{
          .name = "Base",
          .defaultState = "Closed",
          .states = {{.name = "Closed", .clip = swing("DoorClose", openAngle, 0, swingSeconds)},
                     {.name = "Open", .clip = swing("DoorOpen", 0, openAngle, swingSeconds)}},
          .transitions = {{.from = "Closed", .to = "Open", .conditions = {{"OpenDoor", ConditionMode::If}},
                           .duration = 0, .exitTime = 1},
                          {.from = "Open", .to = "Closed", .conditions = {{"OpenDoor", ConditionMode::IfNot}},
                           .duration = 0, .exitTime = 1}},
      }},
  });
}

GameObject& buildDoor(World& world, Palette& palette, const DoorDesc& d) {
  const Quat rotation = yawRotation(d.yaw);
  const Vec3 along = rotation * kVecRight;

  // The zone: centred in the doorway, reaching well into the rooms on both sides so
  // the enemy's door opens before it arrives.
  GameObject& zone = world.createObject("DoorZone_" + d.name);
  zone.setLayer(physics::kIgnoreRaycastLayer);
  // The origin is on the floor, half a width along the closed leaf: at yaw 90 and width 0.9 that
  // is 0.45 m towards -Z from the hinge.
  zone.transform().setPositionAndRotation(d.hinge + along * (d.width * 0.5f), rotation);
  zone.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{
      .center = {0, d.height * 0.5f, 0}, .size = {d.width + 0.8f, d.height, 2.6f}, .isTrigger = true});
  zone.addComponent<game::TriggerDoor>();

  GameObject& hinge = world.createObject("Hinge", &zone.transform());
  // Undoes the half-width shift, putting this origin back at d.hinge.
  hinge.transform().setLocalPosition({-d.width * 0.5f, 0, 0});

  GameObject& leaf = world.createObject(d.name, &hinge.transform());
  leaf.setTag("Door");
  leaf.setLayer(kDoorLayer);
  const Vec3 leafSize{d.width, d.height, d.thickness};
  // Collider and mesh share this offset, so what is hit matches what is seen at every angle.
  const Vec3 leafCenter{d.width * 0.5f, d.height * 0.5f, 0};
  leaf.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.center = leafCenter, .size = leafSize, .walkable = false});
  addRenderer(leaf, palette.offsetBox(leafSize, leafCenter), palette.material(d.material));
  auto& animator = leaf.addComponent<Animator>(doorController(d.openAngle, d.swingSeconds));
  // Being at the clip's end also meets the exit time, so the first opening need not wait out a
  // swing.
  animator.play("Closed", 0, 1.0f);  // start shut, not at the top of the closing swing
  auto& door = leaf.addComponent<game::DoorOpenScript>();
  door.canOpen = !d.locked;

  // Handles on both faces, near the free edge.
  for (float side : {-1.0f, 1.0f}) {
    GameObject& handle = world.createObject("Handle", &leaf.transform());
    handle.transform().setLocalPosition({d.width - 0.09f, 1.0f, side * (d.thickness * 0.5f + 0.03f)});
    addRenderer(handle, palette.box({0.12f, 0.03f, 0.04f}), palette.material("metal"));
  }

  if (d.locked) {
    // On the face the leaf swings away from, above the handle, clear of the leaf's
    // own box so the freed lock drops without a shove.
    const float face = d.openAngle >= 0 ? 1.0f : -1.0f;
    const Vec3 lockSize{0.09f, 0.13f, 0.06f};
    GameObject& lock = world.createObject("Lock", &leaf.transform());
    lock.setTag("Lock");
    lock.setLayer(kLockLayer);
    // At thickness 0.05 the centre is at 0.06 and the lock's back at 0.03, leaving 5 mm to the
    // leaf's face at 0.025.
    lock.transform().setLocalPosition({d.width - 0.12f, 1.22f, face * (d.thickness * 0.5f + lockSize.z * 0.5f + 0.005f)});
    lock.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = lockSize, .walkable = false});
    lock.addComponent<physics::Rigidbody>(physics::RigidbodyDesc{.mass = 0.4f, .isKinematic = true});
    addRenderer(lock, palette.box(lockSize), palette.material("brass"));
    GameObject& shackle = world.createObject("Shackle", &lock.transform());
    // Its lower edge meets the top of the lock, and as a child it falls with it.
    shackle.transform().setLocalPosition({0, lockSize.y * 0.5f + 0.03f, 0});
    addRenderer(shackle, palette.box({0.06f, 0.06f, 0.015f}), palette.material("metal"));
    lock.addComponent<game::LockControl>();
  }
  return zone;
}

}  // namespace content
