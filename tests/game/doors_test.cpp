// Doors, locks and the enemy's door zones, with the player's door and lock buttons.

#include "game/ui/settings_keys.h"
#include "game/world/door_open_script.h"
#include "game/world/lock_control.h"
#include "game/world/trigger_door.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

using engine::physics::Rigidbody;
using game::DoorOpenScript;
using game::LockControl;

// One bool and two states without transitions, so the tests read the bool and not which state is
// playing.
engine::anim::ControllerPtr doorController() {
  return engine::anim::AnimatorController::create({
      .name = "Door",
      .parameters = {{.name = "OpenDoor", .type = engine::anim::ParameterType::Bool}},
      .layers = {{.name = "Base", .states = {{.name = "Closed"}, {.name = "Open"}}}},
  });
}

/// A door leaf 1.8 ahead of the camera on the door layer.
DoorOpenScript& buildDoor(World& w, GameObject* parent, Vec3 at) {
  // The position is set in world space before any parent is attached. Tag and layer are both
  // given, matching the layer the fixture names for doors.
  GameObject& door = box(w, "Door", at, {1.0f, 2.0f, 0.1f}, "Door", kDoorLayer);
  if (parent) door.transform().setParent(&parent->transform(), true);
  door.addComponent<engine::anim::Animator>(doorController());
  return door.addComponent<DoorOpenScript>();
}

// A level with one locked door straight ahead of the player. The pointers are filled while the
// scene is being built, so they are null until loadLevel has run.
class LockedDoor : public GameFixture {
 protected:
  DoorOpenScript* door = nullptr;
  LockControl* lock = nullptr;
  GameObject* lockObject = nullptr;

  void loadLevel(const std::string& level) {
    load({.scene = level, .extra = [this](World& w) {
      door = &buildDoor(w, nullptr, {0, 1.0f, -1.8f});
      // This is what makes the door locked: its button is withheld until the lock sets canOpen.
      door->canOpen = false;
      // The lock hangs on the near face of the door, in the aim.
      lockObject = &box(w, "Lock", {0, 1.62f, -1.6f}, {0.2f, 0.2f, 0.2f}, "Lock", kLockLayer);
      lockObject->transform().setParent(&door->transform(), true);
      // Kinematic, so gravity leaves the lock hanging on the door. Opening it clears the flag and
      // the parent, and the lock is then free to fall.
      lockObject->addComponent<Rigidbody>(engine::physics::RigidbodyDesc{.isKinematic = true});
      lock = &lockObject->addComponent<LockControl>();
    }});
    // The player starts slightly above the floor; the aim checks need it standing, and settle adds
    // one more frame after landing.
    settle();
  }
  engine::ui::Button& doorButton() { return *hud->doorButton->getComponent<engine::ui::Button>(); }
  engine::ui::Button& lockButton() { return *hud->lockButton->getComponent<engine::ui::Button>(); }
};

