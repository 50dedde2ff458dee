#pragma once
// Every sound of a level, made in code with the synth kit: soft footsteps, the
// player's jump, landing and throw, the door, the lock, breaking glass, eating, being
// caught, and two music loops (a quiet one for sneaking, a tense one for the chase)
// that repeat without a seam. Made once, on first use, the same samples on every run.

#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

struct GameSounds {
  std::vector<engine::audio::AudioClip> footsteps;  ///< at least 4 variants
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
};

/// The shared set, made on the first call (a few tens of milliseconds).
const GameSounds& gameSounds();
/// A fresh set; every call gives the same samples.
GameSounds makeGameSounds();

}  // namespace content
