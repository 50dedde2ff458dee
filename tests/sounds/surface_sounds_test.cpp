// Steps on wood, tiles and carpet sound apart and follow the floor under the player;
// each three levels have their own theme; the menu has its lullaby.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
  const content::GameSounds& s = content::gameSounds();
  ASSERT_EQ(s.levelThemes.size(), 5u);
  EXPECT_EQ(&content::levelMusicFor(s, 1), &s.levelThemes[0]);
  EXPECT_EQ(&content::levelMusicFor(s, 3), &s.levelThemes[0]);
  EXPECT_EQ(&content::levelMusicFor(s, 4), &s.levelThemes[1]);
  EXPECT_EQ(&content::levelMusicFor(s, 15), &s.levelThemes[4]);
  EXPECT_EQ(&content::levelMusicFor(s, 0), &s.levelMusic);
  EXPECT_EQ(&content::levelMusicFor(s, 99), &s.levelMusic);
  for (size_t i = 1; i < s.levelThemes.size(); ++i) {
    const AudioClip& t = s.levelThemes[i];
    EXPECT_GT(t.length(), 10.0) << i;
    EXPECT_GT(peak(t), 0.3f) << i;
    EXPECT_NE(t.length(), s.levelThemes[i - 1].length()) << "each theme at its own pace";
  }
  EXPECT_GT(s.menuMusic.length(), 10.0);
  EXPECT_GT(peak(s.menuMusic), 0.3f);
  // Seamless: the loop's last sample runs on into its first.
  for (const AudioClip* c : {&s.menuMusic, &s.levelThemes[3]}) {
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
  EXPECT_EQ(music->musicClip.name(), content::gameSounds().levelThemes[2].name());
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
