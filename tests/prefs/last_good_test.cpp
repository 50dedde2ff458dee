// Outside damage loses at most the latest save: every save keeps the file it replaces
// as prefs.txt.last, and a damaged or missing prefs.txt is read back from it, with
// whatever lines of the damaged file are still whole on top.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_folder.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::prefs::Preferences;
using tiptoe::test::ExpectLog;
using tiptoe::test::readFile;
using tiptoe::test::TempFolder;
using tiptoe::test::writeFile;

using Floats = std::map<std::string, float>;

// A player's history: the first run's values, then a change of the music, then of the
// sensitivity, each its own save.
const Floats kBefore = {{"MusicVolume", 0.3f}, {"Sensitivity", 4.9f}, {"Volume", 1.0f}};
const Floats kAfter = {{"MusicVolume", 0.3f}, {"Sensitivity", 12.5f}, {"Volume", 1.0f}};

void playHistory(const std::string& folder) {
  Preferences p(folder);
  p.setInt("1stTimeInGame", 1);
  p.setFloat("Sensitivity", 4.9f);
  p.setInt("Language", 3);
  p.setFloat("Volume", 1.0f);
  p.setFloat("MusicVolume", 1.0f);
  ASSERT_TRUE(p.flush());
  p.setFloat("MusicVolume", 0.3f);
  ASSERT_TRUE(p.flush());
  p.setFloat("Sensitivity", 12.5f);
  ASSERT_TRUE(p.flush());
}

TEST(LastGoodCopy, EachSaveKeepsTheFileItReplaces) {
  TempFolder folder;
  playHistory(folder.path());
  Preferences last(folder.path() + "/../" + fs::path(folder.path()).filename().string());
  EXPECT_EQ(last.getFloat("Sensitivity"), 12.5f);
  std::string lastText = readFile(folder.prefsFile() + ".last");
  EXPECT_NE(lastText.find("MusicVolume\t0.3\n"), std::string::npos) << lastText;
  EXPECT_NE(lastText.find("Sensitivity\t4.9\n"), std::string::npos) << lastText;
}

TEST(LastGoodCopy, EveryCutOfTheFileLosesAtMostTheLatestSave) {
  TempFolder history;
  playHistory(history.path());
  const std::string current = readFile(history.prefsFile());
  const std::string last = readFile(history.prefsFile() + ".last");
  ASSERT_FALSE(current.empty());
  for (size_t cut = 0; cut < current.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(current.size()));
    TempFolder folder;
    writeFile(folder.prefsFile(), current.substr(0, cut));
    writeFile(folder.prefsFile() + ".last", last);
    {
      ExpectLog damaged("prefs.damaged");
      Preferences p(folder.path());
      EXPECT_EQ(damaged.count(), 1) << "every cut is seen, even one just after a whole line";
      EXPECT_EQ(p.getInt("1stTimeInGame"), 1);
      EXPECT_EQ(p.getInt("Language"), 3);
      for (const auto& [key, value] : kAfter) {
        float got = p.getFloat(key);
        EXPECT_TRUE(got == value || got == kBefore.at(key)) << key << " = " << got;
      }
      p.setInt("CompletedLevels", 2);  // play goes on and saves
      ASSERT_TRUE(p.flush());
    }
    // The next start is clean and keeps the new value: the damaged file never became
    // the last good copy.
    Preferences again(folder.path());
    EXPECT_EQ(again.getInt("CompletedLevels"), 2);
    EXPECT_EQ(again.getFloat("Volume"), 1.0f);
    EXPECT_NE(readFile(folder.prefsFile() + ".last"), current.substr(0, cut));
  }
}

TEST(LastGoodCopy, AMissingFileIsReadBackFromTheLastGoodCopy) {
  TempFolder folder;
  playHistory(folder.path());
  fs::remove(folder.prefsFile());  // deleted outside the game
  {
    ExpectLog restored("prefs.restored");
    Preferences p(folder.path());
    EXPECT_EQ(p.getFloat("MusicVolume"), 0.3f);
    EXPECT_EQ(p.getFloat("Sensitivity"), 4.9f);
    EXPECT_TRUE(p.flush());
  }
  EXPECT_TRUE(tiptoe::test::fileExists(folder.prefsFile()));
}

TEST(LastGoodCopy, ADamagedLastCopyIsNeverUsed) {
  TempFolder folder;
  playHistory(folder.path());
  const std::string current = readFile(folder.prefsFile());
  writeFile(folder.prefsFile() + ".last", "tiptoe-prefs\t1\nfloat\tVolume\t0\n");  // no end line: cut
  Preferences p(folder.path());  // the current file is whole: no log, its values
  EXPECT_EQ(p.getFloat("Volume"), 1.0f);
  EXPECT_EQ(p.getFloat("Sensitivity"), 12.5f);
}

TEST(LastGoodCopy, AFileFromBeforeEndLinesStillReadsClean) {
  TempFolder folder;
  writeFile(folder.prefsFile(), "tiptoe-prefs\t1\nfloat\tVolume\t0.5\n");
  Preferences p(folder.path());
  EXPECT_EQ(p.getFloat("Volume"), 0.5f);
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(p.fileWrites(), 0u);
}

}  // namespace
