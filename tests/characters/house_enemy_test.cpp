// The enemy in the test house, played headless through a GameSession as the game
// runs: the trace says what it did. Some runs use a copy of the house with one thing
// moved (a hiding place by the player's start, the player and a ball in the hall), so
// that a short run reaches the moment it is about; the copy is the real level file
// with that change, read from a content folder of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "app/session.h"
#include "content/level_scene.h"
#include "content/level_data.h"
#include "game/characters/baby_control.h"
#include "game/player/first_person_controller.h"
#include "game/ui/ui_control_script.h"
#include "tests/support/temp_dir.h"

#ifndef TIPTOE_CONTENT_SOURCE_DIR
#define TIPTOE_CONTENT_SOURCE_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using tiptoe::test::TempDir;

json realHouse() {
  std::ifstream in(std::string(TIPTOE_CONTENT_SOURCE_DIR) + "/levels/test_house.json");
  return json::parse(in);
}

/// One trace line by event name, with the time of the line.
struct Event {
  double t;
  json fields;
};

class HouseRun {
 public:
  /// `house`: the level to play as the test house; empty plays the real one.
  HouseRun(const TempDir& dir, const json& house = {}, bool enemyStill = false) {
    // Only the level is the test's own: the build settings stay the game's.
    const std::string settings = content::contentFolder() + "/build_settings.json";
    if (!house.is_null()) {
      fs::create_directories(dir.path / "content" / "levels");
      std::ofstream(dir.path / "content" / "levels" / "test_house.json") << house.dump(2);
      setenv("TIPTOE_CONTENT_DIR", (dir.path / "content").c_str(), 1);
    }
    app::Options o;
    o.headless = true;
    o.scene = "TestHouse";
    o.enemyStill = enemyStill;
    o.settings = settings;
    o.dataDir = (dir.path / "data").string();
    o.trace = (dir.path / "trace.jsonl").string();
    m_tracePath = o.trace;
    session = std::make_unique<app::GameSession>(o);
    ready = session->prepare() == app::PrepareResult::Ready;
    unsetenv("TIPTOE_CONTENT_DIR");
  }
  void frame() { session->frame(0.02f); }
  /// Frames until `done` holds or `seconds` of game time have passed.
  void runUntil(double seconds, const std::function<bool()>& done = [] { return false; }) {
    while (world().time() + 1e-6 < seconds && !done()) frame();
  }
  engine::scene::World& world() { return session->world(); }
  game::FirstPersonController& player() {
    return *world().findWithTag("Player")->getComponent<game::FirstPersonController>();
  }
  engine::scene::GameObject& enemy() { return *world().findWithTag("Enemy"); }
  game::BabyControl& baby() { return *enemy().getComponent<game::BabyControl>(); }
  bool click(const char* name) { return session->ui().clickByName(name); }

  std::vector<Event> events(const std::string& name) {
    std::ifstream in(m_tracePath);
    std::vector<Event> out;
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line, nullptr, false);
      if (j.is_object() && j.value("event", "") == name) out.push_back({j["t"].get<double>(), j});
    }
    return out;
  }

  std::unique_ptr<app::GameSession> session;
  bool ready = false;

 private:
  std::string m_tracePath;
};

/// A hiding place around the player's start, so the player can hide at once.
json houseWithABedAtTheStart() {
  json house = realHouse();
  house["items"].push_back(
      {{"kind", "bed"}, {"name", "Bed"}, {"position", house["playerStart"]}, {"size", {2.0, 1.8, 2.0}}, {"yaw", 90}});
  return house;
}

