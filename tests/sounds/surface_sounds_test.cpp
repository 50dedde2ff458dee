// Steps on wood, tiles and carpet sound apart and follow the floor under the player;
// each three levels have their own theme; the menu has its lullaby.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/menu_scenes.h"
#include "content/music.h"
#include "content/sounds.h"
#include "game/player/first_person_controller.h"
#include "game/player/footstep_surface.h"
#include "game/ui/sounds_control.h"
#include "tests/bot/level_world.h"

namespace tiptoe::test {
namespace {

using engine::audio::AudioClip;

/// Energy above about 2 kHz against the whole: how bright a clip is.
float brightness(const AudioClip& c) {
  double all = 0, high = 0, previous = 0;
  for (float x : c.decoded()) {
    const double d = x - previous;  // a first difference leans on the highs
    previous = x;
    all += double(x) * x;
    high += d * d;
  }
  return all > 0 ? float(high / all) : 0.0f;
}

float peak(const AudioClip& c) {
  float p = 0;
  for (float x : c.decoded()) p = std::max(p, std::fabs(x));
  return p;
}

TEST(GameSounds, StepsOnTilesRingBrighterAndStepsOnCarpetAreSofterThanOnWood) {
  const content::GameSounds& s = content::gameSounds();
  ASSERT_EQ(s.tileFootsteps.size(), 4u);
  ASSERT_EQ(s.carpetFootsteps.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GT(brightness(s.tileFootsteps[i]), 2.0f * brightness(s.footsteps[i])) << i;
    EXPECT_LT(brightness(s.carpetFootsteps[i]), brightness(s.footsteps[i])) << i;
    EXPECT_LT(peak(s.carpetFootsteps[i]), peak(s.footsteps[i])) << i;
    EXPECT_GT(peak(s.tileFootsteps[i]), 0.1f);
  }
}

TEST(GameSounds, EveryThreeLevelsHaveTheirOwnThemeAndTheMenuItsOwnMusic) {
  using content::Music;
  const std::pair<int, Music> levels[] = {{1, Music::Theme1}, {3, Music::Theme1}, {4, Music::Theme2},
                                          {9, Music::Theme3}, {13, Music::Theme5}, {15, Music::Theme5},
                                          {0, Music::Theme1}, {99, Music::Theme1}};
  for (auto [level, music] : levels) EXPECT_EQ(content::levelMusicFor(level), music) << level;
  std::vector<AudioClip> themes;
  for (Music m : {Music::Theme1, Music::Theme2, Music::Theme3, Music::Theme4, Music::Theme5})
    themes.push_back(content::makeMusic(m));
  for (size_t i = 1; i < themes.size(); ++i) {
    const AudioClip& t = themes[i];
    EXPECT_GT(t.length(), 10.0) << i;
    EXPECT_GT(peak(t), 0.3f) << i;
    EXPECT_NE(t.length(), themes[i - 1].length()) << "each theme at its own pace";
  }
  const AudioClip menu = content::makeMusic(Music::Menu);
  EXPECT_GT(menu.length(), 10.0);
  EXPECT_GT(peak(menu), 0.3f);
  // Seamless: the loop's last sample runs on into its first.
  for (const AudioClip* c : {&menu, static_cast<const AudioClip*>(&themes[3])}) {
    const std::vector<float> x = c->decoded();
    EXPECT_LT(std::fabs(x.back() - x.front()), 0.08f) << c->name();
  }
}

TEST(GameSounds, ALevelPlaysItsOwnTheme) {
  LevelWorld level;
  ASSERT_TRUE(level.load(7));
  level.frame();
  auto* music = level.world.find("Player")->getComponentInChildren<game::SoundsControl>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->musicClip.name(), content::musicName(content::Music::Theme3));
}

/// The pieces of music in memory, in Music order: "1" held, "." not.
std::string musicInMemory() {
  std::string held;
  for (int m = 0; m < content::kMusicCount; ++m) held += content::musicInMemory(content::Music(m)) ? '1' : '.';
  return held;
}

//                          Menu, Chase, Theme1 .. Theme5
constexpr const char* kMenuOnly = "1......";
constexpr const char* kLevel7 = ".1..1..";  // the chase and the third theme
constexpr const char* kLevel1 = ".11....";

TEST(GameSounds, AScenesMusicIsHeldWhileItIsLoadedAndLetGoWhenItGoes) {
  LevelWorld level;
  auto settle = [&] {
    // A voice of the scene that went keeps its samples until the mixer lets go of it.
    for (int i = 0; i < 3; ++i) level.frame();
  };
  ASSERT_TRUE(level.load(7));
  settle();
  EXPECT_EQ(musicInMemory(), kLevel7) << "a level holds its theme and the chase, nothing else";
  auto* music = level.world.find("Player")->getComponentInChildren<game::SoundsControl>();
  ASSERT_NE(music, nullptr);
  AudioClip theme = music->musicClip;
  AudioClip chase = music->catchClip;
  EXPECT_EQ(theme.name(), content::musicName(content::Music::Theme3));
  EXPECT_EQ(chase.name(), content::musicName(content::Music::Chase));

  // A retry hands the same samples on: nothing read or made again.
  ASSERT_TRUE(level.load(7));
  settle();
  music = level.world.find("Player")->getComponentInChildren<game::SoundsControl>();
  EXPECT_TRUE(music->musicClip == theme);
  EXPECT_TRUE(music->catchClip == chase);
  EXPECT_EQ(musicInMemory(), kLevel7);

  ASSERT_TRUE(level.world.loadSceneNow(content::kMainMenuScene));
  settle();
  theme = {};
  chase = {};
  EXPECT_EQ(musicInMemory(), kMenuOnly) << "the level's music went with the level";
  // Level 1 after the menu: the menu's lullaby goes, the first theme comes.
  ASSERT_TRUE(level.load(1));
  settle();
  EXPECT_EQ(musicInMemory(), kLevel1);
}

std::string stepSet(const game::FirstPersonController& p) {
  const std::string name = p.m_FootstepSounds.empty() ? "" : p.m_FootstepSounds[0].name();
  return name.substr(0, name.find_first_of("0123456789"));
}

TEST(GameSounds, StepsFollowTheFloorUnderThePlayer) {
  LevelWorld level;
  ASSERT_TRUE(level.load(1));
  level.frame();
  engine::scene::GameObject* player = level.world.find("Player");
  auto* fpc = player->getComponent<game::FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  struct Place {
    const char* room;
    engine::Vec3 feet;
    const char* steps;
  };
  const Place places[] = {
      {"hall (parquet)", {8.5f, 0.0f, 9.0f}, "footstep"},
      {"kitchen (tiles)", {2.0f, 0.0f, 4.6f}, "tile_step"},
      {"parents' bedroom (carpet)", {3.6f, 2.88f, 3.8f}, "carpet_step"},
      {"boiler room (concrete)", {13.6f, -2.88f, 2.4f}, "tile_step"},
      {"landing (boards)", {13.0f, 2.88f, 9.5f}, "footstep"},
  };
  for (const Place& p : places) {
    player->transform().setPosition(p.feet + engine::Vec3(0, 0.95f, 0));
    for (int i = 0; i < 10; ++i) level.frame();
    EXPECT_EQ(stepSet(*fpc), p.steps) << p.room;
  }
}

}  // namespace
}  // namespace tiptoe::test
