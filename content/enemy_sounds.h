#pragma once
// The enemy's voice, made in code with the synth kit: small bare feet pattering on the
// boards under a child's tuneless humming that wavers and slides, about two and a half
// seconds that the enemy repeats while it walks. Made once, on first use, the same
// samples on every run.

#include "engine/audio/audio_clip.h"

namespace content {

/// The shared clip, made on the first call.
const engine::audio::AudioClip& enemyVoice();
/// A fresh clip; every call gives the same samples.
engine::audio::AudioClip makeEnemyVoice();

}  // namespace content
