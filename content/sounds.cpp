#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/sound_cache.h"
#include "engine/audio/synth.h"

namespace content {
namespace {

using engine::audio::AudioClip;
using engine::audio::kSampleRate;
namespace synth = engine::audio::synth;
using synth::Adsr;
using synth::ToneDesc;
using synth::Wave;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

Buffer silence(float seconds) { return Buffer(synth::framesFor(seconds), 0.0f); }

AudioClip finish(Buffer& s, float peak, const char* name) {
  synth::normalize(s, peak);
  synth::fadeEdges(s, 0.003f);
  return AudioClip::fromSamples(std::span<const float>(s), 1, kSampleRate, name);
}

/// A one-pole low-pass whose cutoff follows `cutoffAt(t)` (seconds), in place.
template <class F>
void sweepLowPass(Buffer& s, F cutoffAt) {
  float y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float a = 1.0f - std::exp(-kTwoPi * cutoffAt(float(i) / kSampleRate) / kSampleRate);
    y += a * (s[i] - y);
    s[i] = y;
  }
}

/// A noise burst shaped and darkened: the body of steps, crunches and clicks.
Buffer burst(float seconds, uint32_t seed, Adsr env, float lowHz, float highHz = 0) {
  Buffer b = silence(seconds);
  synth::addNote(b, {.wave = Wave::Noise, .amplitude = 1.0f, .seed = seed}, env);
  synth::lowPass(b, lowHz);
  synth::lowPass(b, lowHz * 1.5f);
  if (highHz > 0) synth::highPass(b, highHz);
  return b;
}

// --- effects ---------------------------------------------------------------------

AudioClip footstep(int variant) {
  // Soft-soled steps on wood: a dull heel, a lighter toe, a little low thump.
  const uint32_t seed = 101 + uint32_t(variant) * 37;
  const float dark = 520.0f + 90.0f * float(variant % 3);
  Buffer s = silence(0.2f);
  Buffer heel = burst(0.09f, seed, {.attack = 0.002f, .decay = 0.05f, .sustain = 0.1f, .release = 0.03f}, dark, 60);
  Buffer toe = burst(0.06f, seed + 7, {.attack = 0.002f, .decay = 0.03f, .sustain = 0.0f, .release = 0.02f}, dark * 1.4f, 120);
  synth::mixInto(s, heel, 1.0f);
  synth::mixInto(s, toe, 0.45f, synth::framesFor(0.045f + 0.006f * float(variant)));
  synth::addNote(s, {.frequency = 95.0f - 6.0f * float(variant), .frequencyEnd = 50.0f, .amplitude = 0.5f, .durationSeconds = 0.09f},
                 {.attack = 0.002f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f});
  return finish(s, 0.42f, ("footstep" + std::to_string(variant)).c_str());
}

AudioClip tileFootstep(int variant) {
  // Hard heels on tiles: a bright click, a short glassy ring of the tile, a faint echo.
  const uint32_t seed = 131 + uint32_t(variant) * 29;
  Buffer s = silence(0.22f);
  Buffer click = burst(0.03f, seed, {.attack = 0.0005f, .decay = 0.012f, .sustain = 0.0f, .release = 0.012f}, 5200, 700);
  synth::mixInto(s, click, 1.0f);
  const float ring = 1450.0f + 140.0f * float(variant % 4);
  synth::addNote(s, {.frequency = ring, .amplitude = 0.12f, .durationSeconds = 0.08f},
                 {.attack = 0.0005f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f});
  Buffer toe = burst(0.03f, seed + 3, {.attack = 0.0005f, .decay = 0.01f, .sustain = 0.0f, .release = 0.01f}, 4200, 900);
  synth::mixInto(s, toe, 0.5f, synth::framesFor(0.05f + 0.005f * float(variant)));
  synth::mixInto(s, click, 0.12f, synth::framesFor(0.11f));  // the room answers
  return finish(s, 0.4f, ("tile_step" + std::to_string(variant)).c_str());
}

AudioClip carpetFootstep(int variant) {
  // Soft soles on carpet: a dark brush of pile and a low, padded thump; little else.
  const uint32_t seed = 151 + uint32_t(variant) * 41;
  Buffer s = silence(0.2f);
  Buffer brush = burst(0.12f, seed, {.attack = 0.006f, .decay = 0.06f, .sustain = 0.1f, .release = 0.04f},
                       300.0f + 40.0f * float(variant % 3), 40);
  synth::mixInto(s, brush, 1.0f);
  synth::addNote(s, {.frequency = 70.0f - 4.0f * float(variant), .frequencyEnd = 45.0f, .amplitude = 0.45f, .durationSeconds = 0.08f},
                 {.attack = 0.004f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f});
  return finish(s, 0.3f, ("carpet_step" + std::to_string(variant)).c_str());
}

AudioClip jump() {
  Buffer s = silence(0.28f);
  Buffer rustle = burst(0.24f, 211, {.attack = 0.03f, .decay = 0.12f, .sustain = 0.1f, .release = 0.08f}, 2400, 500);
  synth::mixInto(s, rustle, 0.8f);
  synth::addNote(s, {.frequency = 120, .frequencyEnd = 70, .amplitude = 0.6f, .durationSeconds = 0.08f},
                 {.attack = 0.002f, .decay = 0.05f, .sustain = 0, .release = 0.02f});
  return finish(s, 0.45f, "jump");
}

AudioClip land() {
  Buffer s = silence(0.4f);
  synth::addNote(s, {.frequency = 105, .frequencyEnd = 38, .amplitude = 1.0f, .durationSeconds = 0.3f},
                 {.attack = 0.002f, .decay = 0.16f, .sustain = 0.05f, .release = 0.12f});
  Buffer thud = burst(0.2f, 223, {.attack = 0.002f, .decay = 0.08f, .sustain = 0.05f, .release = 0.1f}, 420, 40);
  synth::mixInto(s, thud, 0.9f);
  return finish(s, 0.62f, "land");
}

AudioClip throwWhoosh() {
  // Air rushing past: noise through a low-pass that opens and closes again.
  const float len = 0.5f;
  Buffer s = silence(len);
  synth::addNote(s, {.wave = Wave::Noise, .amplitude = 1.0f, .seed = 307},
                 {.attack = 0.16f, .decay = 0.1f, .sustain = 0.6f, .release = 0.22f});
  sweepLowPass(s, [len](float t) {
    const float u = t / len;
    return 250.0f + 2600.0f * std::sin(std::numbers::pi_v<float> * std::pow(u, 0.8f));
  });
  synth::highPass(s, 180);
  return finish(s, 0.55f, "throw");
}

AudioClip door() {
  // A hinge creak (a rubbing, stick-slip tone whose pitch wanders) and a soft knock
  // of the leaf against its frame at the end.
  const float len = 0.95f;
  Buffer creak = silence(0.75f);
  synth::Oscillator saw(Wave::Saw);
  synth::Oscillator wobble(Wave::Noise, 401);
  float jitter = 0;
  for (size_t i = 0; i < creak.size(); ++i) {
    const float t = float(i) / kSampleRate;
    jitter += 0.002f * (wobble.next(0) - jitter);
    const float f = 190.0f + 55.0f * std::sin(kTwoPi * 1.4f * t) + 30.0f * std::sin(kTwoPi * 3.1f * t) + 900.0f * jitter;
    const float grain = 0.6f + 0.4f * std::sin(kTwoPi * 23.0f * t);  // the rub comes in pulses
    creak[i] = saw.next(f) * grain * synth::envelopeAt({.attack = 0.08f, .decay = 0.2f, .sustain = 0.7f, .release = 0.25f}, t, 0.75f);
  }
  synth::lowPass(creak, 2200);
  synth::highPass(creak, 280);
  Buffer s = silence(len);
  synth::mixInto(s, creak, 0.55f);
  Buffer knock = burst(0.18f, 419, {.attack = 0.002f, .decay = 0.06f, .sustain = 0.05f, .release = 0.1f}, 380, 50);
  const size_t at = synth::framesFor(0.74f);
  synth::mixInto(s, knock, 1.0f, at);
  Buffer body = silence(0.2f);
  synth::addNote(body, {.frequency = 85, .frequencyEnd = 55, .amplitude = 0.7f}, {.attack = 0.002f, .decay = 0.08f, .sustain = 0, .release = 0.1f});
  synth::mixInto(s, body, 1.0f, at);
  return finish(s, 0.6f, "door");
}

AudioClip unlock() {
  // Key turns (two small clicks with a metal ring), then the shackle snaps free.
  Buffer s = silence(0.42f);
  const float clicks[] = {0.0f, 0.085f, 0.2f};
  for (int i = 0; i < 3; ++i) {
    Buffer c = burst(0.012f, 503 + uint32_t(i), {.attack = 0.0005f, .decay = 0.004f, .sustain = 0, .release = 0.006f}, 9000, 1800);
    const size_t at = synth::framesFor(clicks[i]);
    synth::mixInto(s, c, i == 2 ? 1.0f : 0.7f, at);
    Buffer ring = silence(0.16f);
    const float base = i == 2 ? 1850.0f : 2600.0f;
    synth::addNote(ring, {.frequency = base, .amplitude = 0.25f}, {.attack = 0.001f, .decay = 0.1f, .sustain = 0, .release = 0.05f});
    synth::addNote(ring, {.frequency = base * 1.47f, .amplitude = 0.12f}, {.attack = 0.001f, .decay = 0.06f, .sustain = 0, .release = 0.05f});
    synth::mixInto(s, ring, 1.0f, at);
  }
  return finish(s, 0.65f, "unlock");
}

AudioClip glassBreak() {
  // The crack of the pane, a bright splash of glass, then shards tinkling down: short
  // high partials that ring out at scattered moments over about a second.
  const float len = 1.3f;
  Buffer s = silence(len);
  Buffer crack = burst(0.05f, 521, {.attack = 0.0005f, .decay = 0.02f, .sustain = 0.0f, .release = 0.02f}, 7000, 900);
  synth::mixInto(s, crack, 1.0f);
  Buffer splash = burst(0.45f, 523, {.attack = 0.001f, .decay = 0.15f, .sustain = 0.15f, .release = 0.25f}, 11000, 2500);
  synth::mixInto(s, splash, 0.7f, synth::framesFor(0.004f));
  synth::Oscillator scatter(Wave::Noise, 527);
  for (int i = 0; i < 26; ++i) {
    const float u = 0.5f + 0.5f * scatter.next(0);  // 0..1
    const float v = 0.5f + 0.5f * scatter.next(0);
    const float at = 0.02f + 0.9f * u * u;           // most shards fall early
    const float f = 2600.0f + 4200.0f * v;
    Buffer shard = silence(0.14f);
    synth::addNote(shard, {.frequency = f, .amplitude = 0.35f}, {.attack = 0.0005f, .decay = 0.05f, .sustain = 0, .release = 0.06f});
    synth::addNote(shard, {.frequency = f * 1.53f, .amplitude = 0.15f}, {.attack = 0.0005f, .decay = 0.03f, .sustain = 0, .release = 0.04f});
    synth::mixInto(s, shard, 1.0f - 0.6f * u, synth::framesFor(at));
  }
  synth::highPass(s, 400);
  return finish(s, 0.7f, "glass_break");
}

AudioClip eat() {
  Buffer s = silence(0.62f);
  const float bites[] = {0.0f, 0.14f, 0.29f, 0.43f};
  const float gains[] = {1.0f, 0.7f, 0.85f, 0.5f};
  for (int i = 0; i < 4; ++i) {
    Buffer crunch = burst(0.1f, 601 + uint32_t(i) * 13, {.attack = 0.003f, .decay = 0.05f, .sustain = 0.15f, .release = 0.04f},
                          1300.0f + 250.0f * float(i % 2), 250);
    synth::mixInto(s, crunch, gains[i], synth::framesFor(bites[i]));
  }
  return finish(s, 0.5f, "eat");
}

AudioClip caught() {
  // A sharp dissonant stab that sinks: a tritone cluster, a falling tone, a hit.
  const float len = 1.7f;
  Buffer s = silence(len);
  const float cluster[] = {146.83f, 207.65f, 277.18f, 293.66f};
  Buffer stab = silence(len);
  for (float f : cluster)
    synth::addNote(stab, {.wave = Wave::Saw, .frequency = f, .frequencyEnd = f * 0.84f, .amplitude = 0.25f},
                   {.attack = 0.005f, .decay = 0.4f, .sustain = 0.35f, .release = 0.8f});
  synth::lowPass(stab, 1800);
  synth::mixInto(s, stab, 1.0f);
  synth::addNote(s, {.frequency = 420, .frequencyEnd = 70, .amplitude = 0.35f, .durationSeconds = 1.2f},
                 {.attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.6f});
  Buffer hit = burst(0.35f, 701, {.attack = 0.001f, .decay = 0.12f, .sustain = 0.1f, .release = 0.15f}, 900, 40);
  synth::mixInto(s, hit, 0.9f);
  return finish(s, 0.85f, "caught");
}

// --- music -------------------------------------------------------------------------

/// A buffer that wraps: whatever is written past its end lands at its start, so a
/// note ringing over the loop point carries on when the loop starts again.
class Loop {
 public:
  explicit Loop(float seconds) : m_samples(synth::framesFor(seconds), 0.0f) {}
  void add(const Buffer& note, float startSeconds, float gain = 1.0f) {
    const size_t n = m_samples.size();
    const size_t start = synth::framesFor(startSeconds) % n;
    for (size_t i = 0; i < note.size(); ++i) m_samples[(start + i) % n] += note[i] * gain;
  }
  /// Adds `bed` (longer than the loop) with its overhang crossfaded into the start at
  /// equal power, for material that is not made of notes (wind).
  void addBed(const Buffer& bed, float gain) {
    const size_t n = m_samples.size();
    const size_t fade = std::min(bed.size() - n, n);
    for (size_t i = 0; i < n; ++i) {
      float v = bed[i];
      if (i < fade) {
        const float u = float(i) / float(fade);
        v = bed[i] * std::sin(u * std::numbers::pi_v<float> * 0.5f) + bed[n + i] * std::cos(u * std::numbers::pi_v<float> * 0.5f);
      }
      m_samples[i] += v * gain;
    }
  }
  AudioClip clip(float peak, const char* name) {
    synth::normalize(m_samples, peak);
    return AudioClip::fromSamples(std::span<const float>(m_samples), 1, kSampleRate, name);
  }

