// Trigger volumes of the player: items, zones, food, "Home", and the ends of a level
// they lead to.

#include "game/ui/settings_keys.h"
#include "game/world/lock_control.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using game::FirstPersonController;

/// A trigger volume standing on the floor, 2 m tall, named (and tagged) as given.
GameObject& volume(World& w, const std::string& name, Vec3 at, std::string tag = "Untagged") {
  GameObject& o = w.createObject(name);
  o.setTag(std::move(tag));
  o.setLayer(engine::physics::kIgnoreRaycastLayer);
  o.transform().setPosition(at);
  // The box is centred 1 above the object's position, so it reaches from the floor to 2 m, and
  // 0.75 to each side. Volumes at x = 10 and x = 20 are therefore well apart.
  o.addComponent<engine::physics::BoxCollider>(
      engine::physics::BoxColliderDesc{.center = {0, 1, 0}, .size = {1.5f, 2, 1.5f}, .isTrigger = true});
  return o;
}

/// The player on an open floor; volumes far apart on the x axis, entered and left by
/// moving the player onto them and back to the start.
class Triggers : public GameFixture {
 protected:
  // These point at objects the world owns, and they are set anew by each loadLevel(). They serve
  // only while that level is loaded.
  GameObject* activationTarget = nullptr;
  GameObject* deactivationTarget = nullptr;
  GameObject* endScene = nullptr;

  // The level string becomes the scene name, from which the game takes the level number. The
  // targets and the eat sound are set before the test's own extra hook runs, so that hook can rely
  // on them.
  void loadLevel(const std::string& level, std::function<void(World&)> extra = {}) {
    load({.scene = level,
          .extra =
              [this, extra](World& w) {
                activationTarget = &w.createObject("Lamp");
                deactivationTarget = &w.createObject("Alarm");
                endScene = &w.createObject("EndScene");
                // The end scene is hidden here by the fixture, whereas the lamp is left active so
                // that a test can see the game hide it at start.
                endScene->setActive(false);
                player->activationTarget = activationTarget;
                player->deactivationTarget = deactivationTarget;
                player->endSceneObject = endScene;
                player->eatSound = testClip("eat");
                // An empty std::function must not be called, as that throws; tests without extra
                // objects leave it empty.
                if (extra) extra(w);
              }});
    settle();
  }
  /// Puts the player's feet on the volume's floor spot and runs a frame.
  void enter(const GameObject& v) {
    // Only x and z come from the volume. The height 0.92 is where the player's centre is when it
    // stands on the floor. The one frame lets the trigger notice the new position.
    const Vec3 at = v.transform().position();
    playerObject->transform().setPosition({at.x, 0.92f, at.z});
    frame();
  }
  void leave() {
    playerObject->transform().setPosition({0, 0.92f, 0});
    frame();
  }
  GameObject* named(const char* name) { return world.find(name); }
};

TEST_F(Triggers, WalkingIntoTheKeyLightsTheIconAtOnceAndTheKeyGoesAfterAShortWhile) {
  GameObject* key = nullptr;
  loadLevel("1", [&](World& w) {
    key = &volume(w, "Key", {0, 0, -3});
    // The lock stands far off at x = 30, out of the way of the walk to the key at z = -3. The
    // player is placed in front of it twice, once without and once with the key.
    box(w, "Lock", {30, 1.62f, -1.6f}, {0.2f, 0.2f, 0.2f}, "Lock", kLockLayer).addComponent<game::LockControl>();
  });
  // The key is destroyed during the test, so its life is followed through a reference that turns
  // false and not through the raw pointer.
  engine::scene::ObjectRef keyRef = *key;
  // In front of the lock without the key: no lock button.
  playerObject->transform().setPosition({30, 0.92f, 0});
  frames(2);
  EXPECT_FALSE(shown(hud->lockButton));
  leave();

  input.standard().setAxis("Vertical", 1.0f);  // walk forward (-Z) into the key
  // Stops in the frame the key is met, so the time until it goes is counted from there. The limit
  // of 50 frames ends the walk if the key is missed.
  for (int i = 0; i < 50 && !player->m_HasKey; ++i) frame();
  input.standard().setAxis("Vertical", 0.0f);
  ASSERT_TRUE(player->m_HasKey);
  EXPECT_TRUE(shown(hud->keyIcon));
  EXPECT_FALSE(shown(hud->itemIcon));
  EXPECT_TRUE(traced(R"("event":"item","name":"Key")"));
  // 0.26 s is still inside the 0.3 s the key remains; the next 0.06 s make 0.32 and pass it.
  seconds(0.26f);
  EXPECT_TRUE(keyRef) << "the key is still there for a moment";
  seconds(0.06f);
  EXPECT_FALSE(keyRef) << "gone 0.3 s after it was met";

  playerObject->transform().setPosition({30, 0.92f, 0});
  frames(2);
  EXPECT_TRUE(shown(hud->lockButton)) << "with the key the lock can be opened";
}

