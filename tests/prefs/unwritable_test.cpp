// A full disk or a folder that cannot be written does not stop the game: values live on
// in memory, one line is logged, the old file stays as it was, and the values are saved
// once writing works again, with or without a new change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_folder.h"
#include "tests/support/log_capture.h"

namespace {

using engine::prefs::Preferences;
using engine::prefs::PreferencesDesc;
using namespace std::chrono_literals;
using tiptoe::test::ExpectLog;
using tiptoe::test::readFile;
using tiptoe::test::TempFolder;
using tiptoe::test::waitFor;

/// One way to make saving fail, and to undo it. `block` returns an empty string when it
/// worked, or why this machine cannot do it.
struct Blocker {
  const char* name;
  std::function<std::string(const std::string& folder)> block;
  std::function<void(const std::string& folder)> unblock;
  bool keepsOldFile;  // false when the blocker itself has to move the old file away
};

void PrintTo(const Blocker& c, std::ostream* os) { *os << c.name; }

bool canCreateFileIn(const std::string& folder) {
  std::string probe = folder + "/probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

rlimit g_oldFileSizeLimit;
sighandler_t g_oldXfszHandler;

const Blocker kBlockers[] = {
    {"ReadOnlyFolder",
     [](const std::string& folder) -> std::string {
       ::chmod(folder.c_str(), 0555);
       if (!canCreateFileIn(folder)) return {};
       ::chmod(folder.c_str(), 0755);
       return "running with privileges that write past folder permissions (root)";
     },
     [](const std::string& folder) { ::chmod(folder.c_str(), 0755); }, true},
    {"FullDisk",
     // Past the file size limit a write fails with EFBIG, as a full disk fails with ENOSPC.
     [](const std::string&) -> std::string {
       ::getrlimit(RLIMIT_FSIZE, &g_oldFileSizeLimit);
       g_oldXfszHandler = ::signal(SIGXFSZ, SIG_IGN);
       rlimit tiny = g_oldFileSizeLimit;
       tiny.rlim_cur = 8;
       return ::setrlimit(RLIMIT_FSIZE, &tiny) == 0 ? std::string() : "cannot lower the file size limit";
     },
     [](const std::string&) {
       ::setrlimit(RLIMIT_FSIZE, &g_oldFileSizeLimit);
       ::signal(SIGXFSZ, g_oldXfszHandler);
     },
     true},
    {"TemporaryFileCannotBeCreated",
     // Something that is not ours sits where the temporary file goes.
     [](const std::string& folder) -> std::string {
       std::filesystem::create_directory(folder + "/prefs.txt.tmp");
       tiptoe::test::writeFile(folder + "/prefs.txt.tmp/other", "x");
       return {};
     },
     [](const std::string& folder) { std::filesystem::remove_all(folder + "/prefs.txt.tmp"); }, true},
    {"FolderIsAFile",
     // The data folder's path names a regular file: nothing can be created under it.
     [](const std::string& folder) -> std::string {
       std::filesystem::remove_all(folder);
       tiptoe::test::writeFile(folder, "not a folder");
       return {};
     },
     [](const std::string& folder) { std::filesystem::remove(folder); }, false},
};

class Unwritable : public ::testing::TestWithParam<Blocker> {
 protected:
  // The store lives in a folder of its own, so FolderIsAFile can replace it.
  std::string dataFolder() const { return m_root.path() + "/data"; }
  std::string prefsFile() const { return dataFolder() + "/prefs.txt"; }

  void startWithASavedFile(std::chrono::milliseconds retryInterval) {
    m_prefs = std::make_unique<Preferences>(
        PreferencesDesc{.folder = dataFolder(), .retryInterval = retryInterval});
    m_prefs->setInt("level", 3);
    m_prefs->setFloat("volume", 1.0f);
    ASSERT_TRUE(m_prefs->flush());
    m_oldText = readFile(prefsFile());
  }

  void block() {
    std::string why = GetParam().block(dataFolder());
    if (!why.empty()) GTEST_SKIP() << GetParam().name << " cannot be simulated here: " << why;
    m_blocked = true;
  }
  void unblock() {
    if (m_blocked) GetParam().unblock(dataFolder());
    m_blocked = false;
  }
  void TearDown() override {
    unblock();
    m_prefs.reset();
  }

  TempFolder m_root;
  std::unique_ptr<Preferences> m_prefs;
  std::string m_oldText;
  bool m_blocked = false;
};

TEST_P(Unwritable, TheGameRunsOnFromMemoryAndSavesLaterUnprompted) {
  startWithASavedFile(100ms);
  block();
  if (!m_blocked) return;
  ExpectLog failed("prefs.write_failed");

  // Many writes and flushes, and time for several periodic retries: one log line.
  for (int i = 0; i < 20; ++i) {
    m_prefs->setInt("level", 4 + i);
    EXPECT_FALSE(m_prefs->flush());
  }
  m_prefs->setFloat("volume", 0.5f);
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(m_prefs->isSaveFailing());
  EXPECT_EQ(m_prefs->getInt("level"), 23);
  EXPECT_EQ(m_prefs->getFloat("volume"), 0.5f);
  EXPECT_EQ(failed.count(), 1);
  if (GetParam().keepsOldFile) {
    EXPECT_EQ(readFile(prefsFile()), m_oldText);
  }

  // Writable again: the periodic retry saves without any new change.
  unblock();
  ASSERT_TRUE(waitFor([&] { return !m_prefs->isSaveFailing(); }));
  EXPECT_EQ(failed.count(), 1);
  m_prefs.reset();
  Preferences again(dataFolder());
  EXPECT_EQ(again.getInt("level"), 23);
  EXPECT_EQ(again.getFloat("volume"), 0.5f);
}

TEST_P(Unwritable, TheNextChangeTriesAgain) {
  startWithASavedFile(std::chrono::hours(1));  // no periodic retry within this test
  block();
  if (!m_blocked) return;
  ExpectLog failed("prefs.write_failed");
  m_prefs->setInt("level", 4);
  EXPECT_FALSE(m_prefs->flush());
  unblock();
  m_prefs->setInt("level", 5);
  // Left alone, the writer saves it soon after the change (no flush asked for).
  ASSERT_TRUE(waitFor([&] { return !m_prefs->isSaveFailing(); }));
  EXPECT_EQ(failed.count(), 1);
  EXPECT_NE(readFile(prefsFile()).find("int\tlevel\t5\n"), std::string::npos);
}

TEST_P(Unwritable, QuittingWhileSavingFailsKeepsTheOldFile) {
  startWithASavedFile(100ms);
  block();
  if (!m_blocked) return;
  {
    ExpectLog failed("prefs.write_failed");
    m_prefs->setInt("level", 9);
    m_prefs.reset();  // one last attempt, then it gives up without hanging
    EXPECT_EQ(failed.count(), 1);
  }
  unblock();
  if (GetParam().keepsOldFile) {
    EXPECT_EQ(Preferences(dataFolder()).getInt("level"), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, Unwritable, ::testing::ValuesIn(kBlockers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