 private:
  Buffer m_samples;
};

/// A soft pad voice: two slightly detuned triangles, darkened, slow to swell.
Buffer padNote(float frequency, float seconds, float amplitude) {
  Buffer b = silence(seconds);
  const Adsr env{.attack = 1.1f, .decay = 0.6f, .sustain = 0.8f, .release = 1.3f};
  synth::addNote(b, {.wave = Wave::Triangle, .frequency = frequency * 0.997f, .amplitude = amplitude}, env);
  synth::addNote(b, {.wave = Wave::Triangle, .frequency = frequency * 1.003f, .amplitude = amplitude}, env);
  synth::addNote(b, {.wave = Wave::Sine, .frequency = frequency * 2.0f, .amplitude = amplitude * 0.25f}, env);
  synth::lowPass(b, 900);
  return b;
}

/// A music-box pluck: a sine with an inharmonic partial, ringing out.
Buffer bellNote(float frequency, float amplitude) {
  Buffer b = silence(2.4f);
  synth::addNote(b, {.frequency = frequency, .amplitude = amplitude}, {.attack = 0.004f, .decay = 1.6f, .sustain = 0.0f, .release = 0.7f});
  synth::addNote(b, {.frequency = frequency * 2.76f, .amplitude = amplitude * 0.18f},
                 {.attack = 0.002f, .decay = 0.35f, .sustain = 0.0f, .release = 0.2f});
  synth::addNote(b, {.frequency = frequency * 2.0f, .amplitude = amplitude * 0.2f}, {.attack = 0.003f, .decay = 0.8f, .sustain = 0.0f, .release = 0.3f});
  return b;
}

AudioClip levelMusic() {
  // 80 beats a minute, four chords of four beats: A minor, F major 7, D minor, E.
  // Quiet pads, a low root, and a sparse music-box line over the top.
  const float beat = 0.75f;
  const float bar = 4 * beat;
  Loop loop(4 * bar);
  const float chords[4][4] = {{110.00f, 220.00f, 261.63f, 329.63f},
                              {87.31f, 220.00f, 261.63f, 329.63f},
                              {73.42f, 174.61f, 220.00f, 293.66f},
                              {82.41f, 207.65f, 246.94f, 329.63f}};
  for (int c = 0; c < 4; ++c) {
    for (int v = 1; v < 4; ++v) loop.add(padNote(chords[c][v], bar + 0.9f, 0.09f), float(c) * bar);
    Buffer root = silence(bar + 0.6f);
    synth::addNote(root, {.frequency = chords[c][0], .amplitude = 0.22f}, {.attack = 0.4f, .decay = 0.8f, .sustain = 0.6f, .release = 1.0f});
    synth::addNote(root, {.frequency = chords[c][0] * 2, .amplitude = 0.05f}, {.attack = 0.4f, .decay = 0.8f, .sustain = 0.6f, .release = 1.0f});
    loop.add(root, float(c) * bar);
  }
  struct Pluck {
    float beat;
    float frequency;
  };
  const Pluck line[] = {{0, 659.26f}, {1.5f, 523.25f}, {3, 440.00f}, {5, 523.25f}, {6.5f, 587.33f}, {8, 440.00f},
                        {9.5f, 349.23f}, {11, 440.00f}, {12, 493.88f}, {13.5f, 415.30f}, {15, 329.63f}};
  for (const Pluck& p : line) loop.add(bellNote(p.frequency, 0.11f), p.beat * beat);
  // A breath of wind under it all, so silence between notes is never dead.
  Buffer wind = silence(4 * bar + 1.0f);
  synth::addTone(wind, {.wave = Wave::Noise, .amplitude = 1.0f, .seed = 809});
  synth::lowPass(wind, 300);
  synth::lowPass(wind, 300);
  for (size_t i = 0; i < wind.size(); ++i) wind[i] *= 0.7f + 0.3f * std::sin(kTwoPi * float(i) / float(wind.size() - 1) * 3.0f);
  loop.addBed(wind, 0.25f);
  return loop.clip(0.5f, "level_music");
}

/// A level theme after the first: the same quiet pads, low root and music box, in
/// another key, a little slower each time, with a darker chord turn and, later, a
/// drone and a heartbeat under it. Every note is one of the synth's own oscillators.
AudioClip levelTheme(int theme) {
  struct Theme {
    float beat;        ///< seconds
    float transpose;   ///< ratio to the first theme
    int chords[4];     ///< scale degrees of the four chord roots (0..6, minor key)
    float bell;        ///< music-box loudness
    float drone;       ///< a low drone's loudness
    bool heartbeat;
  };
  const Theme themes[] = {
      {0.75f, 1.0f, {0, 5, 3, 4}, 0.11f, 0.0f, false},
      {0.78f, 0.891f, {0, 3, 5, 4}, 0.10f, 0.04f, false},  // G minor
      {0.8f, 0.794f, {0, 6, 5, 4}, 0.09f, 0.06f, false},   // F minor
      {0.84f, 1.122f, {0, 1, 5, 4}, 0.07f, 0.08f, true},   // B minor, the Phrygian turn
      {0.88f, 0.944f, {0, 1, 6, 4}, 0.05f, 0.11f, true},   // G sharp minor, slowest, darkest
  };
  const Theme& t = themes[std::clamp(theme, 0, 4)];
  // Natural minor from A2: the root of each degree, and its minor or major triad.
  const float degree[7] = {110.00f, 123.47f, 130.81f, 146.83f, 164.81f, 174.61f, 196.00f};
  const int thirdUp[7] = {3, 3, 4, 3, 4, 4, 4};  // semitones to the third (E made major: a leading tone)
  const float bar = 4 * t.beat;
  Loop loop(4 * bar);
  auto semis = [](float f, int n) { return f * std::pow(2.0f, float(n) / 12.0f); };
  for (int c = 0; c < 4; ++c) {
    const float root = degree[t.chords[c]] * t.transpose;
    const float voices[3] = {root * 2, semis(root * 2, thirdUp[t.chords[c]]), semis(root * 2, 7)};
    for (float v : voices) loop.add(padNote(v, bar + 0.9f, 0.085f), float(c) * bar);
    Buffer low = silence(bar + 0.6f);
    synth::addNote(low, {.frequency = root * 0.5f, .amplitude = 0.22f}, {.attack = 0.4f, .decay = 0.8f, .sustain = 0.6f, .release = 1.0f});
    loop.add(low, float(c) * bar);
  }
  // The music box picks out the chord tones, a different pattern per theme.
  for (int i = 0; i < 11; ++i) {
    const int c = (i * 4) / 11;
    const float root = degree[t.chords[c]] * t.transpose * 4;
    const int steps[4] = {0, thirdUp[t.chords[c]], 7, 12};
    const float f = semis(root, steps[(i * (theme + 2)) % 4]);
    loop.add(bellNote(f, t.bell), (float(i) * 16.0f / 11.0f + 0.25f * float(theme % 2)) * t.beat);
  }
  if (t.drone > 0) {
    Buffer drone = silence(4 * bar);
    synth::addNote(drone, {.wave = Wave::Triangle, .frequency = degree[0] * t.transpose * 0.5f, .amplitude = t.drone},
                   {.attack = 2.0f, .decay = 1.0f, .sustain = 0.8f, .release = 2.0f});
    synth::lowPass(drone, 250);
    loop.add(drone, 0);
    loop.add(drone, 2 * bar, 0.7f);
  }
  if (t.heartbeat) {
    for (int b = 0; b < 16; b += 4) {
      for (int k = 0; k < 2; ++k) {
        Buffer kick = silence(0.25f);
        synth::addNote(kick, {.frequency = 90, .frequencyEnd = 38, .amplitude = k == 0 ? 0.45f : 0.3f},
                       {.attack = 0.003f, .decay = 0.14f, .sustain = 0, .release = 0.08f});
        loop.add(kick, float(b) * t.beat + float(k) * 0.24f);
      }
    }
  }
  return loop.clip(0.5f, ("level_theme" + std::to_string(theme)).c_str());
}

AudioClip menuMusic() {
  // A lullaby in waltz time, a little out of tune like a wound-down music box: the
  // tune over soft pads, three bars to a chord, C major with a minor turn at the end.
  const float beat = 0.55f;
  const float bar = 3 * beat;
  Loop loop(8 * bar);
  const float chords[4][3] = {{130.81f, 164.81f, 196.00f}, {110.00f, 130.81f, 164.81f},
                              {87.31f, 110.00f, 130.81f}, {98.00f, 123.47f, 146.83f}};
  for (int c = 0; c < 4; ++c)
    for (float f : chords[c]) loop.add(padNote(f * 2, 2 * bar + 0.8f, 0.07f), float(c) * 2 * bar);
  struct Pluck {
    float beat, frequency;
  };
  // "Hush, little one": rising thirds, a fall, the turn home.
  const Pluck tune[] = {{0, 523.25f}, {1, 659.26f}, {2, 783.99f}, {3, 659.26f}, {5, 587.33f}, {6, 440.00f},
                        {7, 523.25f}, {8, 659.26f}, {9, 698.46f}, {10, 659.26f}, {11, 523.25f}, {12, 349.23f},
                        {13, 440.00f}, {14, 523.25f}, {15, 587.33f}, {17, 493.88f}, {18, 392.00f}, {19, 466.16f},
                        {20, 440.00f}, {21, 392.00f}, {23, 392.00f}};
  for (const Pluck& p : tune) loop.add(bellNote(p.frequency * 0.995f, 0.12f), p.beat * beat);
  return loop.clip(0.45f, "menu_music");
}

AudioClip chaseMusic() {
  // 120 beats a minute, four bars: a driving bass in eighths, a heartbeat, a
  // trembling semitone up high and a ticking hat.
  const float beat = 0.5f;
  const float eighth = beat / 2;
  Loop loop(16 * beat);
  const float D = 73.42f, F = 87.31f, E = 82.41f, Bb = 116.54f, A = 110.0f, C = 65.41f, Cs = 69.30f;
  const float bass[32] = {D, D, D, D, D, D, F, E, D, D, D, D, D, D, Bb, A, D, D, D, D, D, D, F, E, D, D, D, D, C, C, Cs, Cs};
  for (int i = 0; i < 32; ++i) {
    Buffer n = silence(eighth * 0.95f);
    synth::addNote(n, {.wave = Wave::Saw, .frequency = bass[i], .amplitude = 0.5f}, {.attack = 0.004f, .decay = 0.1f, .sustain = 0.4f, .release = 0.06f});
    synth::addNote(n, {.wave = Wave::Square, .frequency = bass[i] * 0.5f, .amplitude = 0.18f}, {.attack = 0.004f, .decay = 0.1f, .sustain = 0.4f, .release = 0.06f});
    synth::lowPass(n, 420);
    synth::lowPass(n, 700);
    loop.add(n, float(i) * eighth, i % 2 == 0 ? 1.0f : 0.75f);
  }
  for (int b = 0; b < 16; b += 2) {  // lub-dub once a second
    for (int k = 0; k < 2; ++k) {
      Buffer kick = silence(0.2f);
      synth::addNote(kick, {.frequency = 120, .frequencyEnd = 42, .amplitude = k == 0 ? 0.9f : 0.6f},
                     {.attack = 0.002f, .decay = 0.12f, .sustain = 0, .release = 0.06f});
      loop.add(kick, float(b) * beat + float(k) * 0.2f);
    }
  }
  for (int i = 0; i < 32; ++i) {
    Buffer hat = burst(0.05f, 907 + uint32_t(i), {.attack = 0.001f, .decay = 0.02f, .sustain = 0, .release = 0.02f}, 12000, 5500);
    loop.add(hat, float(i) * eighth, i % 2 ? 0.22f : 0.12f);
  }
  // The semitone tremolo swells over each half of the loop; 8 pulses a second make
  // a whole number of pulses per loop, so the trembling runs through the seam too.
  for (int half = 0; half < 2; ++half) {
    const float len = 8 * beat;
    Buffer t = silence(len + 0.5f);
    const Adsr swell{.attack = 2.6f, .decay = 0.5f, .sustain = 0.8f, .release = 1.4f};
    synth::addNote(t, {.wave = Wave::Triangle, .frequency = half ? 466.16f : 440.0f, .amplitude = 0.09f}, swell);
    synth::addNote(t, {.wave = Wave::Triangle, .frequency = half ? 493.88f : 466.16f, .amplitude = 0.07f}, swell);
    for (size_t i = 0; i < t.size(); ++i) t[i] *= 0.55f + 0.45f * std::sin(kTwoPi * 8.0f * float(i) / kSampleRate);
    synth::lowPass(t, 2500);
    loop.add(t, float(half) * len);
  }
  return loop.clip(0.6f, "chase_music");
}

}  // namespace

