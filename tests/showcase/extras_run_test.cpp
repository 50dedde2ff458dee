// The way into the extras menu and back as a whole headless run plays it: a script
// of finger taps from the splash (the house banner up over the menus), read back
// from the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/ads/ads_manager.h"
#include "game/ui/menu_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

/// The scenes a headless run with this script loads, in order.
std::vector<std::string> scenesOfRun(const std::string& script) {
  tiptoe::test::TempDir dir("extras");
  game::MenuScript::selectedLevel = 0;
  game::ADSManager::adsSwitchedOff = false;
  std::ofstream(dir.path / "script.jsonl") << script;
  app::Options o;
  o.headless = true;
  o.seconds = 120;
  o.dataDir = (dir.path / "data").string();
  o.script = (dir.path / "script.jsonl").string();
  o.trace = (dir.path / "trace.jsonl").string();
  {
    app::GameSession session(o);
    EXPECT_EQ(session.prepare(), app::PrepareResult::Ready);
    EXPECT_EQ(session.run(), 0);
  }
  std::vector<std::string> scenes;
  std::ifstream trace(o.trace);
  for (std::string line; std::getline(trace, line);) {
    const std::string mark = "\"event\":\"scene_load\",\"scene\":\"";
    const size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    const size_t from = at + mark.size();
    scenes.push_back(line.substr(from, line.find('"', from) - from));
  }
  return scenes;
}

TEST(ExtrasRun, TappingExtrasThenBackReturnsToTheMainMenu) {
  // Taps land where the buttons are drawn: the banner, which stays up over both menus
  // at the bottom left, takes any tap on what lies below it.
  const std::vector<std::string> scenes = scenesOfRun(
      "{\"watch\":\"AdClose\"}\n"
      "{\"scene\":\"MainMenu\"}\n"
      "{\"t\":7,\"tap\":\"ExtrasButton\"}\n"
      "{\"scene\":\"SchoolSceneMenu\"}\n"
      "{\"t\":1,\"tap\":\"BackButton\"}\n"
      "{\"t\":2,\"quit\":true}\n");
  const std::vector<std::string> expected = {"Splash", "MainMenu", "SchoolSceneMenu", "MainMenu"};
  EXPECT_EQ(scenes, expected);
}

TEST(ExtrasRun, TheCourtyardAndItsBackKey) {
  const std::vector<std::string> scenes = scenesOfRun(
      "{\"watch\":\"AdClose\"}\n"
      "{\"scene\":\"MainMenu\"}\n"
      "{\"t\":7,\"tap\":\"ExtrasButton\"}\n"
      "{\"scene\":\"SchoolSceneMenu\"}\n"
      "{\"t\":1,\"tap\":\"CourtyardButton\"}\n"
      "{\"scene\":\"Courtyard\"}\n"
      "{\"t\":2,\"key\":\"escape\"}\n"
      "{\"t\":3,\"quit\":true}\n");
  const std::vector<std::string> expected = {"Splash", "MainMenu", "SchoolSceneMenu", "Courtyard", "SchoolSceneMenu"};
  EXPECT_EQ(scenes, expected);
}

}  // namespace
