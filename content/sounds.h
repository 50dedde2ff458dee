#pragma once
// Every sound of a level, made in code with the synth kit: soft footsteps on wood,
// tiles and carpet, the
// player's jump, landing and throw, the door, the lock, breaking glass, eating, being
// caught, the music of the levels (a theme for every three), the chase and the menu,
// loops that repeat without a seam. Made once, on first use, the same samples on every run.

#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

struct GameSounds {
  std::vector<engine::audio::AudioClip> footsteps;  ///< on wood: at least 4 variants
  std::vector<engine::audio::AudioClip> tileFootsteps;    ///< on tiles: hard heels, a short ring
  std::vector<engine::audio::AudioClip> carpetFootsteps;  ///< on carpet: muffled, soft
  /// The level music, one theme for every three levels, tenser as the nights go on;
  /// the first is levelMusic.
  std::vector<engine::audio::AudioClip> levelThemes;
  engine::audio::AudioClip jump;
  engine::audio::AudioClip land;
  engine::audio::AudioClip throwWhoosh;
  engine::audio::AudioClip door;
  engine::audio::AudioClip unlock;
  engine::audio::AudioClip glassBreak;  ///< a window pane shattering
  engine::audio::AudioClip eat;
  engine::audio::AudioClip caught;
  engine::audio::AudioClip levelMusic;  ///< about 12 s, loops seamlessly
  engine::audio::AudioClip chaseMusic;  ///< about 8 s, loops seamlessly
  engine::audio::AudioClip menuMusic;   ///< the main menu's lullaby, about 13 s, loops seamlessly
};

/// The music of level `level` (1 to 15; other numbers get the first theme).
const engine::audio::AudioClip& levelMusicFor(const GameSounds& sounds, int level);

/// The shared set, made on the first call (a few tens of milliseconds).
const GameSounds& gameSounds();
/// A fresh set; every call gives the same samples.
GameSounds makeGameSounds();

}  // namespace content
