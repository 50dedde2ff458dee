// A process killed at any moment of a stream of writes leaves a file that loads, in
// which each value is the one last saved or the one being saved, never a mix of bytes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_file.h"
#include "tests/prefs/prefs_test_folder.h"

namespace {

using engine::prefs::Preferences;
using engine::prefs::PreferencesDesc;
using tiptoe::test::TempFolder;

constexpr int kKeys = 8;
constexpr int kRounds = 60;
// Bases stay below 2^24 so every counter is also an exact float.
constexpr int32_t kBaseStep = 100000;

std::string intKey(int i) { return "counter" + std::to_string(i); }
std::string floatKey(int i) { return "counter\t" + std::to_string(i) + ".f"; }

void writeRound(Preferences& p, int32_t counter) {
  for (int i = 0; i < kKeys; ++i) {
    p.setInt(intKey(i), counter);
    p.setFloat(floatKey(i), float(counter));
  }
}

/// The child: writes counter after counter, all keys with the same counter, and tells the
/// parent each counter that flush() has confirmed on disk. Never returns.
[[noreturn]] void writeUntilKilled(const std::string& folder, int32_t base, int reportFd) {
  // No write delay: the writer thread starts saving in the middle of a round too.
  Preferences p(PreferencesDesc{.folder = folder, .writeDelay = std::chrono::milliseconds(0)});
  for (int32_t counter = base + 1; counter < base + kBaseStep; ++counter) {
    writeRound(p, counter);
    if (p.flush() && ::write(reportFd, &counter, sizeof counter) != sizeof counter) break;
  }
  ::_exit(0);
}

TEST(PrefsCrash, KillingTheWriterAtRandomMomentsNeverLeavesAHalfWrittenFile) {
  TempFolder folder;
  std::mt19937 random(12345);
  // Long enough that a writer slowed by the sanitizers or a busy machine (each save
  // also keeps the file it replaces) still confirms something in most rounds.
  std::uniform_int_distribution<int> delayMicros(0, 60000);
  int roundsWithCommits = 0;
  int roundsWithMixedCounters = 0;

  for (int round = 1; round <= kRounds; ++round) {
    const int32_t base = round * kBaseStep;
    {
      // The "old" values for this round. The store is gone (its thread joined) before fork.
      Preferences p(folder.path());
      writeRound(p, base);
      ASSERT_TRUE(p.flush());
    }

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeUntilKilled(folder.path(), base, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own in round " << round;

    int32_t committed = base;
    int32_t reported = 0;
    while (::read(fds[0], &reported, sizeof reported) == sizeof reported) committed = reported;
    ::close(fds[0]);
    if (committed > base) ++roundsWithCommits;

    // The file as it lies: our header, every line good.
    std::string text = tiptoe::test::readFile(folder.prefsFile());
    engine::prefs::detail::ValueMap onDisk;
    auto report = engine::prefs::detail::parsePrefsText(text, onDisk);
    ASSERT_FALSE(report.damaged()) << "round " << round << ":\n" << text;
    ASSERT_EQ(report.goodLines, 2 * kKeys) << text;

    // Loading it logs nothing (an error line would fail the test), and each key holds
    // the last confirmed counter or the one the writer was busy with.
    Preferences p(folder.path());
    bool sawNext = false, sawCommitted = false;
    for (int i = 0; i < kKeys; ++i) {
      int32_t v = p.getInt(intKey(i));
      float f = p.getFloat(floatKey(i));
      ASSERT_TRUE(v == committed || v == committed + 1)
          << "round " << round << " key " << i << ": " << v << ", confirmed " << committed;
      ASSERT_TRUE(f == float(committed) || f == float(committed + 1)) << "round " << round << ": " << f;
      (v == committed ? sawCommitted : sawNext) = true;
    }
    if (sawCommitted && sawNext) ++roundsWithMixedCounters;
  }
  // The random delays must have let the writer confirm something in most rounds, or the
  // test proved little.
  EXPECT_GE(roundsWithCommits, kRounds / 3);
  RecordProperty("roundsWithCommits", roundsWithCommits);
  RecordProperty("roundsWithMixedCounters", roundsWithMixedCounters);
}

}  // namespace
