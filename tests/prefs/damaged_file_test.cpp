// A damaged or unreadable file never stops the game: it is kept aside, one line is
// logged, and the game starts from what could be read, saving a clean file.

#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_file.h"
#include "tests/prefs/prefs_test_folder.h"
#include "tests/support/log_capture.h"

namespace {

using engine::prefs::Preferences;
using tiptoe::test::ExpectLog;
using tiptoe::test::fileExists;
using tiptoe::test::readFile;
using tiptoe::test::TempFolder;
using tiptoe::test::writeFile;

struct DamageCase {
  const char* name;
  std::string text;
  std::map<std::string, int> ints;  // what the game must start with
  std::map<std::string, float> floats;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

void expectValues(const Preferences& p, const DamageCase& c) {
  for (const auto& [key, value] : c.ints) EXPECT_EQ(p.getInt(key), value) << key;
  for (const auto& [key, value] : c.floats) EXPECT_EQ(p.getFloat(key), value) << key;
}

bool fileIsClean(const std::string& path) {
  engine::prefs::detail::ValueMap values;
  return !engine::prefs::detail::parsePrefsText(readFile(path), values).damaged();
}

TEST_P(DamagedFile, IsKeptAsideAndTheReadableLinesAreKept) {
  const DamageCase& c = GetParam();
  TempFolder folder;
  writeFile(folder.prefsFile(), c.text);
  {
    ExpectLog damaged("prefs.damaged");
    Preferences p(folder.path());
    EXPECT_EQ(damaged.count(), 1);
    expectValues(p, c);
    EXPECT_FALSE(p.hasKey("bad"));
    // The game goes on writing, and the damaged copy is left as it was.
    p.setInt("afterwards", 1);
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(readFile(folder.file("prefs.txt.damaged-1")), c.text);
  }
  // The new file is clean and holds the readable lines: a second start logs nothing.
  EXPECT_TRUE(fileIsClean(folder.prefsFile()));
  Preferences again(folder.path());
  expectValues(again, c);
  EXPECT_EQ(again.getInt("afterwards"), 1);
}

const std::string kHeader = "tiptoe-prefs\t1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamageCase{"GarbageLine",
                   kHeader + "int\tlevel\t4\n#@!garbage\nfloat\tvolume\t0.5\n",
                   {{"level", 4}},
                   {{"volume", 0.5f}}},
        DamageCase{"NoHeader", "int\tlevel\t4\n", {{"level", 4}}, {}},
        DamageCase{"CutOffLastLine", kHeader + "int\tlevel\t4\nint\tbad\t12", {{"level", 4}}, {}},
        DamageCase{"BadNumber", kHeader + "int\tbad\t1x\nfloat\tvolume\t0.25\n", {}, {{"volume", 0.25f}}},
        DamageCase{"Empty", "", {}, {}}, DamageCase{"ZeroFilled", std::string(512, '\0'), {}, {}},
        DamageCase{"BinaryJunk",
                   "\x7f"
                   "ELF\x02\x01\x01\nint\tlevel\t9\n\xff\xff",
                   {{"level", 9}},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedFileCopies, AnOlderDamagedCopyIsNeverOverwritten) {
  TempFolder folder;
  writeFile(folder.file("prefs.txt.damaged-1"), "first");
  writeFile(folder.file("prefs.txt.damaged-2"), "second");
  writeFile(folder.prefsFile(), "third\n");
  ExpectLog damaged("prefs.damaged");
  Preferences p(folder.path());
  EXPECT_EQ(damaged.count(), 1);
  EXPECT_EQ(readFile(folder.file("prefs.txt.damaged-1")), "first");
  EXPECT_EQ(readFile(folder.file("prefs.txt.damaged-2")), "second");
  EXPECT_EQ(readFile(folder.file("prefs.txt.damaged-3")), "third\n");
}

TEST(DamagedFileCopies, AnUnreadableFileIsKeptAsideToo) {
  TempFolder folder;
  // A folder where the file should be cannot be read as one (root reads past chmod).
  std::filesystem::create_directory(folder.prefsFile());
  writeFile(folder.prefsFile() + "/inside", "x");
  {
    ExpectLog damaged("prefs.damaged");
    Preferences p(folder.path());
    EXPECT_EQ(damaged.count(), 1);
    p.setInt("level", 2);
    EXPECT_TRUE(p.flush());
  }
  EXPECT_EQ(readFile(folder.file("prefs.txt.damaged-1/inside")), "x");
  EXPECT_EQ(Preferences(folder.path()).getInt("level"), 2);
}

TEST(DamagedFileCopies, AFifoWhereTheFileShouldBeNeitherBlocksTheStartNorStays) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.prefsFile().c_str(), 0600), 0);
  {
    ExpectLog damaged("prefs.damaged");
    Preferences p(folder.path());  // would wait for a writer for ever with a plain open
    EXPECT_EQ(damaged.count(), 1);
    p.setInt("level", 2);
    EXPECT_TRUE(p.flush());
  }
  EXPECT_EQ(Preferences(folder.path()).getInt("level"), 2);
}

TEST(DamagedFileCopies, ACleanFileIsNeitherLoggedNorRewritten) {
  TempFolder folder;
  // Hand-edited: unsorted, blank line, Windows endings. Still clean.
  writeFile(folder.prefsFile(), "tiptoe-prefs\t1\r\nint\tz\t1\r\n\r\nint\ta\t2\r\n");
  Preferences p(folder.path());
  EXPECT_EQ(p.getInt("z"), 1);
  EXPECT_EQ(p.getInt("a"), 2);
  EXPECT_TRUE(p.flush());
  EXPECT_EQ(p.fileWrites(), 0u);
  EXPECT_FALSE(fileExists(folder.file("prefs.txt.damaged-1")));
}

}  // namespace
