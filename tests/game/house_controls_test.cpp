// The test house as played: its bed is a hiding place, and the HUD's eat, hide, out,
// on and off buttons reach the player, from a thumb or from the G, H and C keys.

#include <gtest/gtest.h>

#include "content/desktop_controls.h"
#include "engine/render/camera.h"
#include "game/player/first_person_controller.h"
#include "game/player/hide_camera.h"
#include "game/ui/ui_control_script.h"
#include "tests/content/house_fixture.h"

namespace tiptoe::test {
namespace {

using engine::Vec3;
using engine::input::Key;
using engine::scene::GameObject;

// Plays the finished house instead of a built-up miniature: player, HUD and widgets are looked up
// in the loaded scene, and the tests act through keys or widget clicks where the player would.
class HouseControls : public HouseFixture {
 protected:
  game::FirstPersonController* player = nullptr;
  game::UIControlScript* hud = nullptr;
  content::HudWidgets widgets;

  // The scene runs one frame before the lookups. A failed assertion here ends the set-up, and
  // GoogleTest then skips the test body, so the tests can use the pointers unchecked.
  void SetUp() override {
    load();
    frame();
    player = world.findWithTag("Player")->getComponent<game::FirstPersonController>();
    hud = world.find("Canvas")->getComponent<game::UIControlScript>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(hud, nullptr);
    auto* desktop = world.findObjectOfType<content::DesktopControls>();
    ASSERT_NE(desktop, nullptr);
    widgets = desktop->hud;
  }
  // Moves the centre to 0.92 above the given feet, then runs long enough for the volumes there to
  // report the player.
  void stand(Vec3 feet) {
    player->transform().setPosition(feet + Vec3(0, 0.92f, 0));
    seconds(0.2f);
  }
  // Down for one frame and up for one frame, so that two taps of the same key count as two
  // presses.
  void tap(Key k) {
    input.setKey(k, true);
    frame();
    input.setKey(k, false);
    frame();
  }
  /// A zone made during play (the test house has none), awake by the next frame.
  GameObject& zone(const char* name, Vec3 at) {
    GameObject& o = world.createObject(name);
    o.setLayer(engine::physics::kIgnoreRaycastLayer);
    o.transform().setPosition(at);
    // Stands on the given point: 1.5 wide each way and 2 high, with the centre raised by 1.
    o.addComponent<engine::physics::BoxCollider>(
        engine::physics::BoxColliderDesc{.center = {0, 1, 0}, .size = {1.5f, 2, 1.5f}, .isTrigger = true});
    return o;
  }
  // Asks for activity through all parents, so a button whose group is hidden counts as hidden even
  // if its own flag is set.
  static bool shown(const engine::scene::ObjectRef& ref) { return ref && ref->activeInHierarchy(); }

