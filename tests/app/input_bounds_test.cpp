// What comes from outside the game (files named on the command line) is checked where
// it enters: a refused input stops the run before it starts, with a log line naming
// it; an output that cannot be written makes the run exit 3; a bounded run ends even
// while a window has stopped the game clock.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/session.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tiptoe::test::ExpectLog;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

// Leaves the scene, the script and the run length at their defaults; the data folder is only named
// here, not created.
app::Options headless(const TempDir& dir) {
  app::Options o;
  o.headless = true;
  o.dataDir = dir.file("data");
  return o;
}

// One way to hand the game a bad file. The name becomes the test's suffix, so it must be unique
// and made of letters, digits or underscores; arrange runs after headless() and may change any
// option.
struct RefusedCase {
  const char* name;
  const char* logId;
  // Returns void because ASSERT_ macros, used in one of the cases, can only return from a void
  // function.
  std::function<void(const TempDir&, app::Options&)> arrange;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase; without it a failing case would be printed as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedInput : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInput, StopsTheRunBeforeItStartsAndSaysWhy) {
  TempDir dir;
  app::Options o = headless(dir);
  GetParam().arrange(dir, o);
  // Set up before the session is constructed, so a line logged by the constructor or by prepare()
  // is counted.
  ExpectLog refused(GetParam().logId);
  app::GameSession session(o);
  EXPECT_EQ(session.prepare(), app::PrepareResult::BadInput);
  EXPECT_GE(refused.count(), 1);
}

