/*
 * Builds sounds sample by sample in float buffers the caller owns: tones and mixes are added to
 * what is there, while filters, envelopes, scaling and fades rewrite it in place. addTone and
 * addNote share renderTone, which clips the tone to the buffer, runs a fresh Oscillator and
 * multiplies each sample by a gain callback. No state outlives a call, so a filter or normalize
 * acts just on what was added before it. Sums are not clamped and can pass 1 where tones overlap.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine::audio::synth {

size_t framesFor(float seconds) { return seconds > 0.0f ? size_t(std::lround(double(seconds) * kSampleRate)) : 0; }

float Oscillator::next(float frequency) {
  float value = 0.0f;
  const double p = m_phase;
  switch (m_wave) {
    case Wave::Sine:
      value = float(std::sin(2.0 * std::numbers::pi * p));
      break;
    case Wave::Square:
      value = p < 0.5 ? 1.0f : -1.0f;
      break;
    case Wave::Triangle:
      value = float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
      break;
    case Wave::Saw:
      value = float(2.0 * p - 1.0);
      break;
    case Wave::Noise:
      // xorshift32: cheap, and the same seed gives the same sound everywhere.
      m_noise ^= m_noise << 13;
      m_noise ^= m_noise >> 17;
      m_noise ^= m_noise << 5;
      value = float(m_noise) * (2.0f / 4294967295.0f) - 1.0f;
      break;
  }
  m_phase += double(frequency) / kSampleRate;
  // Wraps by floor, so the phase stays within one cycle even when a step exceeds a whole cycle or
  // is negative.
  m_phase -= std::floor(m_phase);
  return value;
}

float envelopeAt(const Adsr& e, float t, float noteSeconds) {
  if (t < 0.0f || t >= noteSeconds) return 0.0f;
  float level;
  // A zero attack or decay makes its test false, so neither division sees a zero divisor.
  if (t < e.attack)
    level = t / e.attack;
  else if (t < e.attack + e.decay)
    level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
  else
    level = e.sustain;
  // The release fades whatever stands at its start down to 0 at the note's end; a
  // note shorter than the release fades over its whole length.
  const float releaseStart = std::max(0.0f, noteSeconds - e.release);
  if (e.release > 0.0f && t > releaseStart) level *= (noteSeconds - t) / (noteSeconds - releaseStart);
  return std::clamp(level, 0.0f, 1.0f);
}

namespace {

struct Span {
  size_t begin;
  size_t count;
};

Span toneSpan(size_t size, const ToneDesc& tone) {
  // Clamping begin to size keeps the unsigned size - begin from wrapping; a tone starting past the
  // end gets count 0.
  const size_t begin = std::min(size, framesFor(tone.startSeconds));
  const size_t count =
      tone.durationSeconds < 0.0f ? size - begin : std::min(size - begin, framesFor(tone.durationSeconds));
  return {begin, count};
}

template <class Gain>
void renderTone(std::span<float> out, const ToneDesc& tone, Gain gain) {
  const Span s = toneSpan(out.size(), tone);
  Oscillator osc(tone.wave, tone.seed);
  const bool sweep = tone.frequencyEnd > 0.0f && tone.frequency > 0.0f && s.count > 1;
  // Dividing by count - 1 lands the last sample on frequencyEnd: 440 to 880 over 3 samples gives
  // 440, about 622, 880.
  const double ratio = sweep ? std::log(double(tone.frequencyEnd) / tone.frequency) / double(s.count - 1) : 0.0;
  for (size_t i = 0; i < s.count; ++i) {
    const float f = sweep ? float(tone.frequency * std::exp(ratio * double(i))) : tone.frequency;
    out[s.begin + i] += osc.next(f) * tone.amplitude * gain(i, s.count);
  }
}

}  // namespace

void addTone(std::span<float> out, const ToneDesc& tone) {
  renderTone(out, tone, [](size_t, size_t) { return 1.0f; });
}

void addNote(std::span<float> out, const ToneDesc& tone, const Adsr& envelope) {
  renderTone(out, tone, [&envelope](size_t i, size_t count) {
    // The count is already clipped to the buffer, so a note cut short by its end still releases
    // fully there.
    return envelopeAt(envelope, float(i) / kSampleRate, float(count) / kSampleRate);
  });
}

void applyEnvelope(std::span<float> samples, const Adsr& envelope) {
  const float note = float(samples.size()) / kSampleRate;
  for (size_t i = 0; i < samples.size(); ++i) samples[i] *= envelopeAt(envelope, float(i) / kSampleRate, note);
}

void lowPass(std::span<float> samples, float cutoffHz) {
  const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kSampleRate);
  float y = 0.0f;
  for (float& x : samples) {
    y += a * (x - y);
    x = y;
  }
}

void highPass(std::span<float> samples, float cutoffHz) {
  const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kSampleRate);
  float low = 0.0f;
  for (float& x : samples) {
    low += a * (x - low);
    // Subtracting the running low-pass leaves the highs; a cutoff of 0 keeps low at 0 and changes
    // nothing.
    x -= low;
  }
}

void mixInto(std::span<float> out, std::span<const float> in, float gain, size_t offsetFrames) {
  // Must precede the subtraction below, which would wrap for an offset past the end.
  if (offsetFrames >= out.size()) return;
  const size_t n = std::min(in.size(), out.size() - offsetFrames);
  for (size_t i = 0; i < n; ++i) out[offsetFrames + i] += in[i] * gain;
}

void scale(std::span<float> samples, float gain) {
  for (float& x : samples) x *= gain;
}

void normalize(std::span<float> samples, float peak) {
  float max = 0.0f;
  for (float x : samples) max = std::max(max, std::fabs(x));
  if (max > 0.0f) scale(samples, peak / max);
}

void fadeEdges(std::span<float> samples, float seconds) {
  // Half the length at most, so the fades never overlap: 4 samples with a long fade get gains 0,
  // 0.5, 0.5, 0.
  const size_t n = std::min(framesFor(seconds), samples.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    const float g = float(i) / float(n);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

}  // namespace engine::audio::synth
