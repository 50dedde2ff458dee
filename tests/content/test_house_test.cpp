/*
 * Checks that the test house and the game scripts fit together, first in the parsed level file
 * alone and then in the running scene. The scene tests call load() and mostly let a frame or more
 * pass before they look at objects. They go from wiring (components, tags, layers and references
 * between scripts) to behaviour: doors that swing, a key met on foot, paths between floors and a
 * climb up the stairs. Heights and positions such as 2.88 are those of this house, so moving its
 * floors, doors or stairs means changing the numbers here too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "content/prefabs/player.h"
#include "engine/render/camera.h"
#include "game/player/first_person_controller.h"
#include "game/ui/sounds_control.h"
#include "game/ui/ui_control_script.h"
#include "game/world/door_open_script.h"
#include "game/world/lock_control.h"
#include "game/world/trigger_door.h"
#include "tests/content/house_fixture.h"

namespace {

using namespace engine;
using engine::scene::GameObject;
using tiptoe::test::HouseFixture;

TEST(TestHouseFile, ParsesWithTwoFloorsStairsAndBothKindsOfDoor) {
  content::LevelParse p = content::loadLevel(content::contentFolder(), "test_house");
  ASSERT_TRUE(p.level) << p.error;
  const content::LevelData& level = *p.level;
  ASSERT_EQ(level.stairs.size(), 1u);
  EXPECT_FLOAT_EQ(level.stairs[0].rise, 0.18f);
  // The flight lands exactly on the upper floor: a whole number of rises.
  EXPECT_NEAR(level.stairs[0].rise * float(level.stairs[0].steps), 2.88f, 1e-4f);
  int locked = 0, unlocked = 0, keys = 0, picks = 0;
  // The conditional picks one of the two counters and the increment applies to that one.
  for (const auto& d : level.doors) (d.locked ? locked : unlocked)++;
  for (const auto& i : level.items) {
    // Each comparison adds 1 for a match and 0 otherwise.
    keys += i.kind == "key";
    picks += i.kind == "pick";
  }
  EXPECT_GE(locked, 1);
  EXPECT_GE(unlocked, 1);
  EXPECT_EQ(keys, 1);
  EXPECT_GE(picks, 3);
  EXPECT_FALSE(level.taskText.empty());
}

TEST_F(HouseFixture, ThePlayerIsAssembledAsTheControllerExpects) {
  load();
  frame();
  GameObject* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name(), "Player");
  auto* fpc = player->getComponent<game::FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  auto* cc = player->getComponent<physics::CharacterController>();
  ASSERT_NE(cc, nullptr);
  EXPECT_FLOAT_EQ(cc->radius(), 0.3f);
  EXPECT_FLOAT_EQ(cc->height(), 1.8f);
  EXPECT_NE(player->getComponent<audio::AudioSource>(), nullptr);

  // The camera is the first child and holds only the hold point.
  GameObject& camera = player->transform().child(0)->gameObject();
  EXPECT_EQ(camera.tag(), "MainCamera");
  EXPECT_NE(camera.getComponent<render::Camera>(), nullptr);
  ASSERT_EQ(camera.transform().childCount(), 1);
  // Compares addresses: the controller must refer to the very object under the camera, not to
  // another one like it.
  EXPECT_EQ(fpc->holdPoint.get(), &camera.transform().child(0)->gameObject());
  // Brings the hold point into the camera's own space, where -Z is forward. The checks below then
  // mean more than 0.7 ahead and below the line of sight, whichever way the player faces at the
  // start.
  Vec3 hold = camera.transform().inverseTransformPoint(fpc->holdPoint->transform().position());
  EXPECT_LT(hold.z, -0.7f);
  EXPECT_LT(hold.y, 0.0f);

  // Has to stop the test on failure, because the next lines read through this reference.
  ASSERT_NE(fpc->m_Sounds.get(), nullptr);
  EXPECT_FALSE(fpc->m_Sounds->musicClip.empty());
  EXPECT_FALSE(fpc->m_Sounds->catchClip.empty());
  EXPECT_GE(fpc->m_FootstepSounds.size(), 4u);
  for (const audio::AudioClip* c : {&fpc->m_JumpSound, &fpc->m_LandSound, &fpc->throwSound, &fpc->doorSound,
                                    &fpc->unlockSound, &fpc->eatSound, &fpc->caughtSound})
    EXPECT_FALSE(c->empty());
  // The store had nothing: the level wrote the first-run settings, so it is neither
  // silent nor frozen.
  EXPECT_GT(fpc->m_MouseLook.XSensitivity, 0.0f);
  EXPECT_GT(fpc->m_EffectsSource->volume(), 0.0f);

  // Standing on the living room floor after a moment, feet at the start.
  seconds(1.0f);
  EXPECT_TRUE(cc->isGrounded());
  // The transform sits at the middle of the capsule, so half the height is taken off to get the
  // feet.
  EXPECT_NEAR(player->transform().position().y - content::kPlayerHeight / 2, 0.0f, 0.05f);
}

TEST_F(HouseFixture, EveryReferenceOfTheHudIsSet) {
  load();
  frame();
  GameObject& canvas = find("Canvas");
  auto* hud = canvas.getComponent<game::UIControlScript>();
  auto* scheme = canvas.getComponent<game::ChangeControlScript>();
  // Both pointers must be known to be set before the table below, whose functions read through
  // them.
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(scheme, nullptr);
  // Hidden widgets still exist; a reference reads empty only if nothing was given.
  const std::pair<const char*, std::function<bool()>> fields[] = {
      {"sensitivitySlider", [&] { return bool(hud->sensitivitySlider); }},
      {"volumeSlider", [&] { return bool(hud->volumeSlider); }},
      {"musicSlider", [&] { return bool(hud->musicSlider); }},
      {"staminaSlider", [&] { return bool(hud->staminaSlider); }},
      {"staminaBar", [&] { return bool(hud->staminaBar); }},
      {"throwGauge", [&] { return bool(hud->throwGauge); }},
      {"spawnTemplate", [&] { return bool(hud->spawnTemplate); }},
      {"spawnPoint", [&] { return bool(hud->spawnPoint); }},
      {"optionsWindow", [&] { return bool(hud->optionsWindow); }},
      {"tasksWindow", [&] { return bool(hud->tasksWindow); }},
      {"helpWindow", [&] { return bool(hud->helpWindow); }},
      {"startHint", [&] { return bool(hud->startHint); }},
      {"hudControl1", [&] { return bool(hud->hudControl1); }},
      {"hudControl2", [&] { return bool(hud->hudControl2); }},
      {"hudControl3", [&] { return bool(hud->hudControl3); }},
      {"gameOverWindow", [&] { return bool(hud->gameOverWindow); }},
      {"winWindow", [&] { return bool(hud->winWindow); }},
      {"itemIcon", [&] { return bool(hud->itemIcon); }},
      {"donutButton", [&] { return bool(hud->donutButton); }},
      {"keyIcon", [&] { return bool(hud->keyIcon); }},
      {"lockButton", [&] { return bool(hud->lockButton); }},
      {"hideButton", [&] { return bool(hud->hideButton); }},
      {"unhideButton", [&] { return bool(hud->unhideButton); }},
      {"doorButton", [&] { return bool(hud->doorButton); }},
      {"pickButton", [&] { return bool(hud->pickButton); }},
      {"dropButton", [&] { return bool(hud->dropButton); }},
      {"activateButton", [&] { return bool(hud->activateButton); }},
      {"deactivateButton", [&] { return bool(hud->deactivateButton); }},
      {"hudControl4", [&] { return bool(hud->hudControl4); }},
      {"hudControl5", [&] { return bool(hud->hudControl5); }},
      {"hudControl6", [&] { return bool(hud->hudControl6); }},
      {"hudControl7", [&] { return bool(hud->hudControl7); }},
      {"donutCountText", [&] { return bool(hud->donutCountText); }},
      {"changeControl", [&] { return bool(hud->changeControl); }},
      {"player", [&] { return bool(hud->player); }},
      {"joystickButton", [&] { return bool(scheme->joystickButton); }},
      {"swipeButton", [&] { return bool(scheme->swipeButton); }},
      {"swipeControls", [&] { return bool(scheme->swipeControls); }},
      {"joystickControls", [&] { return bool(scheme->joystickControls); }},
  };
  // Runs through the whole table even after a failure, so one run names each reference that is
  // empty.
  for (const auto& [name, isSet] : fields) EXPECT_TRUE(isSet()) << name;

  // The seven control groups are seven different objects, and the door and lock
  // buttons carry the buttons the player looks for.
  std::vector<GameObject*> groups;
  for (auto* ref : {&hud->hudControl1, &hud->hudControl2, &hud->hudControl3, &hud->hudControl4, &hud->hudControl5,
                    &hud->hudControl6, &hud->hudControl7}) {
    // Compares each group with those collected before it, which covers every pair once.
    for (GameObject* g : groups) EXPECT_NE(g, ref->get());
    groups.push_back(ref->get());
  }
  EXPECT_NE(hud->doorButton->getComponent<ui::Button>(), nullptr);
  EXPECT_NE(hud->lockButton->getComponent<ui::Button>(), nullptr);
  for (auto* b : {scheme->swipeButton.get(), scheme->joystickButton.get()}) EXPECT_GE(b->transform().childCount(), 2);

  // The copy of the spawn template (the crosshair) is in the scene.
  EXPECT_NE(world.find("Crosshair"), nullptr);
  // After the scheme switch only the swipe look area is up.
  seconds(2.4f);
  // Goes with controlType 0, which HouseFixture sets before loading. The field is static, so a
  // value from another test would otherwise carry over and could bring up the other scheme.
  EXPECT_TRUE(scheme->swipeControls->activeInHierarchy());
  EXPECT_FALSE(scheme->joystickControls->activeInHierarchy());
}

TEST_F(HouseFixture, DoorsSitOnTheirLayersSwingAndTheLockedOneWaitsForItsKey) {
  load();
  frame();
  std::vector<GameObject*> doors;
  world.findAllWithTag("Door", doors);
  ASSERT_EQ(doors.size(), 2u);
  for (GameObject* d : doors) {
    SCOPED_TRACE(d->name());
    EXPECT_EQ(d->layer(), world.layer("DoorMainLayer"));
    EXPECT_NE(d->getComponent<physics::BoxCollider>(), nullptr);
    auto* door = d->getComponent<game::DoorOpenScript>();
    ASSERT_NE(door, nullptr);
    auto* animator = d->getComponent<anim::Animator>();
    ASSERT_NE(animator, nullptr);
    // The door's controller must know both states by these exact names; a negative index means the
    // name was not found.
    EXPECT_GE(animator->controller().stateIndex(0, "Closed"), 0);
    EXPECT_GE(animator->controller().stateIndex(0, "Open"), 0);
    EXPECT_EQ(door->m_Anim.get(), animator);
    // The zone is looked up from the leaf towards its parents, and the next check goes the other
    // way: the zone must lead back to this same door and not to the other one.
    auto* zone = d->getComponentInParent<game::TriggerDoor>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->m_Door.get(), door);
  }

  GameObject& bedroom = find("BedroomDoor");
  // The two doors differ in two ways that belong together: the bedroom door can't open and carries
  // a Lock child, while the living room door can open and has none.
  EXPECT_FALSE(bedroom.getComponent<game::DoorOpenScript>()->canOpen);
  scene::Transform* lockT = bedroom.transform().find("Lock");
  ASSERT_NE(lockT, nullptr);
  GameObject& lock = lockT->gameObject();
  EXPECT_EQ(lock.tag(), "Lock");
  EXPECT_EQ(lock.layer(), world.layer("LockLayer"));
  ASSERT_NE(lock.getComponent<game::LockControl>(), nullptr);
  EXPECT_EQ(lock.getComponent<game::LockControl>()->m_Door.get(), bedroom.getComponent<game::DoorOpenScript>());
  ASSERT_NE(lock.getComponent<physics::Rigidbody>(), nullptr);
  // A kinematic body isn't moved by gravity or collisions, so the lock stays in place on its door.
  EXPECT_TRUE(lock.getComponent<physics::Rigidbody>()->isKinematic());

  GameObject& living = find("LivingRoomDoor");
  EXPECT_TRUE(living.getComponent<game::DoorOpenScript>()->canOpen);
  EXPECT_EQ(living.transform().find("Lock"), nullptr);

  // A ray across the living room doorway meets the closed leaf on the door layer, and
  // passes once the leaf has swung open: the collider goes where the picture goes.
  const uint32_t doorMask = world.layerMask({"DoorMainLayer"});
  // The ray starts here and runs 2 m along X, from 7.2 to 9.2, at a height of 1.2.
  const Vec3 from{7.2f, 1.2f, 9.1f};
  // Casts a new ray at each call, since the collider moves between calls. Only the door layer is
  // tested, and a hit counts only if it is the living room door itself.
  auto hitsDoor = [&] {
    auto hit = physics.raycast(from, kVecRight, 2.0f, doorMask);
    return hit && hit->object.get() == &living;
  };
  EXPECT_TRUE(hitsDoor());
  // The lock's door stays shut at level start too (no swing from the open pose).
  EXPECT_LT(angleDegrees(bedroom.transform().right(), {0, 0, 1}), 0.5f);
  // Each swing gets 1.2 seconds before the ray is cast again. A slower animation would need a
  // longer wait here and after CloseDoor().
  living.getComponent<game::DoorOpenScript>()->OpenDoor();
  seconds(1.2f);
  EXPECT_FALSE(hitsDoor());
  // Measured from +Z, the direction that the shut bedroom door's right axis was compared with
  // above. The open leaf ends up 100 degrees from it, within one degree.
  EXPECT_NEAR(angleDegrees(living.transform().right(), {0, 0, 1}), 100.0f, 1.0f);
  living.getComponent<game::DoorOpenScript>()->CloseDoor();
  seconds(1.2f);
  EXPECT_TRUE(hitsDoor());
}

// Records the trigger volumes its object walks into, as the player's own trigger
// handling sees them.
class TriggerLog : public scene::Behaviour {
 public:
  explicit TriggerLog(std::vector<std::string>& names) : m_names(names) {}
  // Adds one entry for each call, so a name that appears twice means the volume was entered twice.
  void onTriggerEnter(GameObject& other) override { m_names.push_back(other.name()); }
  std::vector<std::string>& m_names;
};

TEST_F(HouseFixture, ThePlayerMeetsTheKeyByWalkingOverIt) {
  std::vector<std::string> entered;  // before the world's objects go
  load();
  GameObject* player = world.findWithTag("Player");
  player->addComponent<TriggerLog>(entered);
  // Lets the player come to rest at the start before it is moved by hand.
  seconds(0.5f);
  GameObject& key = find("Key");
  ASSERT_NE(key.getComponent<physics::BoxCollider>(), nullptr);
  EXPECT_TRUE(key.getComponent<physics::BoxCollider>()->isTrigger());
  // Walk the capsule over the key rather than placing it there.
  auto* cc = player->getComponent<physics::CharacterController>();
  Vec3 feet = key.transform().position() + Vec3(1.2f, 0, 0);
  // Starts 1.2 m to the side of the key, with the feet 0.02 above its height so that the capsule
  // doesn't begin inside the floor.
  player->transform().setPosition(feet + Vec3(0, content::kPlayerHeight / 2 + 0.02f, 0));
  frame();
  // Shows that the starting place is outside the key's volume, so the entry counted at the end
  // comes from the walk.
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "Key"), 0);
  // 40 moves of 0.04 cover 1.6 m, from 1.2 m on one side of the key to about 0.4 m past it. The
  // small downward part of each move keeps the capsule on the floor.
  for (int i = 0; i < 40; ++i) {
    cc->move({-0.04f, -0.05f, 0});
    frame();
  }
  // Exactly one entry, although the capsule overlaps the volume for many frames in a row.
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "Key"), 1);
}

TEST_F(HouseFixture, TheUpperFloorCanBeReachedOnFootFromTheStart) {
  load();
  ASSERT_TRUE(nav.hasMesh());
  content::LevelParse p = content::loadLevel(content::contentFolder(), "test_house");
  ASSERT_TRUE(p.level);
  // The path's corners are written into this buffer, and cornerCount tells how many of its 64
  // places are in use.
  std::vector<Vec3> corners(64);
  const Vec3 upstairs{3.0f, 2.88f, 9.0f};       // the playroom
  const Vec3 bedroom{3.0f, 2.88f, 4.5f};        // behind the locked door
  // Nothing unlocks the bedroom in this test, so the second goal also shows that a locked door
  // doesn't cut the navigation mesh.
  for (Vec3 goal : {upstairs, bedroom}) {
    nav::NavPathResult path = nav.findPath(p.level->playerStart, goal, nav::kAllAreas, corners);
    // Anything but Complete stops the test here, before the last corner is read by its index.
    ASSERT_EQ(path.status, nav::NavPathStatus::Complete) << goal.x << " " << goal.z;
    // The path has to end on the upper floor. The tolerance of 0.15 leaves room for a mesh that
    // doesn't lie exactly on the floor's surface.
    EXPECT_NEAR(corners[size_t(path.cornerCount - 1)].y, 2.88f, 0.15f);
    // By the stairs, not through the ceiling: the path is much longer than the hop.
    EXPECT_GT(path.length, glm::length(goal - p.level->playerStart) + 4.0f);
  }
}

TEST_F(HouseFixture, ThePlayerWalksUpTheStairsToTheLanding) {
  load();
  GameObject* player = world.findWithTag("Player");
  // At the foot of the flight, facing up it (the stairs climb towards -Z).
  player->transform().setPositionAndRotation({13.3f, content::kPlayerHeight / 2 + 0.02f, 11.5f}, Quat(1, 0, 0, 0));
  seconds(0.3f);
  // The axis keeps its value from frame to frame while no movement key is held, so setting it once
  // walks the player until it is set back to 0.
  input.standard().setAxis("Vertical", 1.0f);
  seconds(2.5f);
  input.standard().setAxis("Vertical", 0.0f);
  // Time to come to a stop, so that the height and the grounded flag are read at rest and not in
  // mid-step.
  seconds(0.3f);
  const Vec3 p = player->transform().position();
  EXPECT_NEAR(p.y - content::kPlayerHeight / 2, 2.88f, 0.06f);
  // The walk began at z = 11.5, so the player has covered more than 5 m towards -Z. Together with
  // the height, this puts it beyond the flight and not merely on one of its steps.
  EXPECT_LT(p.z, 6.5f);
  EXPECT_TRUE(player->getComponent<physics::CharacterController>()->isGrounded());
}

}  // namespace