// One valid line, so the cases that use it are refused for their size or their path and not for
// what the script says.
const std::string kScript = "{\"t\":0.1,\"key\":\"a\"}\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInput,
    testing::Values(
        RefusedCase{"ScriptIsAFolder", "app.script",
                    [](const TempDir& d, app::Options& o) { o.script = d.path.string(); }},
        RefusedCase{"ScriptIsADevice", "app.script", [](const TempDir&, app::Options& o) { o.script = "/dev/zero"; }},
        RefusedCase{"ScriptIsAFifo", "app.script",
                    [](const TempDir& d, app::Options& o) {
                      o.script = d.file("fifo");
                      // Opening a FIFO for reading normally blocks until a writer comes, and none
                      // does here, so a plain open would hang the test instead of failing it.
                      ASSERT_EQ(::mkfifo(o.script.c_str(), 0600), 0);
                    }},
        RefusedCase{"ScriptTooLarge", "app.script",
                    [](const TempDir& d, app::Options& o) {
                      o.script = d.file("huge.jsonl");
                      std::ofstream(o.script) << kScript;
                      // Growing the file gives it a size one byte over the limit without writing
                      // that many bytes.
                      fs::resize_file(o.script, app::kMaxScriptBytes + 1);
                    }},
        RefusedCase{"ScriptWithAWrongTypedField", "app.script",
                    [](const TempDir& d, app::Options& o) {
                      o.script = d.file("bad.jsonl");
                      // The line is well-formed JSON; only the number given for the action is of
                      // the wrong type.
                      std::ofstream(o.script) << "{\"t\":0,\"button\":\"Jump\",\"action\":5}\n";
                    }},
        RefusedCase{"TraceIsTheScript", "app.same_file",
                    [](const TempDir& d, app::Options& o) {
                      o.script = d.file("s.jsonl");
                      std::ofstream(o.script) << kScript;
                      // The same file spelled differently: comparing the two option strings would
                      // miss it.
                      o.trace = d.path.string() + "/./s.jsonl";
                    }},
        RefusedCase{"TraceIsThePreferencesFile", "app.same_file",
                    [](const TempDir& d, app::Options& o) { o.trace = d.file("data/prefs.txt"); }},
        RefusedCase{"ScreenshotIsThePreferencesFile", "app.same_file",
                    [](const TempDir& d, app::Options& o) { o.screenshot = d.file("data/../data/prefs.txt"); }},
        RefusedCase{"TraceIsTheScreenshot", "app.same_file",
                    [](const TempDir& d, app::Options& o) {
                      o.trace = d.file("out");
                      // This path leaves the temporary folder and comes back into it, so it names
                      // the same file as the trace. The case creates neither, so the match has to
                      // be found from the paths.
                      o.screenshot = d.path.string() + "/../" + d.path.filename().string() + "/out";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a file for writing normally empties it, so the clash must be found before the trace is
// opened. Reading the script back shows that its bytes survived.
TEST(RefusedInputLeavesFiles, ATraceNamedLikeTheScriptDoesNotTruncateIt) {
  TempDir dir;
  app::Options o = headless(dir);
  o.script = dir.file("s.jsonl");
  std::ofstream(o.script) << kScript;
  o.trace = o.script;
  ExpectLog refused("app.same_file");
  app::GameSession session(o);
  EXPECT_EQ(session.prepare(), app::PrepareResult::BadInput);
  EXPECT_EQ(readFile(o.script), kScript);
}

// The build settings named by --settings: refused as a file, the run goes on without
// them (as with a damaged one), and a FIFO or a device never holds up the start.
TEST(SettingsFile, AFifoOrADeviceIsRefusedWithoutBlocking) {
  TempDir dir;
  std::string fifo = dir.file("settings.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each path gets its own session and its own log count, so one refusal cannot stand in for the
  // other. Reading /dev/zero would never reach an end.
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    app::Options o = headless(dir);
    o.frames = 1;
    o.settings = path;
    ExpectLog refused("settings.invalid");
    app::GameSession session(o);
    EXPECT_EQ(session.prepare(), app::PrepareResult::Ready) << path;
    EXPECT_EQ(refused.count(), 1) << path;
  }
}

TEST(Outputs, ATraceThatCannotBeWrittenEndsTheRunWithExitThree) {
  TempDir dir;
  app::Options o = headless(dir);
  o.frames = 3;
  // On Linux this device opens normally and fails each write as if the disk were full, so
  // prepare() succeeds and the failure shows only in run().
  o.trace = "/dev/full";
  ExpectLog failed("trace.write_failed");
  app::GameSession session(o);
  ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
  EXPECT_EQ(session.run(), app::kExitWriteFailed);
  EXPECT_EQ(failed.count(), 1) << "said once, not once a line";
}

TEST(RunLength, SecondsCountWhileAWindowHasStoppedTheGameClock) {
  TempDir dir;
  app::Options o = headless(dir);
  o.scene = "TestHouse";
  // The click at 0.5 s stops the game clock after about 25 frames, and the other 75 must still
  // count. If seconds followed the game clock, the loop would go on to its limit.
  o.seconds = 2;
  o.script = dir.file("s.jsonl");
  std::ofstream(o.script) << "{\"t\":0.5,\"click\":\"OptionsButton\"}\n";
  app::GameSession session(o);
  ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
  int frames = 0;
  // The limit of 1000 frames turns a run that never ends into a failed check instead of a hang.
  while (!session.shouldStop() && frames < 1000) {
    session.frame(o.frameTime);
    ++frames;
  }
  EXPECT_TRUE(session.shouldStop());
  EXPECT_EQ(session.world().timeScale(), 0.0f) << "the options window should have stopped the clock";
  // 2 s in frames of 0.02 s makes exactly 100.
  EXPECT_EQ(frames, 100);
}

// Headless with no end given: a minute without a script, the whole script with one.
TEST(RunLength, HeadlessWithoutAScriptRunsAMinuteAndAScriptRunsToItsEnd) {
  TempDir dir;
  app::Options o = headless(dir);
  o.trace = dir.file("trace.jsonl");
  {
    app::GameSession session(o);
    ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
    EXPECT_EQ(session.run(), 0);
    // 60 s in frames of 0.02 s.
    EXPECT_EQ(session.world().clock().frameCount(), 3000u);
  }
  o.script = dir.file("s.jsonl");
  // The only event lies beyond the default minute: a run that still stopped at 60 s would count
  // 3000 frames, while reaching 70 s takes 3500. The upper bound allows two frames more for the
  // run to end.
  std::ofstream(o.script) << "{\"t\":70,\"key\":\"a\"}\n";
  app::GameSession session(o);
  ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
  EXPECT_EQ(session.run(), 0);
  EXPECT_GE(session.world().clock().frameCount(), 3500u);
  EXPECT_LE(session.world().clock().frameCount(), 3502u);
}

}  // namespace