  /// Beside the upstairs bed, on its open side.
  static constexpr Vec3 kBedside{1.4f, 2.88f, 2.6f};
};

TEST_F(HouseControls, TheUpstairsBedIsAHidingPlaceWithAViewDrawnOverThePlayers) {
  GameObject& bed = find("Bed");
  auto* place = bed.getComponent<game::HideCamera>();
  ASSERT_NE(place, nullptr);
  auto* volume = bed.getComponent<engine::physics::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger());
  ASSERT_GT(bed.transform().childCount(), 0);
  // The view must be the first child, since that is the one HideCamera takes.
  GameObject& view = bed.transform().child(0)->gameObject();
  EXPECT_EQ(place->m_ViewObject.get(), &view);
  EXPECT_FALSE(view.activeSelf());
  auto* viewCamera = view.getComponent<engine::render::Camera>();
  auto* mainCamera = world.findWithTag("MainCamera")->getComponent<engine::render::Camera>();
  ASSERT_NE(viewCamera, nullptr);
  ASSERT_NE(mainCamera, nullptr);
  // The camera with the greater depth is drawn later, so the view covers the player's picture once
  // it is switched on.
  EXPECT_GT(viewCamera->desc().depth, mainCamera->desc().depth);
  EXPECT_GT(bed.transform().position().y, 2.5f) << "upstairs";
}

TEST_F(HouseControls, HKeyHidesInTheBedAndComesOutAgain) {
  stand(kBedside);
  ASSERT_TRUE(shown(hud->hideButton));
  GameObject& view = find("Bed").transform().child(0)->gameObject();
  tap(Key::H);
  ASSERT_TRUE(player->isHidden);
  EXPECT_TRUE(view.activeSelf());
  EXPECT_FALSE(shown(hud->hudControl1));
  EXPECT_TRUE(shown(hud->unhideButton));

  // The walking and jumping keys are gone with the stick and the jump button.
  const Vec3 at = player->transform().position();
  // Both keys are held for half a second, long enough for a step or a jump to exceed the 0.05
  // allowed below.
  input.setKey(Key::W, true);
  input.setKey(Key::Space, true);
  seconds(0.5f);
  input.setKey(Key::W, false);
  input.setKey(Key::Space, false);
  frame();
  EXPECT_NEAR(glm::length(player->transform().position() - at), 0.0f, 0.05f);
  EXPECT_TRUE(player->isHidden);

  // The same key leaves the bed, since H serves whichever of the two buttons is on show.
  tap(Key::H);
  EXPECT_FALSE(player->isHidden);
  EXPECT_FALSE(view.activeSelf());
  EXPECT_TRUE(shown(hud->hudControl1));
  EXPECT_FALSE(shown(hud->hideButton));
  // The player still stands in the bed's volume, but nothing was entered anew, so this tap finds
  // no button to press.
  tap(Key::H);
  EXPECT_FALSE(player->isHidden) << "the hide button stays away until the bed is entered again";
}

TEST_F(HouseControls, ButtonKeysWaitWhileAWindowCoversTheButtons) {
  stand(kBedside);
  tap(Key::F1);
  ASSERT_TRUE(shown(widgets.helpWindow));
  tap(Key::H);
  EXPECT_FALSE(player->isHidden);
  // Hide sets the time scale to 1, so a scale still at 0 also shows that the key never reached it.
  EXPECT_EQ(world.timeScale(), 0.0f) << "still paused under the window";
  // The second press closes the window, and the H after it works without stepping out of the bed,
  // because the hide button was only covered.
  tap(Key::F1);
  tap(Key::H);
  EXPECT_TRUE(player->isHidden);
}

TEST_F(HouseControls, ThumbsReachHideAndOutThroughTheButtons) {
  stand(kBedside);
  // A click returns false on a button that cannot be pressed, so the assertion covers the button
  // as well as its binding to the player.
  ASSERT_TRUE(widgets.hide->click());
  EXPECT_TRUE(player->isHidden);
  ASSERT_TRUE(widgets.unhide->click());
  EXPECT_FALSE(player->isHidden);
}

TEST_F(HouseControls, GKeyEatsTheDonutFromTheKitchen) {
  stand({6.6f, 0.0f, 5.0f});
  ASSERT_EQ(player->donutCount, 1);
  ASSERT_TRUE(shown(hud->donutButton));
  // Lowered first to leave room for the gain of 25. The tolerance of 0.5 allows for stamina
  // changing during the two frames of the tap.
  player->stamina = 50.0f;
  tap(Key::G);
  EXPECT_EQ(player->donutCount, 0);
  EXPECT_NEAR(player->stamina, 75.0f, 0.5f);
  EXPECT_FALSE(shown(hud->donutButton));
  EXPECT_EQ(hud->donutCountText->text(), "");
}

TEST_F(HouseControls, CKeyActivatesAndDeactivatesInTheirZones) {
  // Both zones exist before the player is moved into them, so each move is an entry they can
  // report.
  zone("ActivateObj", {5.0f, 0.0f, 9.0f});
  zone("DisActivateObj", {10.5f, 0.0f, 2.0f});
  // The items are granted directly, which spares the test from picking them up.
  player->m_HasActivationItem = true;
  player->m_HasDeactivationItem = true;
  stand({5.0f, 0.0f, 9.0f});
  ASSERT_TRUE(shown(hud->activateButton));
  tap(Key::C);
  EXPECT_TRUE(player->m_ObjectActivated);
  EXPECT_FALSE(shown(hud->activateButton));

  stand({10.5f, 0.0f, 2.0f});
  ASSERT_TRUE(shown(hud->deactivateButton));
  // This half goes through the widget and not the C key, so between them the two zones cover both
  // ways in.
  ASSERT_TRUE(widgets.deactivate->click());
  EXPECT_TRUE(player->m_ObjectDeactivated);
  EXPECT_FALSE(shown(hud->deactivateButton));
}

}  // namespace
}  // namespace tiptoe::test
