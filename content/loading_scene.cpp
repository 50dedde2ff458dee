// The loading screen: a title, the bar, one tip of several about playing, and the
// strip at the bottom kept free for the banner.

#include "content/menu_scenes.h"
#include "content/music.h"
#include "content/prefabs/menu_kit.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "game/flow/load_game.h"

namespace content {

using engine::scene::GameObject;
using engine::scene::World;
using engine::ui::TextAnchor;
using namespace menu;

// Builds the widgets first and the LoadingScreen object last, since LoadGame is then given the
// bar's image and the list of hints. This function only lays things out; nothing here fills the
// bar or picks a tip.
void buildLoadingScene(World& world) {
  Kit kit(world);
  GameObject& canvas = kit.canvas("LoadingCanvas");
  GameObject& back = kit.panel("Backdrop", canvas, stretch(), {0.02f, 0.02f, 0.04f, 1});
  kit.label("Title", back, at({0.5f, 1}, {0, -120}, {1200, 120}), "TIPTOE", 96, TextAnchor::MiddleCenter, kAccent);
  kit.text("Loading", back, at(kCentre, {0, 90}, {1200, 80}), "loading.title", 54, TextAnchor::MiddleCenter, kText);

  GameObject& track = kit.panel("ProgressTrack", back, at(kCentre, {0, 0}, {1200, 44}), {0.13f, 0.14f, 0.18f, 1}, 22, false);
  // The fill is inset by 6 on each side of the track, and its corner radius is the track's less
  // that inset (22 - 6 = 16), so both curves stay parallel.
  GameObject& fill = kit.panel("ProgressBar", track, stretch({0, 0}, {1, 1}, {6, 6}), kAccent, 16, false);
  auto* bar = fill.getComponent<engine::ui::Image>();

  const char* hintIds[] = {"loading.hint.hide", "loading.hint.throw", "loading.hint.donut", "loading.hint.doors"};
  std::vector<engine::scene::ObjectRef> hints;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Hint" + std::to_string(i);
    // All four hint panels lie on the same spot and are left as made; showing one of them is up to
    // LoadGame, through the list filled below.
    GameObject& hint = kit.panel(name.c_str(), back, at(kCentre, {0, -200}, {1400, 220}), kPanel, 24, false);
    kit.text("Tip", hint, at({0.5f, 1}, {0, -40}, {1300, 60}), "loading.tip", 44, TextAnchor::MiddleCenter, kAccent);
    // Stretched over the 1400 x 220 panel and then shrunk by 100 and 70, the text gets 1300 x 150;
    // the shift of 25 down leaves room for the heading above it.
    kit.text("Text", hint, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .anchoredPosition = {0, -25}, .sizeDelta = {-100, -70}},
             hintIds[i], 44, TextAnchor::MiddleCenter, kText);
    hints.push_back(hint.ref());
  }
  // The banner shows over this strip at the bottom of the screen.
  kit.panel("BannerArea", back, at({0.5f, 0}, {0, 75}, {1300, 150}), {0.05f, 0.05f, 0.08f, 1}, 8, false);

  GameObject& screen = world.createObject("LoadingScreen");
  screen.addComponent<engine::audio::AudioSource>(
      engine::audio::AudioSourceDesc{.clip = sceneMusic(Music::Theme1), .loop = true, .playOnAwake = true});
  auto& loader = screen.addComponent<game::LoadGame>();
  loader.progressBar = bar;
  loader.hints = std::move(hints);
}

}  // namespace content
