// Hiding places: the hide and unhide buttons, the hiding view and its turning, the
// HUD's control groups while hidden.

#include "game/player/hide_camera.h"
#include "game/ui/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using game::HideCamera;

/// A bed's hiding volume at (10, 0, 0) with its view as first child, facing +X; a
/// second "Bed" far away without a hiding camera.
class Hiding : public GameFixture {
 protected:
  // Raw pointers into the scene, null until loadRoom has built it.
  GameObject* bed = nullptr;
  GameObject* view = nullptr;
  GameObject* bareBed = nullptr;
  HideCamera* place = nullptr;
  // A turn of -90 degrees about Y takes the forward direction -Z to +X, which viewYaw reports as
  // -90.
  const Quat kViewStart = glm::angleAxis(-90.0f * engine::kDegToRad, Vec3(0, 1, 0));

  // A trigger the player can walk into, on the layer that raycasts skip. Its centre is 1 above the
  // origin, so with height 2 it stands on the floor; the bed at x = 10 covers x from 9 to 11.
  static GameObject& bedVolume(World& w, Vec3 at) {
    GameObject& o = w.createObject("Bed");
    o.setLayer(engine::physics::kIgnoreRaycastLayer);
    o.transform().setPosition(at);
    o.addComponent<engine::physics::BoxCollider>(
        engine::physics::BoxColliderDesc{.center = {0, 1, 0}, .size = {2, 2, 2}, .isTrigger = true});
    return o;
  }

  // The preferences are written before the load because the control scheme is taken from them as
  // the scene starts.
  void loadRoom(float sensitivity = 10.0f, int scheme = 1) {
    prefs.setFloat(keys::kSensitivity, sensitivity);
    prefs.setInt(keys::kControlType, scheme);
    load({.extra = [this](World& w) {
      bed = &bedVolume(w, {10, 0, 0});
      place = &bed->addComponent<HideCamera>();
      view = &w.createObject("HideView", &bed->transform());
      view->transform().setLocalPosition({0, 0.3f, 0});
      view->transform().setLocalRotation(kViewStart);
      w.createObject("Blanket", &bed->transform());  // not the view: only the first child is
      bareBed = &bedVolume(w, {30, 0, 0});
    }});
    settle();
  }
  // The transform is the player's centre, 0.92 above the feet. The single frame lets the trigger
  // report the entry or exit, so callers can check the HUD at once.
  void goTo(Vec3 feet) {
    playerObject->transform().setPosition(feet + Vec3(0, 0.92f, 0));
    frame();
  }
  void enterBed() { goTo({10, 0, 0}); }
  void leaveBed() { goTo({0, 0, 0}); }
  /// Yaw of the view's local rotation in degrees, positive to the left.
  float viewYaw() const {
    // For a yaw of a, forward becomes (-sin a, 0, -cos a); negating both parts gives atan2 back
    // the angle itself. The result wraps at 180 degrees, which the angles used here stay clear of.
    const Vec3 f = view->transform().localRotation() * Vec3(0, 0, -1);
    return std::atan2(-f.x, -f.z) * engine::kRadToDeg;
  }
  // Group 5 is checked apart from the loop because it is shown in both states, whatever shownNow
  // says.
  void expectControls(bool shownNow) {
    for (const auto* group : {&hud->hudControl1, &hud->hudControl2, &hud->hudControl3, &hud->hudControl4,
                              &hud->hudControl6, &hud->hudControl7})
      EXPECT_EQ(shown(*group), shownNow) << (*group)->name();
    EXPECT_TRUE(shown(hud->hudControl5)) << "the view group stays";
  }
};

TEST_F(Hiding, TheViewIsTheFirstChildAndStartsHidden) {
  loadRoom();
  EXPECT_EQ(place->m_ViewObject.get(), view);
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FLOAT_EQ(place->m_Sensitivity, 0.0f);
  EXPECT_EQ(player->hidingPlace.get(), nullptr);
}

TEST_F(Hiding, EnteringOffersTheHideButtonAndHidingSwitchesToTheView) {
  loadRoom();
  enterBed();
  EXPECT_TRUE(shown(hud->hideButton));
  EXPECT_EQ(player->hidingPlace.get(), place);
  const Vec3 feet = playerObject->transform().position();

  player->Hide();
  EXPECT_TRUE(player->isHidden);
  EXPECT_TRUE(view->activeSelf());
  EXPECT_FLOAT_EQ(place->m_Sensitivity, 10.0f);
  EXPECT_TRUE(shown(hud->unhideButton));
  EXPECT_FALSE(shown(hud->hideButton));
  expectControls(false);
  EXPECT_TRUE(traced(R"("event":"hide","hidden":true)"));
  // Half a second of play would reveal a fall or drift that a check straight after Hide could not.
  seconds(0.5f);
  EXPECT_NEAR(glm::length(playerObject->transform().position() - feet), 0.0f, 0.02f) << "the body stays";

  player->UnHide();
  EXPECT_FALSE(player->isHidden);
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(shown(hud->unhideButton));
  expectControls(true);
  EXPECT_FALSE(shown(hud->hideButton)) << "back only when a hiding place is entered again";
  EXPECT_TRUE(traced(R"("event":"hide","hidden":false)"));
  // The exit has to come first: the button is offered on entering, and the player has been inside
  // the volume since before it hid.
  leaveBed();
  EXPECT_EQ(player->hidingPlace.get(), nullptr);
  enterBed();
  EXPECT_TRUE(shown(hud->hideButton));
}