TEST(HouseEnemy, ThePlayerStandingInItsPathIsSeenChasedAndCaughtAndTheGameOverWindowOpens) {
  TempDir dir;
  HouseRun run(dir);
  ASSERT_TRUE(run.ready);
  run.runUntil(40, [&] { return run.player().gameOver; });
  ASSERT_TRUE(run.player().gameOver);
  run.runUntil(run.world().time() + 4);

  const auto chases = run.events("chase");
  const auto catches = run.events("catch");
  const auto windows = run.events("window");
  ASSERT_GE(chases.size(), 1u);
  EXPECT_TRUE(chases[0].fields["started"].get<bool>());
  ASSERT_EQ(catches.size(), 1u);
  EXPECT_GT(catches[0].t, chases[0].t);
  EXPECT_LT(catches[0].t, chases[0].t + 13.5);
  ASSERT_EQ(run.events("game_over").size(), 1u);
  EXPECT_EQ(run.events("game_over")[0].t, catches[0].t);
  bool opened = false;
  for (const Event& w : windows) {
    if (w.fields["name"] == "gameover" && w.fields["shown"] == true) {
      opened = true;
      EXPECT_NEAR(w.t, catches[0].t + 3.5, 0.021);
    }
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(run.baby().catchObject->activeInHierarchy());
}

TEST(HouseEnemy, WithThePlayerHiddenTheEnemyRoamsBothFloors) {
  TempDir dir;
  HouseRun run(dir, houseWithABedAtTheStart());
  ASSERT_TRUE(run.ready);
  run.runUntil(0.5);
  ASSERT_TRUE(run.click("HideButton"));
  ASSERT_TRUE(run.player().isHidden);
  bool upstairs = false, downstairs = false;
  while (run.world().time() < 150) {
    run.frame();
    const float y = run.enemy().transform().position().y;
    upstairs = upstairs || y > 2.7f;
    downstairs = downstairs || y < 0.2f;
  }
  EXPECT_TRUE(upstairs);
  EXPECT_TRUE(downstairs);
  // The points it was sent to lie on both floors.
  const json points = realHouse()["roamPoints"];
  bool drewUpper = false, drewLower = false;
  for (const Event& e : run.events("roam")) {
    const float y = points[e.fields["index"].get<size_t>()][1].get<float>();
    (y > 2 ? drewUpper : drewLower) = true;
  }
  EXPECT_TRUE(drewUpper);
  EXPECT_TRUE(drewLower);
  EXPECT_TRUE(run.events("chase").empty());
}

TEST(HouseEnemy, HidingInABedDuringAChaseEndsItWithoutACatch135SecondsAfterTheSighting) {
  TempDir dir;
  HouseRun run(dir, houseWithABedAtTheStart());
  ASSERT_TRUE(run.ready);
  run.runUntil(60, [&] { return run.player().isChased; });
  ASSERT_TRUE(run.player().isChased);
  const double sighted = run.world().time();
  run.runUntil(sighted + 0.2);
  ASSERT_FALSE(run.player().gameOver);
  ASSERT_TRUE(run.click("HideButton"));
  ASSERT_TRUE(run.player().isHidden);
  run.runUntil(sighted + 20);

  const auto chases = run.events("chase");
  ASSERT_GE(chases.size(), 2u);
  EXPECT_TRUE(chases[0].fields["started"].get<bool>());
  EXPECT_NEAR(chases[0].t, sighted, 1e-6);
  EXPECT_FALSE(chases[1].fields["started"].get<bool>());
  EXPECT_NEAR(chases[1].t - chases[0].t, 13.5, 0.03);
  EXPECT_EQ(chases.size(), 2u);  // the hidden player is not seen again
  EXPECT_TRUE(run.events("catch").empty());
  EXPECT_TRUE(run.events("game_over").empty());
  EXPECT_FALSE(run.player().isChased);
}

TEST(HouseEnemy, ABallThrownHardAtTheEnemyStunsIt) {
  // The player in the hall looking down it, a ball at its feet; the enemy 5.5 m ahead,
  // facing away, pausing at its only roam point again and again.
  json house = realHouse();
  house["playerStart"] = {10.5, 0.0, 11.5};
  house["playerYaw"] = 0;
  for (json& item : house["items"])
    if (item.value("name", "") == "Ball") item["position"] = {10.5, 0.16, 10.18};
  house["enemy"] = {{"position", {10.5, 0.0, 6.0}}, {"yaw", 0}};
  house["roamPoints"] = {{10.5, 0.0, 6.0}};
  TempDir dir;
  HouseRun run(dir, house);
  ASSERT_TRUE(run.ready);
  engine::input::Input& input = run.session->input();
  // Look down at the ball, take it, look up again.
  run.runUntil(0.3);
  input.touchPad().setAxis("Vertical1", -32.653061f);
  run.runUntil(0.5);
  input.touchPad().setAxis("Vertical1", 0);
  run.runUntil(0.6);
  ASSERT_TRUE(run.click("PickButton"));
  input.touchPad().setAxis("Vertical1", 32.653061f);
  run.runUntil(0.8);
  input.touchPad().setAxis("Vertical1", 0);
  ASSERT_TRUE(run.player().m_IsCarrying);
  // Eight frames of the gauge: a lob that comes down on the enemy 5 m away (a throw of
  // six frames falls short, one of eleven flies over its head).
  ASSERT_TRUE(run.session->ui().pressByName("DropButton"));
  run.runUntil(0.96);
  ASSERT_TRUE(run.session->ui().releaseByName("DropButton"));
  ASSERT_FALSE(run.player().m_IsCarrying);
  run.runUntil(3);
  const auto dizzy = run.events("dizzy");
  ASSERT_GE(dizzy.size(), 1u);
  EXPECT_TRUE(dizzy[0].fields["started"].get<bool>());
  // The stun's length as drawn (game seconds, from the trace), within its range.
  const double stunLength = dizzy[0].fields["seconds"].get<double>();
  EXPECT_GE(stunLength, 2.8);
  EXPECT_LE(stunLength, 7.2);
  EXPECT_TRUE(run.baby().isDizzy);
}

TEST(HouseEnemy, HeldStillFromTheCommandLineTheEnemyNeitherMovesNorChases) {
  const char* argv[] = {"tiptoe", "--headless", "--enemy-still"};
  app::ParseResult parsed = app::parseOptions(3, argv);
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->enemyStill);

  TempDir dir;
  HouseRun run(dir, {}, parsed.options->enemyStill);
  ASSERT_TRUE(run.ready);
  const engine::Vec3 start = run.enemy().transform().position();
  run.runUntil(40);
  EXPECT_LT(glm::distance(run.enemy().transform().position(), start), 0.05f);
  EXPECT_TRUE(run.events("chase").empty());
  EXPECT_TRUE(run.events("roam").empty());
  EXPECT_FALSE(run.player().gameOver);
}

