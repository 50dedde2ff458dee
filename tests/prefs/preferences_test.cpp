// The store as the game sees it: reads, writes, kinds, restarts, exact floats, odd keys.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_folder.h"

namespace {

using engine::prefs::Preferences;
using engine::prefs::PreferencesDesc;
using tiptoe::test::TempFolder;

// Drives a Preferences store through its public calls and compares what comes back, or what lands
// in prefs.txt, with exact expected values. The restart tests write in an inner block whose end
// destroys the store and so finishes its last save; a second store on the same folder, or a direct
// read of the file, then shows what was kept. Tests of plain value rules use a store built without
// a folder, which keeps its values in memory. The last test changes process-wide environment
// variables, so it holds guards that put them back.
TEST(Preferences, KeysNeverWrittenReadZeroOnDiskAndInMemory) {
  TempFolder folder;
  Preferences onDisk(folder.path());
  Preferences inMemory;
  for (Preferences* p : {&onDisk, &inMemory}) {
    EXPECT_EQ(p->getInt("selectedLevel"), 0);
    EXPECT_EQ(p->getFloat("musicVolume"), 0.0f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that a missing key reads as
    // positive zero.
    EXPECT_FALSE(std::signbit(p->getFloat("musicVolume")));
    EXPECT_FALSE(p->hasKey("selectedLevel"));
  }
  // Looking at keys writes nothing.
  onDisk.flush();
  // A flush with nothing changed must not create the file, so a player who never sets anything
  // leaves no prefs.txt behind.
  EXPECT_FALSE(tiptoe::test::fileExists(folder.prefsFile()));
  EXPECT_EQ(onDisk.fileWrites(), 0u);
}

TEST(Preferences, WritesAreVisibleAtOnceAndKeysAreCaseSensitive) {
  Preferences p;
  p.setInt("Level", 7);
  EXPECT_EQ(p.getInt("Level"), 7);
  EXPECT_TRUE(p.hasKey("Level"));
  EXPECT_FALSE(p.hasKey("level"));
  EXPECT_EQ(p.getInt("level"), 0);
  p.setInt("Level", -3);
  EXPECT_EQ(p.getInt("Level"), -3);
  p.setFloat("volume", 0.25f);
  EXPECT_EQ(p.getFloat("volume"), 0.25f);
}

TEST(Preferences, AKeyHoldsOneKindAndReadsZeroAsTheOther) {
  Preferences p;
  p.setInt("k", 5);
  // The stored 5 is not converted to 5.0f: asking for the wrong kind gives the same zero as a
  // missing key.
  EXPECT_EQ(p.getFloat("k"), 0.0f);
  p.setFloat("k", 2.5f);
  EXPECT_EQ(p.getFloat("k"), 2.5f);
  // The float replaced the int under the one key, so neither the old 5 nor a truncated 2 may
  // appear.
  EXPECT_EQ(p.getInt("k"), 0);
  EXPECT_TRUE(p.hasKey("k"));
}

TEST(Preferences, ValuesSurviveARestartWithoutAFlush) {
  TempFolder folder;
  {
    Preferences p(folder.path());
    p.setInt("selectedLevel", 12);
    p.setInt("controlType", 1);
    p.setFloat("musicVolume", 0.8f);
    p.setInt("controlType", 2);  // the later write wins
    // Both ends of the range must pass through decimal text. -2147483648 is the delicate one,
    // since its positive counterpart does not fit in int32_t.
    p.setInt("min", std::numeric_limits<int32_t>::min());
    p.setInt("max", std::numeric_limits<int32_t>::max());
  }  // quitting waits for the last write
  Preferences p(folder.path());
  EXPECT_EQ(p.getInt("selectedLevel"), 12);
  EXPECT_EQ(p.getInt("controlType"), 2);
  EXPECT_EQ(p.getFloat("musicVolume"), 0.8f);
  EXPECT_EQ(p.getInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(p.getInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(p.hasKey("other"));
}

TEST(Preferences, TheFileIsReadableTextWithAVersionHeader) {
  TempFolder folder;
  {
    Preferences p(folder.path());
    p.setFloat("musicVolume", 4.9f);
    p.setInt("selectedLevel", 3);
  }
  // The whole text is compared, so any change of format shows here. 4.9f must be written as 4.9
  // and not as the longer digits of its exact value, and the end line counts the two value lines
  // without the header.
  EXPECT_EQ(tiptoe::test::readFile(folder.prefsFile()),
            "tiptoe-prefs\t1\nfloat\tmusicVolume\t4.9\nint\tselectedLevel\t3\nend\t2\n");
}

TEST(Preferences, TheFolderIsCreatedWhenMissing) {
  TempFolder folder;
  // None of the four levels from home down to tiptoe exists yet, so creating just the last one
  // would not be enough.
  std::string nested = folder.path() + "/home/.local/share/tiptoe";
  {
    Preferences p(nested);
    p.setInt("a", 1);
    EXPECT_TRUE(p.flush());
  }
  EXPECT_EQ(Preferences(nested).getInt("a"), 1);
}

TEST(Preferences, FloatsRoundTripBitForBit) {
  // Values that a fixed number of digits or a careless parser would change: subnormals, the
  // limits, both neighbours of 1, both zeros and the infinities. 16777217 does not fit a float's
  // 24 significant bits, so that literal is already 16777216 before it is stored.
  const float awkward[] = {
      4.9f,
      0.1f,
      1.0f / 3.0f,
      1e-38f,
      -0.0f,
      0.0f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::nextafter(1.0f, 2.0f),
      std::nextafter(1.0f, 0.0f),
      16777217.0f,
      123456.789f,
      -2.5e-7f,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
  };
  TempFolder folder;
  {
    Preferences p(folder.path());
    for (size_t i = 0; i < std::size(awkward); ++i) p.setFloat("f" + std::to_string(i), awkward[i]);
    // NaN stays out of the bitwise list: it only has to read back as some NaN, whatever its bits.
    p.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  Preferences p(folder.path());
  for (size_t i = 0; i < std::size(awkward); ++i) {
    float back = p.getFloat("f" + std::to_string(i));
    // Bits are compared because == would accept 0.0f where -0.0f was stored.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(awkward[i])) << "value " << awkward[i];
  }
  EXPECT_TRUE(std::isnan(p.getFloat("nan")));
}

TEST(Preferences, KeysWithTabsNewlinesAndBackslashesSurvive) {
  // Tabs separate the fields and newlines end the lines, so a key holding either must be escaped,
  // and then so must the backslash itself: a key starting with a real backslash and t must not
  // come back as a tab. The key with a zero byte passes its length, 10, because a plain literal
  // would stop after "nul". The empty key is valid too.
  const std::string keys[] = {
      "tab\there",
      "new\nline",
      "back\\slash",
      "\\t not a tab",
      "cr\r",
      "",
      "bell\x01",
      "del\x7f",
      "tr\xc3\xa8s \xe2\x9c\x93",
      std::string("nul\0inside", 10),
      "trailing\\",
  };
  TempFolder folder;
  {
    Preferences p(folder.path());
    // Values start at 100, so a lost key, which reads 0, cannot pass for a stored one, and two
    // keys that got mixed up show as different numbers.
    for (size_t i = 0; i < std::size(keys); ++i) p.setInt(keys[i], int32_t(i) + 100);
  }
  std::string text = tiptoe::test::readFile(folder.prefsFile());
  // One line per key plus the header and the end line: no key broke a line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ptrdiff_t(std::size(keys)) + 2);
  Preferences p(folder.path());
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(p.getInt(keys[i]), int32_t(i) + 100) << i;
}

TEST(Preferences, TheListenerHearsEachChangedWriteOnly) {
  struct Heard {
    // An owned copy, because the listener receives a view whose text may not last beyond the call.
    std::string key;
    double value;
    bool isInt;
  };
  std::vector<Heard> heard;
  Preferences p;
  // The listener holds a reference to `heard`, which is declared before the store and therefore
  // destroyed after it.
  p.setWriteListener([&](std::string_view key, double value, bool isInt) {
    heard.push_back({std::string(key), value, isInt});
  });
  p.setInt("level", 4);
  p.setInt("level", 4);  // unchanged: silent
  p.setFloat("volume", 0.3f);
  p.setFloat("volume", 0.3f);
  p.setFloat("volume", -0.0f);
  p.setInt("level", 5);
  // Six writes, two of them repeats, leave four calls: level 4, volume 0.3, volume -0.0, level 5.
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].key, "level");
  EXPECT_EQ(heard[0].value, 4.0);
  EXPECT_TRUE(heard[0].isInt);
  EXPECT_EQ(heard[1].key, "volume");
  EXPECT_EQ(heard[1].value, double(0.3f));  // the float exactly, not 0.3
  EXPECT_FALSE(heard[1].isInt);
  EXPECT_TRUE(std::signbit(heard[2].value));
  EXPECT_EQ(heard[3].value, 5.0);

  // A null listener switches the reports off; the write after it must still work and add nothing
  // to the list.
  p.setWriteListener(nullptr);
  p.setInt("level", 6);
  EXPECT_EQ(heard.size(), 4u);
}

TEST(Preferences, MemoryOnlyTouchesNoDisk) {
  Preferences p(PreferencesDesc{});
  EXPECT_TRUE(p.isMemoryOnly());
  EXPECT_TRUE(p.filePath().empty());
  p.setInt("a", 1);
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(p.fileWrites(), 0u);
  EXPECT_FALSE(p.isSaveFailing());
  // The path is relative: with no folder set, a stray save could land in the working directory.
  // The check needs that directory to hold no prefs.txt of its own.
  EXPECT_FALSE(tiptoe::test::fileExists("prefs.txt"));
}

// Remembers one environment variable when built and restores it when destroyed. The optional keeps
// "was not set" apart from "was set to an empty string", so the destructor knows whether to set or
// unset.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : m_name(name) {
    // Copied at once, since a later setenv may change or free the text that getenv points to.
    if (const char* v = std::getenv(name)) m_old = v;
  }
  ~EnvironmentGuard() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }

