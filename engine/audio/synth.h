#pragma once
// A small kit for making the game's sounds in code: oscillators, an ADSR envelope,
// one-pole filters and mixing into a mono buffer at kSampleRate. Everything is pure
// and deterministic (noise comes from a seeded generator).
//
//   std::vector<float> s(synth::framesFor(0.25f));
//   synth::addNote(s, {.wave = synth::Wave::Noise, .amplitude = 0.6f},
//                  {.attack = 0.002f, .decay = 0.08f, .sustain = 0.0f, .release = 0.05f});
//   synth::lowPass(s, 900.0f);
//   AudioClip step = AudioClip::fromSamples(s, 1, kSampleRate, "footstep");

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::audio::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Frames in `seconds` at kSampleRate (rounded to nearest).
size_t framesFor(float seconds);

/// A phase-accumulating oscillator; the frequency may change between samples.
class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, uint32_t seed = 1) : m_wave(wave), m_noise(seed ? seed : 1) {}
  /// The next sample in [-1, 1] at `frequency` Hz (ignored for noise).
  float next(float frequency);

 private:
  Wave m_wave;
  double m_phase = 0.0;  // 0..1
  uint32_t m_noise;
};

struct ToneDesc {
  Wave wave = Wave::Sine;
  float frequency = 440.0f;    ///< Hz at the start
  float frequencyEnd = -1.0f;  ///< Hz at the end (exponential sweep); negative: no sweep
  float amplitude = 1.0f;
  float startSeconds = 0.0f;      ///< where in the buffer the tone begins
  float durationSeconds = -1.0f;  ///< negative: to the end of the buffer
  uint32_t seed = 1;              ///< noise only
};

/// Attack, decay and release in seconds; sustain is a level 0..1 held until the
/// release begins, which is `release` seconds before the note's end.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;
};

/// Envelope level at `t` seconds into a note of `noteSeconds`.
float envelopeAt(const Adsr& envelope, float t, float noteSeconds);

/// Adds a tone (times amplitude) into `out`.
void addTone(std::span<float> out, const ToneDesc& tone);
/// Adds a tone shaped by `envelope` over the tone's duration.
void addNote(std::span<float> out, const ToneDesc& tone, const Adsr& envelope);
/// Multiplies `samples` by the envelope of a note starting at the first sample and
/// lasting the whole span.
void applyEnvelope(std::span<float> samples, const Adsr& envelope);

/// One-pole low-pass at `cutoffHz` (in place).
void lowPass(std::span<float> samples, float cutoffHz);
/// One-pole high-pass at `cutoffHz` (in place).
void highPass(std::span<float> samples, float cutoffHz);

/// out[offset + i] += in[i] * gain, clipped to the end of `out`.
void mixInto(std::span<float> out, std::span<const float> in, float gain = 1.0f, size_t offsetFrames = 0);
void scale(std::span<float> samples, float gain);
/// Scales so the loudest sample has magnitude `peak` (silence stays silence).
void normalize(std::span<float> samples, float peak = 0.9f);
/// Short linear fades at both ends, so a clip starts and ends without a click.
void fadeEdges(std::span<float> samples, float seconds = 0.005f);

}  // namespace engine::audio::synth
