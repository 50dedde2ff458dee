// Breakable windows: a loose object dropped or thrown into one breaks it once, with
// the breaking sound at the effects volume; the broken glass is gone 8 s later; an
// object the player carries, and anything else, leaves it whole.

#include <gtest/gtest.h>

#include "content/prefabs/window.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "game/ui/settings_keys.h"
#include "game/world/break_window.h"
#include "tests/world/world_fixture.h"

namespace {

using namespace tiptoe::test;
using engine::audio::AudioSource;
using engine::physics::Rigidbody;
namespace keys = game::SettingsKeys;

/// The window's pane stands across -Z, 3 m in front of the player's start.
constexpr Vec3 kPane{0, 1.45f, -3};

class Windows : public WorldFixture {
 protected:
  game::BreakWindow* window = nullptr;

  /// A breakable window, and a pick object for each of `picks`.
  void loadWindow(std::vector<content::LevelItem> picks = {}) {
    // The stored effects volume, so the sound's volume shows where it came from.
    prefs.setInt(keys::kFirstTimeInGame, 1);
    prefs.setFloat(keys::kSensitivity, 4.9f);
    prefs.setFloat(keys::kVolume, 0.35f);
    prefs.setFloat(keys::kMusicVolume, 1.0f);
    content::LevelData d = level({0, 0, 0}, 0);
    d.windows.push_back({.name = "TestWindow", .center = kPane, .size = {1.4f, 1.1f, 0.03f}, .breakable = true});
    d.items = std::move(picks);
    load(d);
    window = find("TestWindow").getComponent<game::BreakWindow>();
    ASSERT_NE(window, nullptr);
  }
  static content::LevelItem pick(std::string name, Vec3 at, std::string shape = "box") {
    return {.kind = "pick", .name = std::move(name), .position = at, .size = {0.2f, 0.2f, 0.2f}, .shape = std::move(shape)};
  }
  int sources() const {
    int n = 0;
    for (const auto& c : window->gameObject().components()) n += dynamic_cast<AudioSource*>(c.get()) != nullptr;
    return n;
  }
  bool intact() {
    return !window->isBroken && window->intactPane && window->intactPane->activeSelf() && window->brokenPieces &&
           !window->brokenPieces->activeSelf() && sources() == 0 && traced("window_broken") == 0;
  }
  /// Frames until the window breaks, at most `limit` seconds. @return seconds taken.
  float untilBroken(float limit) {
    float t = 0;
    while (!window->isBroken && t < limit) {
      frame();
      t += kFrame;
    }
    return t;
  }
};

TEST_F(Windows, IsBuiltWholeWithItsPaneFirstAndTheBrokenGlassHidden) {
  loadWindow();
  frame();
  GameObject& w = window->gameObject();
  ASSERT_EQ(w.transform().childCount(), 2);
  EXPECT_EQ(window->intactPane.get(), &w.transform().child(0)->gameObject());
  EXPECT_EQ(window->brokenPieces.get(), &w.transform().child(1)->gameObject());
  EXPECT_TRUE(intact());
  EXPECT_TRUE(window->breakClip == content::gameSounds().glassBreak);
  auto* volume = w.getComponent<engine::physics::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger());
}

struct BreakCase {
  const char* name;
  Vec3 start;
  Vec3 velocity;
  const char* shape;
  bool through;  ///< fast enough to fly on through the opening
};
class WindowBreaks : public Windows, public testing::WithParamInterface<BreakCase> {};

