#pragma once
// Every sound of a level, made in code with the synth kit: soft footsteps on wood,
// tiles and carpet, the player's jump, landing and throw, the door, the lock, breaking
// glass, eating, being caught. The effects are made once, on first use, and kept.
// The music (a theme for every three levels, the chase and the menu: loops that repeat
// without a seam) is made a piece at a time and held only while a scene plays it
// (content/music.h). The same samples on every run.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

struct GameSounds {
  std::vector<engine::audio::AudioClip> footsteps;  ///< on wood: at least 4 variants
  std::vector<engine::audio::AudioClip> tileFootsteps;    ///< on tiles: hard heels, a short ring
  std::vector<engine::audio::AudioClip> carpetFootsteps;  ///< on carpet: muffled, soft
  engine::audio::AudioClip jump;
  engine::audio::AudioClip land;
  engine::audio::AudioClip throwWhoosh;
  engine::audio::AudioClip door;
  engine::audio::AudioClip unlock;
  engine::audio::AudioClip glassBreak;  ///< a window pane shattering
  engine::audio::AudioClip eat;
  engine::audio::AudioClip caught;
};

/// The shared set of effects, made on the first call (a few tens of milliseconds).
const GameSounds& gameSounds();
/// A fresh set; every call gives the same samples.
GameSounds makeGameSounds();

/// The pieces of music, each made, kept in the cache and held on its own.
enum class Music : uint8_t {
  Menu,    ///< the main menu's lullaby, about 13 s
  Chase,   ///< about 8 s, while the enemy hunts the player
  Theme1,  ///< levels 1 to 3 and the loading screen, about 12 s
  Theme2,  ///< levels 4 to 6; each theme tenser and slower than the one before
  Theme3,
  Theme4,
  Theme5,  ///< levels 13 to 15
};
inline constexpr int kMusicCount = 7;

/// The piece's clip name, which also names its cache entry: "menu_music", "chase_music",
/// "level_music", "level_theme1" ... "level_theme4".
const char* musicName(Music music);
/// The theme of level `level` (1 to 15; other numbers get the first theme).
Music levelMusicFor(int level);
/// A fresh clip of `music`; every call gives the same samples (about 50 ms of work).
engine::audio::AudioClip makeMusic(Music music);

}  // namespace content
