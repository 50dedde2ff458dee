// A house of the player's own, played with --level from any folder, and what happens
// when a level's file is damaged: a log line naming the field, and a run that refuses
// to start (or ends) with exit code 2, never an empty world and never a crash.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/session.h"
#include "content/level_data.h"
#include "content/level_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

/// A small house: one room with a floor volume, a bed, a breakable window and a donut.
constexpr const char* kLittleHouse = R"({
  "name": "Shed",
  "task": "Look around the shed.",
  "playerStart": [0, 0, 0],
  "boxes": [{"name": "Floor", "center": [0, -0.1, 0], "size": [8, 0.2, 8]}],
  "walls": [{"from": [-4, -4], "to": [4, -4], "openings": [{"at": 4, "width": 1.4, "bottom": 0.9, "top": 2.0}]}],
  "windows": [{"name": "ShedWindow", "center": [0, 1.45, -4], "breakable": true}],
  "items": [{"kind": "bed", "position": [2, 0, 2], "size": [2, 1.5, 2]}, {"kind": "donut", "position": [-2, 0.35, 2]}],
  "volumes": [{"name": "ShedFloor", "center": [0, 1.3, 0], "size": [8, 2.6, 8], "floor": 4}]
})";

// googletest builds a fresh fixture object for each test, so `dir` is new each time and files
// written by one test are not seen by the next.
class LevelFiles : public ::testing::Test {
 protected:
  TempDir dir;
  // Data folder and trace both lie under `dir`, which lets a test read `trace.jsonl` back after
  // its run. Tests take this as a base and then change single fields, such as the level or the run
  // length.
  app::Options options() {
    app::Options o;
    o.headless = true;
    o.seconds = 1;
    o.dataDir = (dir.path / "data").string();
    o.trace = (dir.path / "trace.jsonl").string();
    return o;
  }
  // The stream is a temporary, so it is flushed and closed at the end of its statement and a
  // session may open the file at once. Writing to an existing name replaces the content, which the
  // test that breaks a level between loads relies on. Folders in `name` must exist already, since
  // a stream creates none.
  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir.path / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
};

