/*
 * Runs whole headless game sessions in temporary directories and checks what they leave behind.
 * runOnce writes a script, prepares and runs one session, and returns its trace as text, so that
 * two runs can be compared. The other test stops at prepare, which has to refuse bad input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

std::string runOnce(const fs::path& dir, const std::string& scriptText) {
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // session reads it.
  std::ofstream(dir / "script.jsonl") << scriptText;
  app::Options o;
  o.headless = true;
  o.seed = 7;
  o.seconds = 3;
  o.dataDir = (dir / "data").string();
  o.script = (dir / "script.jsonl").string();
  o.trace = (dir / "trace.jsonl").string();
  {
    // The inner block destroys the session before the trace is read back.
    app::GameSession session(o);
    EXPECT_EQ(session.prepare(), app::PrepareResult::Ready);
    session.prefs().setFloat("MusicVolume", 0.3f);  // a preference write shows in the trace
    EXPECT_EQ(session.run(), 0);
  }
  return readFile(dir / "trace.jsonl");
}

TEST(Session, SameSeedScriptAndDataGiveTheSameTraceByteForByte) {
  const std::string script = "{\"t\":0.5,\"axis\":\"Vertical\",\"value\":1}\n{\"t\":1,\"key\":\"space\"}\n";
  // Separate directories keep the first run's data away from the second.
  TempDir a, b;
  std::string first = runOnce(a.path, script);
  std::string second = runOnce(b.path, script);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"event\":\"scene_load\""), std::string::npos);
  EXPECT_NE(first.find("\"event\":\"pref_write\",\"key\":\"MusicVolume\",\"float\":0.3"), std::string::npos);
  EXPECT_NE(first.find("\"event\":\"quit\""), std::string::npos);
}

TEST(Session, AnUnknownSceneOrMissingScriptIsRefusedBeforeTheRun) {
  TempDir dir;
  app::Options o;
  o.headless = true;
  o.dataDir = (dir.path / "data").string();
  o.scene = "NoSuchScene";
  {
    app::GameSession session(o);
    EXPECT_EQ(session.prepare(), app::PrepareResult::BadInput);
  }
  // With the scene cleared, the missing script is the one bad input left.
  o.scene.clear();
  o.script = (dir.path / "missing.jsonl").string();
  tiptoe::test::ExpectLog refused("app.script");
  app::GameSession session(o);
  EXPECT_EQ(session.prepare(), app::PrepareResult::BadInput);
  EXPECT_EQ(refused.count(), 1);
}

}  // namespace
