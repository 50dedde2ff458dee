#include "content/enemy_sounds.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/synth.h"

namespace content {
namespace {

using engine::audio::AudioClip;
using engine::audio::kSampleRate;
namespace synth = engine::audio::synth;
using synth::Wave;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kLength = 2.4f;

using Buffer = std::vector<float>;

/// A light slap of a small bare foot: a short dull noise burst with a soft thump.
Buffer patter(uint32_t seed, float darkness) {
  Buffer b(synth::framesFor(0.12f), 0.0f);
  synth::addNote(b, {.wave = Wave::Noise, .amplitude = 1.0f, .seed = seed},
                 {.attack = 0.001f, .decay = 0.03f, .sustain = 0.05f, .release = 0.03f});
  synth::lowPass(b, darkness);
  synth::lowPass(b, darkness * 1.3f);
  synth::highPass(b, 90);
  synth::addNote(b, {.frequency = 150, .frequencyEnd = 80, .amplitude = 0.35f, .durationSeconds = 0.06f},
                 {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.02f});
  return b;
}

/// The hum: a breathy triangle voice that glides between the notes of a nursery
/// phrase sung slightly flat, with a slow uneven vibrato.
Buffer hum() {
  struct Note {
    float at, semitones;
  };
  // A falling-and-rising phrase around A4, each note held until the next.
  const Note phrase[] = {{0.0f, 0}, {0.45f, -2}, {0.8f, -4}, {1.15f, -2}, {1.5f, 0}, {1.75f, 0}, {2.0f, -1}};
  Buffer b(synth::framesFor(kLength), 0.0f);
  synth::Oscillator voice(Wave::Triangle);
  synth::Oscillator breath(Wave::Noise, 1223);
  float pitch = 0;
  float breathLow = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / kSampleRate;
    float target = phrase[0].semitones;
    for (const Note& n : phrase)
      if (t >= n.at) target = n.semitones;
    pitch += (target - pitch) * 0.0009f;  // a lazy slide from note to note
    const float vibrato = 0.18f * std::sin(kTwoPi * 5.1f * t) + 0.07f * std::sin(kTwoPi * 1.3f * t);
    const float f = 430.0f * std::pow(2.0f, (pitch + vibrato) / 12.0f);
    breathLow += 0.05f * (breath.next(0) - breathLow);
    // The hum swells and fades twice, as a child humming to itself does between breaths.
    const float swell = 0.5f - 0.5f * std::cos(kTwoPi * t / (kLength * 0.5f));
    b[i] = (voice.next(f) * 0.8f + breathLow * 0.6f) * swell;
  }
  synth::lowPass(b, 1400);
  synth::highPass(b, 160);
  return b;
}

}  // namespace

AudioClip makeEnemyVoice() {
  Buffer s(synth::framesFor(kLength), 0.0f);
  Buffer h = hum();
  synth::mixInto(s, h, 0.35f);
  // Quick short steps, a little uneven: four a second.
  for (int i = 0; i < 10; ++i) {
    const float at = 0.03f + 0.24f * float(i) + (i % 2 ? 0.012f : 0.0f);
    Buffer step = patter(1301 + uint32_t(i) * 17, 700.0f + 120.0f * float(i % 3));
    synth::mixInto(s, step, i % 2 ? 0.8f : 1.0f, synth::framesFor(at));
  }
  synth::normalize(s, 0.6f);
  synth::fadeEdges(s, 0.004f);
  return AudioClip::fromSamples(std::span<const float>(s), 1, kSampleRate, "enemy_voice");
}

const AudioClip& enemyVoice() {
  static const AudioClip clip = makeEnemyVoice();
  return clip;
}

}  // namespace content