 private:
  // Not copied, so the name must outlive the guard; the string literals used below do.
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(Preferences, DefaultDataFolderFollowsXdgThenHome) {
  // Both guards come before the first setenv, or they would remember the test's values instead of
  // the real ones.
  EnvironmentGuard xdg("XDG_DATA_HOME");
  EnvironmentGuard home("HOME");
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(Preferences::defaultDataFolder(), "/data/xdg/tiptoe");
  ::setenv("XDG_DATA_HOME", "/data/xdg/", 1);
  // The trailing slash of the variable must not turn into a double slash in the result.
  EXPECT_EQ(Preferences::defaultDataFolder(), "/data/xdg/tiptoe");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // to be ignored
  EXPECT_EQ(Preferences::defaultDataFolder(), "/home/player/.local/share/tiptoe");
  ::setenv("XDG_DATA_HOME", "", 1);
  // An empty variable counts as unset; otherwise the result would be "/tiptoe" at the root.
  EXPECT_EQ(Preferences::defaultDataFolder(), "/home/player/.local/share/tiptoe");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Preferences::defaultDataFolder(), "/home/player/.local/share/tiptoe");
  ::unsetenv("HOME");  // falls back on the user database
  std::string fromUser = Preferences::defaultDataFolder();
  // The answer depends on the machine's user entry, so only its ending is checked, and an empty
  // result is accepted for a user without a home.
  EXPECT_TRUE(fromUser.empty() || fromUser.ends_with("/.local/share/tiptoe")) << fromUser;
}

}  // namespace