// A trigger's object name paired with a pointer to the player's flag it must set, so one test body
// covers the three items.
struct ItemCase {
  const char* name;
  bool FirstPersonController::*flag;
};

class Items : public Triggers, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(Items, CollectingSetsItsFlagLightsTheSharedIconAndTheItemGoesAfterFourTenths) {
  const ItemCase c = GetParam();
  GameObject* item = nullptr;
  loadLevel("5", [&](World& w) { item = &volume(w, c.name, {10, 0, 0}); });
  engine::scene::ObjectRef ref = *item;
  EXPECT_FALSE(player->*c.flag);
  enter(*item);
  EXPECT_TRUE(player->*c.flag);
  EXPECT_TRUE(shown(hud->itemIcon));
  EXPECT_FALSE(shown(hud->keyIcon));
  EXPECT_TRUE(traced(std::string(R"("event":"item","name":")") + c.name + "\""));
  // 0.36 s is short of the 0.4 s the item remains, and 0.06 s more makes 0.42. The flag and the
  // icon must outlast the object.
  seconds(0.36f);
  EXPECT_TRUE(ref);
  seconds(0.06f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(player->*c.flag) << "flags are never cleared";
  EXPECT_TRUE(shown(hud->itemIcon));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Items,
                         ::testing::Values(ItemCase{"ItemForActivate", &FirstPersonController::m_HasActivationItem},
                                           ItemCase{"ItemForDisactivate", &FirstPersonController::m_HasDeactivationItem},
                                           ItemCase{"Loot", &FirstPersonController::m_HasLoot}));

TEST_F(Triggers, TheThreeItemsShareOneIcon) {
  GameObject *first = nullptr, *loot = nullptr;
  loadLevel("7", [&](World& w) {
    first = &volume(w, "ItemForActivate", {10, 0, 0});
    loot = &volume(w, "Loot", {20, 0, 0});
  });
  // A copy taken before the first item, compared at the end to show that the HUD still refers to
  // the same icon object.
  const engine::scene::ObjectRef icon = hud->itemIcon;
  enter(*first);
  ASSERT_TRUE(shown(icon));
  enter(*loot);
  EXPECT_TRUE(shown(icon));
  EXPECT_TRUE(player->m_HasActivationItem && player->m_HasLoot);
  EXPECT_EQ(icon.get(), hud->itemIcon.get()) << "no second icon";
}

TEST_F(Triggers, ActivationZoneOffersTheButtonOnlyWhenEnteredWithTheItem) {
  GameObject *zone = nullptr, *item = nullptr;
  loadLevel("5", [&](World& w) {
    zone = &volume(w, "ActivateObj", {10, 0, 0});
    // The item covers z from -0.25 to 1.25 and the zone from -0.75 to 0.75, so the player can
    // stand in the zone at z = -0.6 without touching the item.
    item = &volume(w, "ItemForActivate", {10, 0, 0.5f});  // overlaps the zone
  });
  playerObject->transform().setPosition({10, 0.92f, -0.6f});  // in the zone, not on the item
  frame();
  EXPECT_FALSE(shown(hud->activateButton)) << "no item yet";
  // Moves the player to z = 0.5, which is still inside the zone. No new entry happens, and the
  // button is offered only on entry.
  enter(*item);
  ASSERT_TRUE(player->m_HasActivationItem);
  EXPECT_FALSE(shown(hud->activateButton)) << "collected inside the zone: it must be entered again";
  leave();
  enter(*zone);
  EXPECT_TRUE(shown(hud->activateButton));
  leave();
  EXPECT_FALSE(shown(hud->activateButton)) << "leaving the zone takes the button away";
}

// The win comes 10 s after activating. The window follows 5 s later on levels 5 and 11, but 10 s
// later on level 6.
struct ActivationCase {
  const char* level;
  float windowAt;  ///< seconds from activating to the win window
};

class Activation : public Triggers, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, ShowsTheTargetWinsTenSecondsLaterAndIsNotOfferedAgain) {
  const ActivationCase c = GetParam();
  GameObject *zone = nullptr, *item = nullptr;
  loadLevel(c.level, [&](World& w) {
    zone = &volume(w, "ActivateObj", {10, 0, 0});
    item = &volume(w, "ItemForActivate", {20, 0, 0});
  });
  EXPECT_FALSE(activationTarget->activeSelf()) << "hidden at start";
  enter(*item);
  enter(*zone);
  ASSERT_TRUE(shown(hud->activateButton));
  player->ActivateObject();
  EXPECT_TRUE(player->m_ObjectActivated);
  EXPECT_FALSE(shown(hud->activateButton));
  EXPECT_TRUE(activationTarget->activeSelf());
  // Leaving and entering again gives the zone a fresh entry with the item still held, so only the
  // activation already done can keep the button away.
  leave();
  enter(*zone);
  EXPECT_FALSE(shown(hud->activateButton)) << "done once: not offered again";

