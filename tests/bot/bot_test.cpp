// Every level won by the bot, headless, within a game-time budget, and won the way the
// level is meant to be won: the key levels by a lock, the loot levels by "Home", the
// switch levels by their button, the last level by its end scene. The enemy is held
// still, as --enemy-still holds it. Back in the menu, the next level is open.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "engine/ui/button.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"
#include "tests/bot/level_bot.h"
#include "tests/bot/level_world.h"

namespace tiptoe::test {
namespace {

/// Game seconds a level may take, from the start to the win window.
constexpr double kBudget = 240.0;

struct TraceEvent {
  std::string event;
  double t = 0;
};

/// The trace's events in order (name and time only).
std::vector<TraceEvent> events(const std::string& trace) {
  std::vector<TraceEvent> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    TraceEvent e;
    auto field = [&](const char* key) -> std::string {
      const std::string k = std::string("\"") + key + "\":";
      size_t at = line.find(k);
      if (at == std::string::npos) return {};
      at += k.size();
      if (line[at] == '"') {
        size_t end = line.find('"', at + 1);
        return line.substr(at + 1, end - at - 1);
      }
      size_t end = line.find_first_of(",}", at);
      return line.substr(at, end - at);
    };
    e.event = field("event");
    if (e.event == "item") e.event = "item:" + field("name");
    if (e.event == "window") e.event = "window:" + field("name") + ":" + field("shown");
    const std::string t = field("t");
    e.t = t.empty() ? 0 : std::stod(t);
    out.push_back(e);
  }
  return out;
}

double timeOf(const std::vector<TraceEvent>& ev, const std::string& name) {
  for (const TraceEvent& e : ev)
    if (e.event == name) return e.t;
  return -1;
}

/// The menu's button of level `n`, shown or not (the level page starts hidden).
engine::ui::Button* levelButton(engine::scene::World& world, int n) {
  const std::string name = "LevelButton" + std::to_string(n);
  for (engine::scene::GameObject* o : world.objects())
    if (o && o->name() == name) return o->getComponent<engine::ui::Button>();
  return nullptr;
}

class BotWinsLevel : public ::testing::TestWithParam<int> {};

TEST_P(BotWinsLevel, WinsTheWayTheLevelIsMeantToBeWon) {
  const int n = GetParam();
  content::LevelParse parsed = content::loadLevel(content::contentFolder(), std::to_string(n));
  ASSERT_TRUE(parsed.level) << parsed.error;
  LevelTask task = readTask(n, *parsed.level);
  ASSERT_TRUE(task.error.empty()) << task.error;

  LevelWorld level(/*enemyStill=*/true);
  // Settings as a new player has them after the menu's first run.
  game::MenuScript::WriteFirstRunSettings(level.world);
  ASSERT_TRUE(level.load(n));
  level.frame();
  LevelBot bot(level, *parsed.level, task);
  double winWindowAt = -1;
  while (level.world.time() < kBudget && bot.failure().empty()) {
    level.frameWith([&] { bot.step(); });
    if (winWindowAt < 0 && level.world.trace().memory().find("\"name\":\"win\",\"shown\":true") != std::string::npos)
      winWindowAt = level.world.time();
    if (winWindowAt >= 0) break;
  }
  const std::vector<TraceEvent> ev = events(level.world.trace().memory());
  // TIPTOE_WRITE_ROUTES=DIR keeps the bot's input as the route script of each level.
  if (const char* dir = std::getenv("TIPTOE_WRITE_ROUTES"); dir && *dir && bot.failure().empty()) {
    std::ofstream out(std::string(dir) + "/level" + std::to_string(n) + ".jsonl");
    out << "# Level " << n << " won by the bot of tests/bot (" << taskKindName(task.kind)
        << "), its input from the level's first frame; the enemy held still.\n"
        << bot.script() << "{\"t\":" << std::ceil(winWindowAt + 1.0) << ",\"quit\":true}\n";
  }
  ASSERT_TRUE(bot.failure().empty()) << "level " << n << ": " << bot.failure() << "\n" << bot.diary();
  ASSERT_GE(winWindowAt, 0) << "level " << n << " not won in " << kBudget << " s\n" << bot.diary();
  const double win = timeOf(ev, "win");
  ASSERT_GE(win, 0);
  EXPECT_EQ(level.prefs.getInt(game::SettingsKeys::kCompletedLevels), n) << "progress stored";

  switch (task.kind) {
    case TaskKind::KeyAndLock:
      EXPECT_GE(timeOf(ev, "item:Key"), 0);
      EXPECT_DOUBLE_EQ(timeOf(ev, "lock_open"), win) << "won by the lock";
      EXPECT_NEAR(winWindowAt - win, n == 1 ? 5.0 : 10.0, 0.05);
      break;
    case TaskKind::Loot:
      EXPECT_GE(timeOf(ev, "item:Loot"), 0);
      EXPECT_DOUBLE_EQ(timeOf(ev, "home"), win) << "won by Home";
      EXPECT_NEAR(winWindowAt - win, 5.0, 0.05);
      break;
    case TaskKind::Deactivate:
      EXPECT_GE(timeOf(ev, "item:ItemForDisactivate"), 0);
      EXPECT_DOUBLE_EQ(timeOf(ev, "deactivate"), win);
      EXPECT_NEAR(winWindowAt - win, 5.0, 0.05);
      break;
    case TaskKind::DeactivateThenEndScene:
      EXPECT_GE(timeOf(ev, "item:ItemForDisactivate"), 0);
      EXPECT_GE(timeOf(ev, "end_scene"), timeOf(ev, "deactivate"));
      EXPECT_NEAR(win - timeOf(ev, "end_scene"), 10.0, 0.05) << "won by the end scene";
      EXPECT_NEAR(winWindowAt - win, 5.0, 0.05);
      break;
    case TaskKind::Activate:
      EXPECT_GE(timeOf(ev, "item:ItemForActivate"), 0);
      EXPECT_NEAR(win - timeOf(ev, "activate"), 10.0, 0.05) << "won by the activation";
      EXPECT_NEAR(winWindowAt - win, 5.0, 0.05);
      break;
  }
  EXPECT_EQ(timeOf(ev, "game_over"), -1);

  // The win window's way back to the menu, where the next level is open now.
  bool clicked = false;
  level.frameWith([&] { clicked = level.ui.clickByName("MenuButton"); });
  ASSERT_TRUE(clicked);
  for (int i = 0; i < 500 && level.world.activeSceneName() != "MainMenu"; ++i) level.frame();
  ASSERT_EQ(level.world.activeSceneName(), "MainMenu");
  level.frame();
  if (n < kLevelCount) {
    // The level buttons wait on the level-choice page, hidden until it is opened.
    engine::ui::Button* next = levelButton(level.world, n + 1);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->interactable()) << "level " << n + 1 << " unlocked by winning level " << n;
  }
  if (n + 2 <= kLevelCount) {
    engine::ui::Button* after = levelButton(level.world, n + 2);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->interactable()) << "only the next level opens";
  }
  std::printf("level %2d (%s): won at %.1f s game time\n", n, taskKindName(task.kind), win);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, BotWinsLevel, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace tiptoe::test
