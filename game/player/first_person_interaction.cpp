// What the player does with what lies under the centre of the screen: the pick, door
// and lock checks, carrying, the throw gauge and throwing, doors and locks.

#include <algorithm>
#include <array>

#include "engine/core/check.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/first_person_controller.h"
#include "game/ui/ui_control_script.h"
#include "game/world/door_open_script.h"
#include "game/world/lock_control.h"

namespace game {

namespace {

using engine::scene::setShown;

using engine::Quat;
using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::ObjectRef;
namespace physics = engine::physics;

/// Squared distance and rotation agreement below which a carried object sits still.
constexpr float kAtHoldPointDistance2 = 1e-10f;
// For unit rotations the dot is the cosine of half the angle between them, so 0.999999 lets the
// object rest once it is within about 0.16 degrees of the hold point's rotation.
constexpr float kAtHoldPointDot = 0.999999f;
/// Units per second a carried object closes on the hold point.
constexpr float kFollowSpeed = 3.0f;
/// Rate of the carried object's turn towards the hold point, per second of play.
constexpr float kFollowTurnRate = 1.5f;
/// A carried object knocked this far away is put back at once.
constexpr float kSnapBackDistance = 3.0f;

// The widget counterpart of the scene's setShown: it switches the widget's whole object, and a
// null widget is skipped, so callers can pass a reference's get() unchecked.
void setShown(engine::ui::Widget* widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}

}  // namespace

// --- the three aim checks -------------------------------------------------------------

void FirstPersonController::CheckAimTargets() {
  // The three checks look along the same ray: one walk of the physics world answers all
  // three, each as its own cast would (a layer mask of 0 hits nothing).
  std::array<std::optional<physics::RayHit>, 3> hits;
  // Without a physics world the hits stay empty, and the three handlers below still run, treating
  // it as nothing under the aim.
  if (auto* physicsWorld = world().service<physics::PhysicsWorld>()) {
    const std::array<physics::PhysicsWorld::RayQuery, 3> rays = {{{kPickReach, physics::kDefaultRaycastMask},
                                                                  {kDoorReach, m_doorMask},
                                                                  {kLockReach, m_lockMask}}};
    physicsWorld->raycastAll(m_AimRay.origin, m_AimRay.direction, rays, hits);
  }
  PickTargetFrom(hits[0]);
  DoorTargetFrom(hits[1]);
  // Each handler overwrites m_AimHit, so after a full check it holds the lock ray's result, not
  // the pick or door one.
  LockTargetFrom(hits[2]);
}

// The pick check on its own, with its own cast; it ends in the same handler as the combined check,
// so both give the same button state.
void FirstPersonController::CheckPickTarget() {
  auto* physicsWorld = world().service<physics::PhysicsWorld>();
  PickTargetFrom(physicsWorld ? physicsWorld->raycast(m_AimRay.origin, m_AimRay.direction, kPickReach)
                              : std::optional<physics::RayHit>());
}

void FirstPersonController::PickTargetFrom(const std::optional<physics::RayHit>& hit) {
  UIControlScript* hud = m_Hud.get();
  m_AimHit = hit;
  engine::ui::Button* pick = hud ? hud->pickButton.get() : nullptr;
  if (!m_AimHit) {
    // Only the button goes. The listener and m_AimedObject stay, so aiming at a pick-up object
    // again just shows the button.
    setShown(pick, false);
    return;
  }
  GameObject* target = m_AimHit->object.get();
  // Anything else under the aim leaves the button and the last pick-up object as they were.
  if (!target || !target->compareTag("Pick") || m_IsCarrying) return;
  // This reference outlives the aim: PickUp, FollowHoldPoint and Throw all work on it. The
  // m_IsCarrying test above keeps it from being replaced by another object while one is in hand.
  m_AimedObject = target;
  setShown(pick, true);
  // This runs on every check with a pick-up object in view, so the flag keeps PickUp from being
  // added again each time and then running several times on one click.
  if (!m_PickListenerSet && pick) {
    pick->onClick.addListener(*this, &FirstPersonController::PickUp);
    m_PickListenerSet = true;
  }
}

void FirstPersonController::CheckDoorTarget() {
  auto* physicsWorld = world().service<physics::PhysicsWorld>();
  // A door mask of 0 means no cast at all, which the handler takes as no door in reach.
  DoorTargetFrom(physicsWorld && m_doorMask
                     ? physicsWorld->raycast(m_AimRay.origin, m_AimRay.direction, kDoorReach, m_doorMask)
                     : std::optional<physics::RayHit>());
}

void FirstPersonController::DoorTargetFrom(const std::optional<physics::RayHit>& hit) {
  UIControlScript* hud = m_Hud.get();
  m_AimHit = hit;
  GameObject* target = m_AimHit ? m_AimHit->object.get() : nullptr;
  if (target && target->compareTag("Door")) {
    // Null when the tagged object has no DoorOpenScript; the button is then left alone and
    // ControlDoor has no door to move.
    m_AimedDoor = target->getComponent<DoorOpenScript>();
    // A locked door leaves the button as it was.
    if (m_AimedDoor && m_AimedDoor->canOpen && hud) setShown(hud->doorButton, true);
    if (!m_DoorListenerSet && m_DoorButton) {
      m_DoorButton->onClick.addListener(*this, &FirstPersonController::ControlDoor);
      m_DoorListenerSet = true;
    }
    return;
  }
  // Anything but a door, including no hit, forgets the door and takes the button away. The
  // listener and its flag must go together: with the flag left set, the next door would get a
  // button that does nothing.
  m_AimedDoor.reset();
  if (hud) setShown(hud->doorButton, false);
  if (m_DoorButton) m_DoorButton->onClick.removeAllListeners();
  m_DoorListenerSet = false;
}

void FirstPersonController::CheckLockTarget() {
  auto* physicsWorld = world().service<physics::PhysicsWorld>();
  LockTargetFrom(physicsWorld && m_lockMask
                     ? physicsWorld->raycast(m_AimRay.origin, m_AimRay.direction, kLockReach, m_lockMask)
                     : std::optional<physics::RayHit>());
}

void FirstPersonController::LockTargetFrom(const std::optional<physics::RayHit>& hit) {
  UIControlScript* hud = m_Hud.get();
  m_AimHit = hit;
  GameObject* target = m_AimHit ? m_AimHit->object.get() : nullptr;
  if (target && target->compareTag("Lock")) {
    // Without the key a lock changes nothing: neither the button nor m_AimedLock is touched. The
    // key comes from the "Key" trigger volume.
    if (!m_HasKey) return;
    m_AimedLock = target->getComponent<LockControl>();
    if (hud) setShown(hud->lockButton, true);
    if (!m_LockListenerSet && m_LockButton) {
      m_LockButton->onClick.addListener(*this, &FirstPersonController::OpenLock);
      m_LockListenerSet = true;
    }
    return;
  }
  // As with doors, the target, the button, the listener and its flag are cleared together, so that
  // the next lock registers OpenLock afresh.
  m_AimedLock.reset();
  if (hud) setShown(hud->lockButton, false);
  if (m_LockButton) m_LockButton->onClick.removeAllListeners();
  m_LockListenerSet = false;
}

// --- carrying ------------------------------------------------------------------------------

void FirstPersonController::PickUp() {
  GameObject* object = m_AimedObject.get();
  GameObject* hold = holdPoint.get();
  UIControlScript* hud = m_Hud.get();
  // No object is a normal case and returns quietly, while a missing hold point is a content error
  // and is checked. Both tests come before any state changes, so a refused pick-up leaves nothing
  // half done.
  if (!object || !ENGINE_CHECK(hold)) return;
  if (auto* body = object->getComponent<physics::Rigidbody>()) {
    // With gravity off and strong drag the body does not fall or drift away while FollowHoldPoint
    // moves it through its transform. The earlier values are not stored: Throw sets fixed ones of
    // its own.
    body->setAngularDrag(10);
    body->setDrag(10);
    body->setUseGravity(false);
    body->setMass(0);
  }
  m_IsCarrying = true;

  engine::scene::Transform& t = object->transform();
  t.setPosition(hold->transform().position());
  t.setLocalRotation(hold->transform().rotation());
  // The object becomes a sibling of the hold point, not its child. FollowHoldPoint depends on
  // this: it counts the two of them under the player's first child.
  t.setParent(hold->transform().parent(), true);

  // The button's job is done until the object is thrown. Clearing the flag with the listener lets
  // PickTargetFrom add PickUp again for the next object.
  m_PickListenerSet = false;
  if (hud && hud->pickButton) {
    hud->pickButton->onClick.removeAllListeners();
    setShown(hud->pickButton.get(), false);
  }
  if (hud) setShown(hud->dropButton.get(), true);
  setShown(m_ThrowGauge.get(), false);
}

void FirstPersonController::FollowHoldPoint() {
  // This test must come first, because the next one takes child 0.
  if (transform().childCount() == 0) return;
  // Only while the hold point's parent holds the hold point and one carried object.
  if (transform().child(0)->childCount() != 2) return;
  GameObject* object = m_AimedObject.get();
  GameObject* hold = holdPoint.get();
  if (!object || !hold) return;
  engine::scene::Transform& t = object->transform();
  const Vec3 target = hold->transform().position();
  const Quat targetRotation = hold->transform().rotation();
  const Vec3 offset = t.position() - target;
  // Already in place: leave the transform unwritten. Both distance and rotation must agree, so an
  // object at the right spot but still turned keeps moving.
  if (glm::dot(offset, offset) < kAtHoldPointDistance2 && glm::dot(t.rotation(), targetRotation) > kAtHoldPointDot)
    return;

  const float turn = std::min(1.0f, kFollowTurnRate * float(world().time()));
  // The step is capped by speed, not by a share of the distance: at 60 frames a second it is 3 /
  // 60 = 0.05 units a frame, and moveTowards does not overshoot the target.
  t.setPositionAndRotation(engine::moveTowards(t.position(), target, kFollowSpeed * world().deltaTime()),
                           glm::slerp(t.rotation(), targetRotation, turn));
  // Measured after this frame's step, so an object that is 3 units or more away even then jumps
  // straight to the hold point with its rotation.
  if (glm::length(t.position() - target) >= kSnapBackDistance) t.setPositionAndRotation(target, targetRotation);
}

// --- the throw gauge and the throw ---------------------------------------------------------

void FirstPersonController::DropButtonDown() {
  // A second press while the gauge is running must not start another sequence, as
  // m_ThrowChargeRoutine can hold only one for DropButtonUp to stop.
  if (isChargingThrow) return;
  m_ThrowChargeRoutine = startSequence(ChargeThrow());
  setShown(m_ThrowGauge.get(), true);
}

// One sweep of the gauge, up from 0 and back down; it then starts itself again, so the gauge
// swings for as long as the button is held. Without a gauge both loops are skipped and nothing
// restarts.
engine::scene::Sequence FirstPersonController::ChargeThrow() {
  engine::ui::Slider* gauge = m_ThrowGauge.get();
  isChargingThrow = true;
  if (gauge) gauge->setValue(0);
  bool goup = true;
  // One wait of a hundredth of the frame time: one step of 0.07 per frame.
  while (gauge && gauge->value() <= kThrowGaugeMax && goup) {
    co_await engine::scene::waitSeconds(world().deltaTime() * 0.01f);
    gauge->setValue(gauge->value() + kThrowGaugeStep);
    // The loop condition still holds at exactly the maximum, so this flag is what ends the rise
    // there; it also opens the falling loop.
    if (gauge->value() >= kThrowGaugeMax) goup = false;
  }
  while (gauge && gauge->value() >= 0 && !goup) {
    co_await engine::scene::waitSeconds(world().deltaTime() * 0.01f);
    gauge->setValue(gauge->value() - kThrowGaugeStep);
    if (gauge->value() <= 0) goup = true;
  }
  isChargingThrow = false;
  // The handle is replaced with each new sweep, so DropButtonUp stops the sweep now running rather
  // than one that has finished.
  if (gauge) m_ThrowChargeRoutine = startSequence(ChargeThrow());
}

void FirstPersonController::DropButtonUp() {
  // Stopped before the gauge is read, so that no further step or restart can follow. A stopped
  // sweep never reaches its own reset of isChargingThrow, hence the reset here.
  stopSequence(m_ThrowChargeRoutine);
  isChargingThrow = false;
  if (engine::ui::Slider* gauge = m_ThrowGauge.get()) {
    // The throw takes the gauge as it stands at release, rising or falling. Without a gauge,
    // throwPower keeps its previous value.
    throwPower = gauge->value();
    setShown(gauge, false);
  }
  Throw();
}

// Ends the carrying even if the object or its body has gone: the flag, sound and drop button are
// handled regardless, and only the physics steps need a body.
void FirstPersonController::Throw() {
  GameObject* object = m_AimedObject.get();
  auto* body = object ? object->getComponent<physics::Rigidbody>() : nullptr;
  if (body) {
    body->setUseGravity(true);
    body->setMass(1);
    body->setDrag(0.05f);
    body->setAngularDrag(0);
  }
  m_IsCarrying = false;
  playOnce(throwSound);
  // Detached before the impulse, so the object flies free instead of moving along with the player.
  if (object) object->transform().setParent(nullptr, true);
  if (body) {
    const GameObject* camera = m_Camera.get();
    const Vec3 f = camera ? camera->transform().forward() : transform().forward();
    // Sideways aim counts ten times and the vertical gets a fixed lift of 5. With a level forward
    // of (0, 0, -1) and a throwPower of 0.7 the impulse is (0, 3.5, -7). Looking straight up adds
    // only 1 to the lift.
    body->addForce(Vec3(10 * f.x, f.y + 5, 10 * f.z) * throwPower, physics::ForceMode::Impulse);
  }
  m_PickListenerSet = false;
  if (UIControlScript* hud = m_Hud.get()) setShown(hud->dropButton.get(), false);
}

// --- doors and locks -----------------------------------------------------------------------

void FirstPersonController::ControlDoor() {
  // The door's own isOpen picks the direction, so one button serves both. The sound below plays on
  // every press, even with no door.
  if (DoorOpenScript* door = m_AimedDoor.get()) {
    if (door->isOpen) door->CloseDoor();
    else door->OpenDoor();
  }
  playOnce(doorSound);
}

void FirstPersonController::OpenLock() {
  LockControl* lock = m_AimedLock.get();
  if (!lock) return;
  lock->OpenLock();
  world().trace().write("lock_open");
  playOnce(unlockSound);
  // On these levels opening the lock is the goal. WinGame then waits 5 seconds before the win
  // window on level 1, and 10 on levels 6 and 12.
  if (levelNumber == 1 || levelNumber == 6 || levelNumber == 12) WinGame();
}

}  // namespace game