TEST(LevelEnemy, TheEnemyEntryIsReadWithItsDefaultsAndABadFieldIsNamed) {
  const std::string head = R"({"name": "T", "playerStart": [0, 0, 0])";
  content::LevelParse none = content::parseLevel(head + "}");
  ASSERT_TRUE(none.level);
  EXPECT_FALSE(none.level->enemy);

  content::LevelParse plain = content::parseLevel(head + R"(, "enemy": {"position": [1, 2, 3]}})");
  ASSERT_TRUE(plain.level && plain.level->enemy);
  EXPECT_EQ(plain.level->enemy->position, engine::Vec3(1, 2, 3));
  EXPECT_EQ(plain.level->enemy->yaw, 0.0f);
  EXPECT_FALSE(plain.level->enemy->still);

  content::LevelParse full = content::parseLevel(head + R"(, "enemy": {"position": [1, 0, 3], "yaw": 90, "still": true}})");
  ASSERT_TRUE(full.level && full.level->enemy);
  EXPECT_EQ(full.level->enemy->yaw, 90.0f);
  EXPECT_TRUE(full.level->enemy->still);

  struct Bad {
    const char* enemy;
    const char* error;
  };
  for (const Bad& b : {Bad{R"("here")", "enemy: must be an object"}, Bad{R"({"yaw": 3})", "enemy.position: missing"},
                       Bad{R"({"position": [1, 2]})", "enemy.position: must be a list of 3 numbers"},
                       Bad{R"({"position": [1, 2, 3], "still": "yes"})", "enemy.still: must be true or false"}}) {
    content::LevelParse p = content::parseLevel(head + R"(, "enemy": )" + b.enemy + "}");
    EXPECT_FALSE(p.level) << b.enemy;
    EXPECT_EQ(p.error, b.error) << b.enemy;
  }
}

}  // namespace