TEST_P(WindowBreaks, ALooseObjectBreaksItOnceWithTheSoundAtTheEffectsVolume) {
  const BreakCase& c = GetParam();
  loadWindow({pick("Thing", c.start, c.shape), pick("Second", {0.3f, 2.3f, kPane.z + 0.16f})});
  GameObject& second = find("Second");
  second.getComponent<Rigidbody>()->setUseGravity(false);  // held up until the first has broken the glass
  GameObject& thing = find("Thing");
  thing.getComponent<Rigidbody>()->setVelocity(c.velocity);
  untilBroken(1.0f);
  ASSERT_TRUE(window->isBroken);

  EXPECT_FALSE(window->intactPane->activeSelf());
  EXPECT_TRUE(window->brokenPieces->activeSelf());
  ASSERT_EQ(sources(), 1);
  AudioSource* sound = window->breakSource.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->clip() == content::gameSounds().glassBreak);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->volume(), 0.35f);
  EXPECT_EQ(traced(R"("event":"window_broken","name":"TestWindow")"), 1);

  // The pane is gone: what broke it carries on through the opening, or falls past it.
  seconds(0.4f);
  if (c.through) EXPECT_LT(thing.transform().position().z, kPane.z - 0.05f);
  else EXPECT_LT(thing.transform().position().y, kPane.y - 0.6f);

  // A second object falling in after the break: no sound, no change.
  second.getComponent<Rigidbody>()->setUseGravity(true);
  seconds(0.5f);
  EXPECT_LT(second.transform().position().y, 1.5f) << "it fell through the volume";
  EXPECT_EQ(sources(), 1);
  EXPECT_EQ(traced("window_broken"), 1);
  EXPECT_TRUE(window->brokenPieces->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowBreaks,
    testing::Values(
        // Let go just above the volume, in front of the glass: it drops in at about 1.4 m/s.
        BreakCase{"DroppedSlowly", {0, 2.25f, kPane.z + 0.16f}, {0, 0, -0.3f}, "box", false},
        BreakCase{"ThrownHard", {0.4f, 1.45f, -1.0f}, {0, 1, -9}, "sphere", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Windows, TheBrokenGlassIsGoneEightSecondsAfterTheBreakAndTheRestStays) {
  loadWindow({pick("Thing", {0, 2.25f, kPane.z + 0.16f})});
  untilBroken(1.0f);
  ASSERT_TRUE(window->isBroken);
  engine::scene::ObjectRef glass = window->brokenPieces;
  seconds(7.9f);
  ASSERT_TRUE(glass);
  EXPECT_TRUE(glass->activeInHierarchy());
  seconds(0.2f);
  EXPECT_FALSE(glass) << "destroyed 8 s after the break";
  EXPECT_TRUE(window->intactPane);
  EXPECT_FALSE(window->intactPane->activeSelf());
  EXPECT_NE(window->breakSource.get(), nullptr);
  EXPECT_TRUE(window->isBroken);
}

TEST_F(Windows, AnythingButAFallingLooseObjectIsIgnored) {
  loadWindow({pick("Floating", {0.3f, 1.45f, kPane.z + 0.6f})});
  // A loose object with its gravity off (as in the player's hands), pushed in.
  GameObject& floating = find("Floating");
  floating.getComponent<Rigidbody>()->setUseGravity(false);
  floating.getComponent<Rigidbody>()->setVelocity({0, 0, -0.6f});
  // A falling box that is not a loose object.
  GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({-0.3f, 2.3f, kPane.z + 0.16f});
  crate.addComponent<engine::physics::BoxCollider>(engine::physics::BoxColliderDesc{.size = {0.2f, 0.2f, 0.2f}});
  crate.addComponent<Rigidbody>();
  seconds(1.0f);
  EXPECT_LT(crate.transform().position().y, 1.5f) << "it fell through the volume";
  EXPECT_LT(floating.transform().position().z, kPane.z + 0.3f) << "it reached the volume";
  EXPECT_TRUE(intact());
}

TEST_F(Windows, AnObjectThePlayerCarriesIntoTheGlassLeavesItWhole) {
  // A box on a post at eye height, a step in front of the player, to the left.
  loadWindow({pick("Box", {-1.2f, 1.62f, -1.2f})});
  GameObject& post = world.createObject("Post");
  post.transform().setPosition({-1.2f, 0.75f, -1.2f});
  post.addComponent<engine::physics::BoxCollider>(engine::physics::BoxColliderDesc{.size = {0.3f, 1.5f, 0.3f}});
  // Turn to the box: the look follows the swipe pad, a frame at a time.
  for (int i = 0; i < 3; ++i) frame();
  GameObject& box = find("Box");
  player->transform().setRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
  player->m_MouseLook.InitLook(player->transform(), player->m_Camera->transform());
  for (int i = 0; i < 10 && !player->m_AimedObject; ++i) frame();
  ASSERT_EQ(player->m_AimedObject.get(), &box) << "the box is under the crosshair";

  // Tap the hand button with a finger.
  engine::ui::Button* hand = ui.findButton("PickButton");
  ASSERT_NE(hand, nullptr);
  const engine::ui::Rect r = hand->gameObject().getComponent<engine::ui::UiRect>()->screenRect();
  const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  input.pointerDown(1, at);
  frame();
  input.pointerUp(1, at);
  frame();
  ASSERT_TRUE(player->m_IsCarrying);
  ASSERT_FALSE(box.getComponent<Rigidbody>()->useGravity());

  // Face the window and walk up to it with the box held out in front.
  player->transform().setRotation(engine::Quat(1, 0, 0, 0));
  player->m_MouseLook.InitLook(player->transform(), player->m_Camera->transform());
  bool reached = false;
  for (int i = 0; i < 150 && !reached; ++i) {
    input.standard().setAxis("Vertical", 1);
    frame();
    reached = box.transform().position().z < kPane.z + content::kWindowReach;
  }
  input.standard().setAxis("Vertical", 0);
  seconds(0.5f);
  EXPECT_TRUE(reached) << "the box is inside the window's volume";
  EXPECT_TRUE(player->m_IsCarrying);
  EXPECT_TRUE(intact());
}

}  // namespace