TEST_F(LockedDoor, NoDoorButtonUntilTheLockIsOpenedWithTheKey) {
  loadLevel("3");
  EXPECT_EQ(player->m_AimedDoor.get(), door);
  EXPECT_FALSE(shown(hud->doorButton)) << "a locked door leaves the button hidden";
  EXPECT_FALSE(shown(hud->lockButton)) << "no key, no lock button";
  // The lock is in the aim all along, but without the key it is not even remembered as aimed at.
  EXPECT_EQ(player->m_AimedLock.get(), nullptr);

  player->m_HasKey = true;
  // The aim is looked at again during a frame, so a change to the key shows in the HUD only after
  // one.
  frame();
  EXPECT_TRUE(shown(hud->lockButton));
  EXPECT_EQ(player->m_AimedLock.get(), lock);
  EXPECT_FALSE(shown(hud->doorButton));

  ASSERT_TRUE(lockButton().click());
  EXPECT_TRUE(door->canOpen);
  EXPECT_EQ(lockObject->tag(), "Untagged");
  EXPECT_EQ(lockObject->transform().parent(), nullptr);
  EXPECT_FALSE(lockObject->getComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(player->levelWon) << "level 3 is not won by a lock";

  frame();
  EXPECT_TRUE(shown(hud->doorButton)) << "the door button is offered on the next frame";
  EXPECT_FALSE(shown(hud->lockButton)) << "the untagged lock no longer counts";
  EXPECT_TRUE(player->m_HasKey) << "the key is not used up";

  // A reference that turns false once the object is destroyed; the raw lockObject pointer would
  // dangle by then. With the frame above, 4.82 s have passed when it is tested.
  engine::scene::ObjectRef lockRef = *lockObject;
  seconds(4.8f);
  EXPECT_FALSE(lockRef) << "the lock is gone 4.7 s after opening";
}

TEST_F(LockedDoor, DoorButtonTogglesTheDoorAndItsAnimatorBool) {
  loadLevel("3");
  door->canOpen = true;
  frame();
  ASSERT_TRUE(shown(hud->doorButton));
  // Exactly one listener matters because the click toggles: with two, a single click would open
  // the door and close it again.
  EXPECT_EQ(doorButton().onClick.listenerCount(), 1);
  auto* animator = door->gameObject().getComponent<engine::anim::Animator>();
  ASSERT_TRUE(doorButton().click());
  EXPECT_TRUE(door->isOpen);
  EXPECT_TRUE(animator->getBool("OpenDoor"));
  // Taken after the opening click, so the difference of one below belongs to the closing click
  // alone.
  const uint64_t startsBefore = effects->startCount();
  ASSERT_TRUE(doorButton().click());
  EXPECT_FALSE(door->isOpen);
  EXPECT_FALSE(animator->getBool("OpenDoor"));
  EXPECT_EQ(effects->startCount(), startsBefore + 1) << "the door sound, once";
  EXPECT_EQ(effects->lastStarted(), player->doorSound);

  // Looking away hides the button and drops its listeners.
  input.standard().setAxis("Horizontal1", 1.0f);
  // Preference and static are both set because the level is already loaded and the static was
  // filled at its start. Under scheme 1 the turn comes from the standard axis set above.
  prefs.setInt(game::SettingsKeys::kControlType, 1);
  game::ChangeControlScript::controlType = 1;
  // High enough that two frames at full axis swing the aim off the door.
  player->m_MouseLook.XSensitivity = 90;
  frame();
  frame();
  EXPECT_FALSE(shown(hud->doorButton));
  EXPECT_EQ(doorButton().onClick.listenerCount(), 0);
  EXPECT_EQ(player->m_AimedDoor.get(), nullptr);
}

// One level and its outcome. The delay is in seconds from opening the lock to the win window, and
// is not used where wins is false.
struct LockWinCase {
  const char* level;
  bool wins;
  float windowDelay;
};

class LockWin : public LockedDoor, public ::testing::WithParamInterface<LockWinCase> {};

TEST_P(LockWin, OpeningTheLockWinsOnLevelsOneSixAndTwelve) {
  const LockWinCase c = GetParam();
  // Four completed levels test both sides of the maximum: winning level 1 leaves 4, winning level
  // 6 raises it to 6, and level 7, which a lock does not win, leaves 4.
  prefs.setInt(game::SettingsKeys::kCompletedLevels, 4);
  loadLevel(c.level);
  player->m_HasKey = true;
  frame();
  ASSERT_TRUE(lockButton().click());
  const int level = std::stoi(c.level);
  EXPECT_EQ(player->levelWon, c.wins);
  EXPECT_EQ(prefs.getInt(game::SettingsKeys::kCompletedLevels), c.wins ? std::max(4, level) : 4);
  EXPECT_EQ(traced("\"event\":\"win\""), c.wins);
  if (!c.wins) return;
  // Brackets the delay from both sides: for 5 s the window is still hidden at 4.9 and shown at
  // 5.1.
  seconds(c.windowDelay - 0.1f);
  EXPECT_FALSE(shown(hud->winWindow));
  seconds(0.2f);
  EXPECT_TRUE(shown(hud->winWindow));
  EXPECT_TRUE(traced("{\"name\":\"win\",\"shown\":true}") || traced("\"name\":\"win\",\"shown\":true"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LockWin,
                         ::testing::Values(LockWinCase{"1", true, 5.0f}, LockWinCase{"6", true, 10.0f},
                                           LockWinCase{"12", true, 10.0f}, LockWinCase{"7", false, 0}));

/// A door zone with the door inside it, an enemy and the player outside.
class DoorZone : public GameFixture {
 protected:
  DoorOpenScript* door = nullptr;
  GameObject* enemy = nullptr;

  // The zone reaches from -1.5 to 1.5 in x and from -7.5 to -4.5 in z. The enemy waits at x = 10
  // and the player at z = 0, so both begin outside.
  void loadZone() {
    load({.extra = [this](World& w) {
      GameObject& zone = w.createObject("DoorZone");
      zone.transform().setPosition({0, 1, -6});
      zone.addComponent<engine::physics::BoxCollider>(
          engine::physics::BoxColliderDesc{.size = {3, 2, 3}, .isTrigger = true});
      zone.addComponent<game::TriggerDoor>();
      door = &buildDoor(w, &zone, {0, 1, -6});
      enemy = &box(w, "Baby", {10, 1, -6}, {0.5f, 1, 0.5f}, "Enemy");
      // A kinematic body is not moved by gravity or pushes, so the enemy is exactly where the test
      // puts it.
      enemy->addComponent<Rigidbody>(engine::physics::RigidbodyDesc{.isKinematic = true});
    }});
    settle();
  }
};

TEST_F(DoorZone, EnemyEnteringOpensLeavingClosesThePlayerIsIgnored) {
  loadZone();
  door->canOpen = false;  // the zone opens locked doors too
  // Inside the zone but beside and in front of the leaf, so the two boxes do not overlap. The
  // frames after it give physics time to report the entry.
  enemy->transform().setPosition({1, 1, -5.5f});
  frames(3);
  EXPECT_TRUE(door->isOpen);
  enemy->transform().setPosition({10, 1, -6});
  frames(3);
  EXPECT_FALSE(door->isOpen);

  // The player walks into the zone: nothing.
  playerObject->transform().setPosition({0, 1, -5.0f});
  frames(5);
  EXPECT_FALSE(door->isOpen);
  // Opened by a direct call while canOpen is still false, and with the player standing in the
  // zone, so that the move below is a real exit with an open door to close.
  door->OpenDoor();
  playerObject->transform().setPosition({0, 1, 4});
  frames(5);
  EXPECT_TRUE(door->isOpen) << "the player leaving does not close it";

  // A door the player opened is closed when the enemy has passed.
  enemy->transform().setPosition({1, 1, -5.5f});
  frames(3);
  enemy->transform().setPosition({10, 1, -6});
  frames(3);
  EXPECT_FALSE(door->isOpen);
}

}  // namespace
}  // namespace tiptoe::test