TEST_F(LevelFiles, AHouseFromAnyFolderPlaysWithLevel) {
  app::Options o = options();
  o.level = write("shed.json", kLittleHouse).string();
  {
    // The session lives in its own block so that it is destroyed before the trace is read below.
    app::GameSession session(o);
    ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
    EXPECT_NE(session.world().find("ShedWindow"), nullptr);
    // The level gives the bed no name, only the kind "bed", so the object's name has to come from
    // the kind. The minimap camera is not in the level's text at all and must be added by the
    // scene.
    EXPECT_NE(session.world().find("Bed"), nullptr);
    EXPECT_NE(session.world().find("MinimapCamera"), nullptr);
    EXPECT_EQ(session.run(), 0);
  }
  const std::string trace = readFile(dir.path / "trace.jsonl");
  // A level given by path is traced as "CustomLevel", not by the "Shed" in its file. Floor 4 is
  // the number on the ShedFloor volume, which spans y 0 to 2.6 and x and z -4 to 4, so it contains
  // the player's start at the origin.
  EXPECT_NE(trace.find(R"("event":"scene_load","scene":"CustomLevel")"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("event":"floor","who":"player","floor":4)"), std::string::npos) << trace;
}

/// What stands at the level's path.
enum class Made { Text, Nothing, Folder, Fifo, Oversized };
struct Damage {
  const char* name;
  Made made;
  const char* text;    ///< the file's content, for Made::Text
  const char* logged;  ///< what the log line says is wrong
};
class DamagedLevelFiles : public LevelFiles, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedLevelFiles, RefuseToStartNamingWhatIsWrong) {
  const Damage& d = GetParam();
  app::Options o = options();
  const fs::path level = dir.path / "house.json";
  // The path is set whatever gets made there; for Made::Nothing it stays a path to nothing.
  o.level = level.string();
  switch (d.made) {
    case Made::Text: write("house.json", d.text); break;
    case Made::Nothing: break;
    case Made::Folder: fs::create_directory(level); break;
    case Made::Fifo: ASSERT_EQ(::mkfifo(level.c_str(), 0600), 0); break;  // opened, it would wait for a writer
    // One byte over the limit is the smallest size to be refused. Spaces alone are not valid JSON
    // either, so a message about size shows that the size is what gets reported.
    case Made::Oversized: write("house.json", std::string(content::level_limits::kMaxFileBytes + 1, ' ')); break;
  }
  tiptoe::test::ExpectLog expected("content.level");
  app::GameSession session(o);
  EXPECT_EQ(session.prepare(), app::PrepareResult::BadInput);
  // Fatal on a mismatch, because the next line reads the first captured line.
  ASSERT_EQ(expected.count(), 1);
  const std::string& message = expected.lines()[0].message;
  EXPECT_NE(message.find(level.string()), std::string::npos) << "names the file: " << message;
  EXPECT_NE(message.find(d.logged), std::string::npos) << message;
  EXPECT_EQ(session.world().find("Player"), nullptr) << "no half-built house";
}

// Both 1e30 and the number 1 for `breakable` are well-formed JSON, so these two cases must be
// caught by checks on the field itself, and the log has to give its path with the array index. The
// last argument turns the case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    LevelFiles, DamagedLevelFiles,
    testing::Values(
        Damage{"NotJson", Made::Text, "{\"name\": \"Shed\", \"playerStart\": [0, 0", "not valid JSON"},
        Damage{"BadField", Made::Text,
               R"({"name":"Shed","playerStart":[0,0,0],"boxes":[{"center":[0,0,0],"size":[1e30,1,1]}]})", "boxes[0].size"},
        Damage{"WrongKind", Made::Text,
               R"({"name":"Shed","playerStart":[0,0,0],"windows":[{"center":[0,1,0],"breakable":1}]})",
               "windows[0].breakable"},
        Damage{"Missing", Made::Nothing, "", "No such file or directory"},
        Damage{"Folder", Made::Folder, "", "a folder, not a file"},
        Damage{"Fifo", Made::Fifo, "", "not a regular file"},
        Damage{"Oversized", Made::Oversized, "", "larger than 16 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFiles, ADamagedFileOfASceneByNameEndsTheRunToo) {
  // The game's own build settings: the folder below holds only the level.
  const std::string shipped = content::contentFolder() + "/build_settings.json";
  // The content folder of the build list, with the test house's file cut short.
  fs::create_directories(dir.path / "content" / "levels");
  // The copy is made before the environment variable changes, so that contentFolder() here cannot
  // resolve to the temporary folder that is being filled.
  fs::copy_file(content::contentFolder() + "/build_settings.json", dir.path / "content" / "build_settings.json");
  write("content/levels/test_house.json", "{\"name\": \"TestHouse\", \"playerStart\": [5.0, 0.0,");
  setenv("TIPTOE_CONTENT_DIR", (dir.path / "content").c_str(), 1);
  app::Options o = options();
  o.scene = "TestHouse";
  o.settings = shipped;
  {
    tiptoe::test::ExpectLog expected("content.level");
    app::GameSession session(o);
    EXPECT_EQ(session.prepare(), app::PrepareResult::BadInput);
    EXPECT_EQ(expected.count(), 1);
  }
  // The environment belongs to the whole process, so a later test would otherwise be pointed at
  // the cut-off house. The session is already gone by now, as its block has ended.
  unsetenv("TIPTOE_CONTENT_DIR");
}

TEST_F(LevelFiles, ALevelThatBreaksBetweenLoadsEndsTheRunWithExitCodeTwo) {
  app::Options o = options();
  o.seconds = 5;
  const fs::path file = write("shed.json", kLittleHouse);
  o.level = file.string();
  app::GameSession session(o);
  ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
  session.frame(0.02f);
  // Same path, new content: the first load succeeded and the second must fail. The rise of 3e38
  // still fits a float, whose largest value is about 3.4e38, so it has to be refused for its size
  // and not as infinity.
  write("shed.json", R"({"name":"Shed","playerStart":[0,0,0],"stairs":[{"start":[0,0,0],"rise":3e38}]})");
  tiptoe::test::ExpectLog expected("content.level");
  session.world().loadScene("CustomLevel");  // the HUD's restart does this
  EXPECT_EQ(session.run(), content::kBadLevelExitCode);
  EXPECT_EQ(expected.count(), 1);
  // The run was allowed 5 s, so a world time under 1 s shows that the failed load ended it.
  EXPECT_LT(session.world().time(), 1.0) << "stopped at the failed load, not after --seconds";
}

#ifndef TIPTOE_ROUTES_DIR
// Used when the build defines no folder. It is relative, so it resolves only if the tests start in
// the folder that holds `scripts`.
#define TIPTOE_ROUTES_DIR "scripts/routes"
#endif

TEST_F(LevelFiles, TheCanThrownAtTheKitchenWindowBreaksItOnce) {
  // scripts/routes/test_house_break_window.jsonl: the HUD's buttons and the touch pad
  // only, as a player plays it.
  app::Options o = options();
  o.seconds = -1;
  o.scene = "TestHouse";
  o.enemyStill = true;  // nobody in the kitchen to interrupt the throw
  o.script = std::string(TIPTOE_ROUTES_DIR) + "/test_house_break_window.jsonl";
  app::GameSession session(o);
  ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
  engine::scene::GameObject* can = session.world().find("Can");
  ASSERT_NE(can, nullptr);
  // The object may be gone by the end of the run, which would leave the plain pointer dangling.
  // The reference can be tested first, as is done before the position is read.
  const engine::scene::ObjectRef canRef = can->ref();
  EXPECT_EQ(session.run(), 0);
  const std::string trace = readFile(dir.path / "trace.jsonl");
  size_t first = trace.find(R"("event":"window_broken","name":"KitchenWindow")");
  ASSERT_NE(first, std::string::npos) << trace;
  // The match starts at "event", and the word window_broken takes up offsets 9 to 21 of it.
  // Searching from 30 on skips that word, so a hit would be a second break, of this window or
  // another.
  EXPECT_EQ(trace.find("window_broken", first + 30), std::string::npos) << "once";
  ASSERT_TRUE(canRef);
  EXPECT_LT(canRef->transform().position().z, 0.0f) << "out through the window";
}

// The counts passed include the program's name. Parsing reports failure through an empty
// `options`, so the first check is fatal before the value is read.
TEST(LevelOption, NamesAFileAndCannotBeGivenWithAScene) {
  const char* ok[] = {"tiptoe", "--level", "my house.json"};
  app::ParseResult p = app::parseOptions(3, ok);
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->level, "my house.json");
  const char* both[] = {"tiptoe", "--level", "a.json", "--scene", "TestHouse"};
  EXPECT_FALSE(app::parseOptions(5, both).options);
  const char* bare[] = {"tiptoe", "--level"};
  EXPECT_FALSE(app::parseOptions(2, bare).options);
}

}  // namespace
