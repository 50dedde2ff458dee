// A preferences file cut short outside the game (a full disk, a copy stopped half way)
// must not bring the game back muted: first-run settings that went missing get their
// first-run values again, at every point the file could have been cut.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace keys = game::SettingsKeys;
using engine::prefs::Preferences;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

void runFirstRun(Preferences& prefs) {
  engine::scene::World world;
  world.setService(&prefs);
  game::MenuScript::WriteFirstRunSettings(world);
}

TEST(FirstRun, EveryCutOfTheFirstFileStillStartsWithSoundAndLook) {
  TempDir dir;
  std::string text;
  {
    Preferences prefs((dir.path / "full").string());
    runFirstRun(prefs);
    prefs.setInt(keys::kCompletedLevels, 3);
    ASSERT_TRUE(prefs.flush());
    text = readFile(dir.path / "full" / "prefs.txt");
  }
  // "1stTimeInGame" sorts first, so most cuts keep it and lose what follows.
  ASSERT_LT(text.find("1stTimeInGame"), text.find("Volume"));
  for (size_t cut = 0; cut < text.size(); ++cut) {
    fs::path folder = dir.path / ("cut" + std::to_string(cut));
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.txt", std::ios::binary) << text.substr(0, cut);
    tiptoe::test::ExpectLog damaged("prefs.damaged");
    Preferences prefs(folder.string());
    runFirstRun(prefs);
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    EXPECT_EQ(prefs.getInt(keys::kFirstTimeInGame), 1);
    EXPECT_EQ(prefs.getFloat(keys::kVolume), keys::kFirstRunVolume);
    EXPECT_EQ(prefs.getFloat(keys::kMusicVolume), keys::kFirstRunMusicVolume);
    EXPECT_EQ(prefs.getFloat(keys::kSensitivity), keys::kFirstRunSensitivity);
  }
}

TEST(FirstRun, AValueThatIsNotANumberIsSetBackToItsFirstRunValue) {
  Preferences prefs;
  prefs.setInt(keys::kFirstTimeInGame, 1);
  prefs.setFloat(keys::kVolume, std::numeric_limits<float>::quiet_NaN());
  prefs.setFloat(keys::kMusicVolume, 0.3f);
  prefs.setFloat(keys::kSensitivity, std::numeric_limits<float>::infinity());
  prefs.setInt(keys::kLanguage, 4);
  runFirstRun(prefs);
  EXPECT_EQ(prefs.getFloat(keys::kVolume), keys::kFirstRunVolume);
  EXPECT_EQ(prefs.getFloat(keys::kSensitivity), keys::kFirstRunSensitivity);
  EXPECT_EQ(prefs.getFloat(keys::kMusicVolume), 0.3f) << "a value the player chose stays";
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 4);
}

}  // namespace
