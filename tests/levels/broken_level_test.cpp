// A level of the build list whose file is damaged or missing: one log line naming the
// file and what is wrong, and the player is back in the main menu; never a crash.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/level_scene.h"
#include "tests/bot/level_world.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tiptoe::test {
namespace {

namespace fs = std::filesystem;

class BrokenLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(content::contentFolder(), contentDir, fs::copy_options::recursive);
    setenv("TIPTOE_CONTENT_DIR", contentDir.c_str(), 1);
  }
  void TearDown() override { unsetenv("TIPTOE_CONTENT_DIR"); }
  /// Loads level `n` and plays until the menu is back (or 3 s pass).
  void playLevel(LevelWorld& level, int n) {
    ASSERT_TRUE(level.load(n));
    for (int i = 0; i < 150 && level.world.activeSceneName() != "MainMenu"; ++i) level.frame();
  }
  TempDir dir{"broken"};
  const fs::path contentDir = dir.path / "content";  ///< a copy of the game's content folder
};

TEST_F(BrokenLevel, ADamagedFileIsLoggedWithItsFaultAndThePlayerIsBackInTheMenu) {
  {
    std::ofstream(contentDir / "levels" / "3.json") << R"({"name": "Level3", "playerStart": [8.5, 0, "ten"]})";
  }
  LevelWorld level;
  ExpectLog expected("content.level");
  playLevel(level, 3);
  EXPECT_EQ(level.world.activeSceneName(), "MainMenu");
  ASSERT_EQ(expected.count(), 1);
  const std::string& line = expected.lines()[0].message;
  EXPECT_NE(line.find("3.json"), std::string::npos) << line;
  EXPECT_NE(line.find("playerStart"), std::string::npos) << line;
}

TEST_F(BrokenLevel, AMissingFileIsLoggedAndThePlayerIsBackInTheMenu) {
  fs::remove(contentDir / "levels" / "9.json");
  LevelWorld level;
  playLevel(level, 9);
  EXPECT_EQ(level.world.activeSceneName(), "MainMenu");
  bool logged = false;
  for (const LogLine& l : capturedLog())
    if (l.id == "content.level" && l.message.find("9.json") != std::string::npos) logged = true;
  EXPECT_TRUE(logged) << "a line naming levels/9.json";
}

}  // namespace
}  // namespace tiptoe::test