TEST_F(Hiding, LeavingTheBedWhileHiddenChangesNothing) {
  loadRoom();
  enterBed();
  player->Hide();
  // The exit is ignored while hidden. If it cleared hidingPlace, UnHide would have no view to
  // switch off.
  leaveBed();
  EXPECT_EQ(player->hidingPlace.get(), place);
  EXPECT_TRUE(player->isHidden);
  EXPECT_TRUE(shown(hud->unhideButton));
  EXPECT_FALSE(shown(hud->hideButton));
  expectControls(false);
  player->UnHide();  // still finds the place it hid in
  EXPECT_FALSE(view->activeSelf());
  expectControls(true);
  EXPECT_EQ(player->hidingPlace.get(), place) << "cleared only by leaving while not hidden";
}

TEST_F(Hiding, HideAndUnhideDoNothingWithoutAHidingPlace) {
  loadRoom();
  player->Hide();
  EXPECT_FALSE(player->isHidden);
  // The volume alone brings up the button, but with no HideCamera on it hidingPlace stays null and
  // Hide returns without effect, leaving no trace event.
  goTo({30, 0, 0});  // a "Bed" without a hiding camera
  EXPECT_TRUE(shown(hud->hideButton));
  EXPECT_EQ(player->hidingPlace.get(), nullptr);
  player->Hide();
  EXPECT_FALSE(player->isHidden);
  expectControls(true);
  player->UnHide();
  EXPECT_FALSE(shown(hud->unhideButton));
  EXPECT_FALSE(traced(R"("event":"hide")"));
}

TEST_F(Hiding, HidingFromAPausedGameStartsTheClock) {
  loadRoom();
  enterBed();
  hud->OpenOptionsWindow();
  ASSERT_FLOAT_EQ(world.timeScale(), 0.0f);
  player->Hide();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  // Stopped again by hand, so that UnHide is shown to restart the clock itself and does not just
  // inherit the 1 set by Hide.
  world.setTimeScale(0);
  player->UnHide();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

TEST_F(Hiding, HidingWhileRunningStopsTheRun) {
  loadRoom();
  enterBed();
  player->RunButtonDown();
  frames(3);
  // Makes sure the run had really begun; otherwise standing still afterwards would prove nothing.
  ASSERT_GT(horizontalSpeed(), 1.0f);
  const Vec3 at = playerObject->transform().position();
  player->Hide();  // the run button goes with its group and never hears its release
  seconds(0.5f);
  EXPECT_FALSE(player->m_IsRunning);
  EXPECT_NEAR(glm::length(playerObject->transform().position() - at), 0.0f, 0.2f);
  EXPECT_EQ(player->hidingPlace.get(), place);
}

TEST_F(Hiding, TheViewTurnsOnlyAfterTheFirstHideAndKeepsTurningAfterwards) {
  loadRoom(10.0f, 1);
  // Scheme 1 makes the view read the standard axis that the test drives.
  game::ChangeControlScript::controlType = 1;
  input.standard().setAxis("Horizontal1", 1.0f);
  frames(3);
  EXPECT_NEAR(viewYaw(), -90.0f, 1e-3f) << "sensitivity 0 before the first hide";
  input.standard().setAxis("Horizontal1", 0.0f);

  enterBed();
  player->Hide();
  input.standard().setAxis("Horizontal1", 1.0f);
  // Two frames at 10 degrees each take the yaw from -90 to -110.
  frames(2);
  EXPECT_NEAR(viewYaw(), -110.0f, 1e-2f) << "10 degrees a frame to the right, no limit";
  input.standard().setAxis("Horizontal1", 0.0f);
  // For unit quaternions a dot product of 1 means the same rotation, so the stored rotation and
  // the one on the view have not drifted apart.
  EXPECT_NEAR(glm::dot(view->transform().localRotation(), place->m_ViewRotation), 1.0f, 1e-5f);

  player->UnHide();
  // The view object is inactive now, yet its yaw goes from -110 to -100: the turning is done by
  // the component on the bed, which stays active.
  input.standard().setAxis("Horizontal1", -1.0f);
  frame();
  input.standard().setAxis("Horizontal1", 0.0f);
  EXPECT_NEAR(viewYaw(), -100.0f, 1e-2f) << "still turning while not hidden";
  player->Hide();
  frame();
  EXPECT_NEAR(viewYaw(), -100.0f, 1e-2f) << "the next hide starts where it was left";
}

TEST_F(Hiding, UnderTheSwipeSchemeTheViewTurnsTwentyTimesLess) {
  loadRoom(10.0f, 0);
  ASSERT_EQ(game::ChangeControlScript::controlType, 0);
  enterBed();
  player->Hide();
  input.standard().setAxis("Horizontal1", 1.0f);  // the joystick's axis: not read
  input.touchPad().setAxis("Horizontal1", 1.0f);
  frames(4);
  // Half a degree a frame, so four frames end at -92. Had the standard axis been read at full
  // strength, the yaw would be -130.
  EXPECT_NEAR(viewYaw(), -90.0f - 4 * 10.0f / 20.0f, 1e-2f);
}

}  // namespace
}  // namespace tiptoe::test
