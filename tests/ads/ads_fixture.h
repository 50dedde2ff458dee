#pragma once
// The advertisement manager on the local ad network: the engine parts a run has
// (input, preferences in memory, silent audio, the UI, the network), the build
// settings with the switch pointed nowhere, and a boot scene built by content's
// buildAdsManager, as the game builds it. Time steps in frames of 0.02 s.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/build_settings.h"
#include "content/prefabs/ads.h"
#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/ui/settings_keys.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {

using engine::scene::GameObject;
using engine::scene::World;
using game::ADSManager;

inline constexpr float kFrame = 0.02f;
inline const char* const kInterstitial = "Interstitial_Android";
inline const char* const kRewarded = "Rewarded_Android";
inline const char* const kBanner = "Banner_Android";

class AdsFixture : public ::testing::Test {
 protected:
  engine::input::Input input;
  engine::prefs::Preferences prefs;
  engine::audio::AudioSystem audio{engine::audio::AudioSystem::Mode::Silent};
  engine::ui::UiSystem ui{input};
  engine::ads::LocalAdNetwork network;
  content::BuildSettings settings;
  World world;  // after every part it uses, which must outlive it

  AdsFixture() {
    world.setService(&input);
    world.setService(&prefs);
    audio.attach(world);
    ui.attach(world);
    content::defineAdPlacements(network);
    network.attach(world);
    settings = content::readBuildSettingsFile(content::defaultBuildSettingsPath()).settings;
    settings.remoteSwitchUrl.clear();  // no web client here: the switch ends at once
    world.setService(&settings);
    world.trace().keepInMemory(true);
    input.setScreenSize({1920, 1080});
    ADSManager::adsSwitchedOff = false;
  }

  /// The boot scene with the manager; one frame runs its start-up.
  void boot() {
    world.addScene("Boot", [](World& w) { content::buildAdsManager(w); });
    ASSERT_TRUE(world.loadSceneNow("Boot"));
    manager = ADSManager::instance;
    ASSERT_NE(manager, nullptr);
    frame();
  }

  void frame() {
    world.frame(kFrame);
    input.newFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(int(s / kFrame + 0.5)); }

  const std::string& unit(const char* kind) const {
    std::string_view k = kind;
    return k == "interstitial" ? settings.mediationInterstitialUnit
           : k == "rewarded"   ? settings.mediationRewardedUnit
                               : settings.mediationBannerUnit;
  }

  /// Trace lines of one event, parsed.
  std::vector<nlohmann::json> events(const std::string& event) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(world.trace().memory());
    for (std::string line; std::getline(lines, line);) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("event", "") == event) out.push_back(std::move(j));
    }
    return out;
  }
  /// Game times of the events whose `key` is `name` and `result` is `result`.
  std::vector<double> times(const std::string& event, const std::string& key, const std::string& name,
                            const std::string& result) {
    std::vector<double> out;
    for (const auto& j : events(event))
      if (j.value(key, "") == name && j.value("result", "") == result) out.push_back(j["t"].get<double>());
    return out;
  }
  int count(const std::string& event, const std::string& key, const std::string& name,
            const std::string& result) {
    return int(times(event, key, name, result).size());
  }
  /// Log lines (any level) whose message is exactly `text`, or starts with it.
  static int logged(const std::string& text, bool exact = true) {
    int n = 0;
    for (const LogLine& l : capturedLog()) n += exact ? l.message == text : l.message.rfind(text, 0) == 0;
    return n;
  }
  static std::string loggedStartingWith(const std::string& prefix) {
    for (const LogLine& l : capturedLog())
      if (l.message.rfind(prefix, 0) == 0) return l.message;
    return {};
  }

  /// A tap at the centre of the named widget, through the pointer path a finger takes.
  void tap(const char* name) {
    GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* rect = o->getComponent<engine::ui::UiRect>();
    ASSERT_NE(rect, nullptr);
    engine::ui::Rect r = rect->computeScreenRect();
    engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    input.pointerDown(1, at);
    frame();
    input.pointerUp(1, at);
    frame();
  }

  void setAdsRemoved(int v) { prefs.setInt(game::SettingsKeys::kAdsRemoved, v); }

  ADSManager* manager = nullptr;
};

}  // namespace tiptoe::test