GameSounds makeGameSounds() {
  GameSounds s;
  for (int v = 0; v < 6; ++v) s.footsteps.push_back(footstep(v));
  for (int v = 0; v < 4; ++v) s.tileFootsteps.push_back(tileFootstep(v));
  for (int v = 0; v < 4; ++v) s.carpetFootsteps.push_back(carpetFootstep(v));
  s.jump = jump();
  s.land = land();
  s.throwWhoosh = throwWhoosh();
  s.door = door();
  s.unlock = unlock();
  s.glassBreak = glassBreak();
  s.eat = eat();
  s.caught = caught();
  return s;
}

const char* musicName(Music music) {
  switch (music) {
    case Music::Menu: return "menu_music";
    case Music::Chase: return "chase_music";
    case Music::Theme1: return "level_music";
    case Music::Theme2: return "level_theme1";
    case Music::Theme3: return "level_theme2";
    case Music::Theme4: return "level_theme3";
    case Music::Theme5: return "level_theme4";
  }
  return "level_music";
}

Music levelMusicFor(int level) {
  if (level < 1 || level > 15) return Music::Theme1;
  return Music(int(Music::Theme1) + (level - 1) / 3);
}

AudioClip makeMusic(Music music) {
  switch (music) {
    case Music::Menu: return menuMusic();
    case Music::Chase: return chaseMusic();
    case Music::Theme1: return levelMusic();
    case Music::Theme2:
    case Music::Theme3:
    case Music::Theme4:
    case Music::Theme5: return levelTheme(int(music) - int(Music::Theme1));
  }
  return levelMusic();
}

const GameSounds& gameSounds() {
  static const GameSounds sounds = loadOrMakeGameSounds();  // from the cache folder, if set
  return sounds;
}

}  // namespace content