  // The win is due at 10 s: not yet at 9.9, done at 10.1. The two frames spent on leaving and
  // entering come on top.
  seconds(9.9f);
  EXPECT_FALSE(player->levelWon);
  EXPECT_TRUE(activationTarget->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(player->levelWon);
  EXPECT_FALSE(activationTarget->activeSelf()) << "hidden again once the level is won";
  EXPECT_EQ(prefs.getInt(keys::kCompletedLevels), std::stoi(c.level));
  // 10.1 s have passed, so this brings the total to 0.1 s before the window. For windowAt = 15 it
  // waits 4.8 s and reaches 14.9; the 0.2 s after it reach 15.1.
  seconds(c.windowAt - 10.2f);
  EXPECT_FALSE(shown(hud->winWindow));
  seconds(0.2f);
  EXPECT_TRUE(shown(hud->winWindow));
}

INSTANTIATE_TEST_SUITE_P(Levels, Activation,
                         ::testing::Values(ActivationCase{"5", 15.0f}, ActivationCase{"11", 15.0f},
                                           ActivationCase{"6", 20.0f}));

TEST_F(Triggers, CaughtWhileTheActivationRunsTheLevelIsNotWon) {
  loadLevel("5");
  // Called directly, without zone or item, since only the countdown it starts matters here.
  player->ActivateObject();
  seconds(3.0f);
  player->GameOver();
  // 15 s after activating, both the win and its window would have been due. The target must be
  // hidden again even though the level was lost.
  seconds(12.0f);
  EXPECT_FALSE(player->levelWon);
  EXPECT_EQ(prefs.getInt(keys::kCompletedLevels), 0);
  EXPECT_TRUE(shown(hud->gameOverWindow));
  EXPECT_FALSE(shown(hud->winWindow));
  EXPECT_FALSE(activationTarget->activeSelf());
}

// At most one of the two flags is set. With both false the target is switched off but the level
// goes on.
struct DeactivationCase {
  const char* level;
  bool winsAtOnce;
  bool endScene;
};

class Deactivation : public Triggers, public ::testing::WithParamInterface<DeactivationCase> {};

TEST_P(Deactivation, HidesTheTargetAndEndsTheLevelByItsNumber) {
  const DeactivationCase c = GetParam();
  GameObject *zone = nullptr, *item = nullptr;
  loadLevel(c.level, [&](World& w) {
    zone = &volume(w, "DisActivateObj", {10, 0, 0});
    item = &volume(w, "ItemForDisactivate", {20, 0, 0});
  });
  enter(*zone);
  EXPECT_FALSE(shown(hud->deactivateButton)) << "no item yet";
  // The item lies 10 units from the zone, so fetching it takes the player out, and the next step
  // is a true entry.
  enter(*item);
  enter(*zone);
  ASSERT_TRUE(shown(hud->deactivateButton));
  player->DisActivateObject();
  EXPECT_FALSE(deactivationTarget->activeSelf());
  EXPECT_TRUE(player->m_ObjectDeactivated);
  EXPECT_FALSE(shown(hud->deactivateButton));
  EXPECT_EQ(player->levelWon, c.winsAtOnce);
  EXPECT_EQ(endScene->activeSelf(), c.endScene);
  // The first six control groups go away only when the end scene plays; in the other cases they
  // must all still be shown.
  for (const auto* group : {&hud->hudControl1, &hud->hudControl2, &hud->hudControl3, &hud->hudControl4,
                            &hud->hudControl5, &hud->hudControl6})
    EXPECT_EQ(shown(*group), !c.endScene) << (*group)->name();
  EXPECT_TRUE(shown(hud->hudControl7)) << "the menu buttons stay through the end scene";
  leave();
  enter(*zone);
  EXPECT_FALSE(shown(hud->deactivateButton));

  seconds(9.9f);
  EXPECT_EQ(player->levelWon, c.winsAtOnce);
  // 10.1 s after deactivating, the end scene has led to a win. A level won at once stays won, and
  // level 5 stays open.
  seconds(0.2f);
  EXPECT_EQ(player->levelWon, c.winsAtOnce || c.endScene) << "the end scene wins after 10 s";
  // The window comes 5 s after the win, so about 15.1 s in all is enough even for the level won
  // through the end scene.
  seconds(5.0f);
  EXPECT_EQ(shown(hud->winWindow), c.winsAtOnce || c.endScene);
}

// Levels 2, 3 and 13 win at once, 15 plays the end scene first, and 5 does neither.
INSTANTIATE_TEST_SUITE_P(Levels, Deactivation,
                         ::testing::Values(DeactivationCase{"2", true, false}, DeactivationCase{"3", true, false},
                                           DeactivationCase{"13", true, false}, DeactivationCase{"15", false, true},
                                           DeactivationCase{"5", false, false}));

struct HomeCase {
  const char* level;
  bool wins;
};

class Home : public Triggers, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(Home, BringingTheLootHomeWinsOnTheLootLevels) {
  const HomeCase c = GetParam();
  GameObject *home = nullptr, *loot = nullptr;
  loadLevel(c.level, [&](World& w) {
    home = &volume(w, "Home", {10, 0, 0});
    loot = &volume(w, "Loot", {20, 0, 0});
  });
  // Coming home empty-handed must not win, nor may it use up the zone: the same volume has to work
  // on the second visit.
  enter(*home);
  EXPECT_FALSE(player->levelWon) << "no loot yet";
  leave();
  enter(*loot);
  enter(*home);
  EXPECT_EQ(player->levelWon, c.wins);
  // Without a win nothing is stored, and an absent key reads as 0.
  EXPECT_EQ(prefs.getInt(keys::kCompletedLevels), c.wins ? std::stoi(c.level) : 0);
  seconds(5.1f);
  EXPECT_EQ(shown(hud->winWindow), c.wins);
}

// The last three are levels where loot brought home has no effect, so the rule goes by the level
// number and not by the loot alone.
INSTANTIATE_TEST_SUITE_P(Levels, Home,
                         ::testing::Values(HomeCase{"4", true}, HomeCase{"7", true}, HomeCase{"8", true},
                                           HomeCase{"9", true}, HomeCase{"10", true}, HomeCase{"14", true},
                                           HomeCase{"5", false}, HomeCase{"1", false}, HomeCase{"15", false}));

TEST_F(Triggers, DonutsAreCountedAndEatenForStamina) {
  GameObject *first = nullptr, *second = nullptr;
  loadLevel("7", [&](World& w) {
    first = &volume(w, "Donut", {10, 0, 0}, "Donut");
    second = &volume(w, "Sprinkles", {20, 0, 0}, "Donut");  // known by the tag, not the name
  });
  engine::scene::ObjectRef firstRef = *first;
  EXPECT_FALSE(shown(hud->donutButton));
  enter(*first);
  EXPECT_EQ(player->donutCount, 1);
  EXPECT_FALSE(firstRef) << "eaten up at once";
  EXPECT_TRUE(shown(hud->donutButton));
  EXPECT_EQ(hud->donutCountText->text(), "1");
  EXPECT_TRUE(traced(R"("event":"item","name":"Donut")"));
  enter(*second);
  EXPECT_EQ(player->donutCount, 2);
  EXPECT_EQ(hud->donutCountText->text(), "2");

  // Set by hand with no frame before eating, so the refill cannot blur the sum: 40 + 25 = 65.
  player->stamina = 40.0f;
  const uint64_t startsBefore = effects->startCount();
  player->EatFood();
  EXPECT_EQ(player->donutCount, 1);
  EXPECT_FLOAT_EQ(player->stamina, 65.0f);
  EXPECT_TRUE(shown(hud->donutButton));
  EXPECT_EQ(hud->donutCountText->text(), "1");
  EXPECT_EQ(effects->startCount(), startsBefore + 1) << "the eat sound, once";
  EXPECT_EQ(effects->lastStarted(), player->eatSound);
}

TEST_F(Triggers, EatingTheLastDonutHidesTheButtonAndEmptiesItsText) {
  GameObject* donut = nullptr;
  loadLevel("7", [&](World& w) { donut = &volume(w, "Donut", {10, 0, 0}, "Donut"); });
  enter(*donut);
  player->stamina = 90.0f;
  player->EatFood();
  EXPECT_EQ(player->donutCount, 0);
  EXPECT_FALSE(shown(hud->donutButton));
  // With none left the text is emptied and not set to "0", unlike at level start.
  EXPECT_EQ(hud->donutCountText->text(), "");
  EXPECT_FLOAT_EQ(player->stamina, 115.0f) << "past the maximum until the next frame";
  frame();
  // The cap is applied by the frame's update and not by EatFood(), which is why 90 + 25 could read
  // 115 just before.
  EXPECT_LE(player->stamina, player->m_MaxStamina);

  // Below the maximum on purpose, so a wrongly granted 25 would show as 75. The count must stay at
  // 0 and not go negative.
  player->stamina = 50.0f;
  player->EatFood();  // nothing left to eat
  EXPECT_EQ(player->donutCount, 0);
  EXPECT_FLOAT_EQ(player->stamina, 50.0f);
  EXPECT_EQ(hud->donutCountText->text(), "");
}

}  // namespace
}  // namespace tiptoe::test
