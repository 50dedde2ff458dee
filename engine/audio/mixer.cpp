#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {


namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;

// Balance, not a constant-power law: in the centre both channels keep their full gain
// (a sound that is not placed plays exactly as it always did), and a sound to one side
// loses only on the other side.
float panLeft(float pan) { return pan > 0.0f ? 1.0f - pan : 1.0f; }
float panRight(float pan) { return pan < 0.0f ? 1.0f + pan : 1.0f; }
// How fast the limiter lets go after a loud passage, in decibels per second: slow
// enough that the gain does not follow the waveform (which would distort it), fast
// enough that a burst of one-shots does not duck what follows for long (30 dB of
// reduction is gone in 0.75 s).
constexpr float kReleaseDecibelsPerSecond = 40.0f;

uint64_t packStatus(uint32_t generation, bool done, uint64_t position) {
  const uint64_t frames = std::min<uint64_t>(position >> 32, 0x7fffffff);
  return (uint64_t(generation) << 32) | (done ? 0x80000000u : 0u) | frames;
}

}  // namespace

Mixer::Mixer() {
  for (auto& s : m_status) s.store(0, std::memory_order_relaxed);
  m_release = std::pow(10.0f, kReleaseDecibelsPerSecond / 20.0f / float(kSampleRate));
}

VoiceStatus Mixer::status(int voice) const {
  if (voice < 0 || voice >= kMaxVoices) return {};
  const uint64_t packed = m_status[size_t(voice)].load(std::memory_order_acquire);
  return {uint32_t(packed >> 32), (packed & 0x80000000u) != 0, uint32_t(packed & 0x7fffffff)};
}

int Mixer::activeVoices() const {
  return int(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::publish(int index, bool done) {
  const Voice& v = m_voices[size_t(index)];
  m_status[size_t(index)].store(packStatus(v.generation, done, v.position), std::memory_order_release);
}

void Mixer::finish(int index) {
  Voice& v = m_voices[size_t(index)];
  v.active = false;
  v.clip = nullptr;
  publish(index, true);
}

void Mixer::apply(const MixCommand& c) {
  using Kind = MixCommand::Kind;
  const bool voiceOk = c.voice < kMaxVoices;
  const bool sourceOk = c.source < kMaxSources;
  switch (c.kind) {
    case Kind::StartVoice: {
      if (!voiceOk || !sourceOk) return;
      Voice& v = m_voices[c.voice];
      v.clip = c.clip;
      v.generation = c.generation;
      v.position = 0;
      v.step = uint64_t(double(std::clamp(c.pitch, 0.01f, 8.0f)) * double(kOne));
      v.scale = c.value;
      v.source = c.source;
      v.loop = c.flag;
      // A new voice starts at its full gain: ramping it in would soften every attack.
      {
        const Source& source = m_sources[c.source];
        v.gainLeft = source.gain * v.scale * panLeft(source.pan);
        v.gainRight = source.gain * v.scale * panRight(source.pan);
      }
      v.active = c.clip && c.clip->frames > 0;
      if (v.active)
        publish(c.voice, false);
      else
        finish(c.voice);
      return;
    }
    case Kind::StopVoice:
      if (voiceOk && m_voices[c.voice].active && m_voices[c.voice].generation == c.generation) finish(c.voice);
      return;
    case Kind::SetLoop:
      if (voiceOk && m_voices[c.voice].generation == c.generation) m_voices[c.voice].loop = c.flag;
      return;
    case Kind::ResetSource:
      if (sourceOk) m_sources[c.source] = {std::clamp(c.value, 0.0f, 1.0f), false, 0.0f};
      return;
    case Kind::StopSource:
      if (!sourceOk) return;
      for (int i = 0; i < kMaxVoices; ++i)
        if (m_voices[size_t(i)].active && m_voices[size_t(i)].source == c.source) finish(i);
      return;
    case Kind::SourceGain:
      if (sourceOk) m_sources[c.source].gain = std::clamp(c.value, 0.0f, 1.0f);
      return;
    case Kind::SourcePause:
      if (sourceOk) m_sources[c.source].paused = c.flag;
      return;
    case Kind::SourcePan:
      if (sourceOk) m_sources[c.source].pan = std::clamp(c.value, -1.0f, 1.0f);
      return;
    case Kind::MasterGain:
      m_masterGain = std::clamp(c.value, 0.0f, 1.0f);
      return;
  }
}

size_t Mixer::mixStraight(Voice& v, float gainLeft, float gainRight, std::span<float> out) {
  const AudioClip::Data& clip = *v.clip;
  const int16_t* samples = clip.samples.get();
  // The 16-bit scale rides on the gains: float(s) * (g / 32768) is exactly
  // pcmToFloat(s) * g, both being a power-of-two scaling of one rounded product.
  gainLeft *= kPcmScale;
  gainRight *= kPcmScale;
  const uint64_t end = uint64_t(clip.frames) << 32;
  const size_t frames = out.size() / 2;
  size_t i = 0;
  while (i < frames) {
    if (v.position >= end) {
      if (!v.loop) break;
      v.position %= end;
    }
    const int64_t at = int64_t(v.position >> 32);
    const size_t run = size_t(std::min<int64_t>(int64_t(frames - i), clip.frames - at));
    float* o = out.data() + 2 * i;
    if (clip.channels == 2) {
      const int16_t* src = samples + 2 * at;
      for (size_t k = 0; k < run; ++k) {
        o[2 * k] += float(src[2 * k]) * gainLeft;
        o[2 * k + 1] += float(src[2 * k + 1]) * gainRight;
      }
    } else {
      const int16_t* src = samples + at;
      for (size_t k = 0; k < run; ++k) {
        o[2 * k] += float(src[k]) * gainLeft;
        o[2 * k + 1] += float(src[k]) * gainRight;
      }
    }
    i += run;
    v.position += uint64_t(run) << 32;
  }
  return i;
}

bool Mixer::mixVoice(Voice& v, float targetGain, float pan, std::span<float> out) {
  const AudioClip::Data& clip = *v.clip;
  const int16_t* samples = clip.samples.get();
  const int64_t clipFrames = clip.frames;
  const uint64_t end = uint64_t(clipFrames) << 32;
  const size_t frames = out.size() / 2;
  const bool stereo = clip.channels == 2;
  // A volume or pan change ramps over this block instead of stepping, which would click.
  const float targetLeft = targetGain * panLeft(pan);
  const float targetRight = targetGain * panRight(pan);
  const float l0 = v.gainLeft, r0 = v.gainRight;
  const float dl = l0 == targetLeft ? 0.0f : (targetLeft - l0) / float(frames);
  const float dr = r0 == targetRight ? 0.0f : (targetRight - r0) / float(frames);

  // The common case (normal pitch, steady volume) goes in straight runs first.
  size_t i = v.step == kOne && dl == 0.0f && dr == 0.0f ? mixStraight(v, targetLeft, targetRight, out) : 0;
  for (; i < frames; ++i) {
    if (v.position >= end) {
      if (!v.loop) break;
      v.position %= end;
    }
    const int64_t at = int64_t(v.position >> 32);
    float left, right;
    if (stereo) {
      left = pcmToFloat(samples[2 * at]);
      right = pcmToFloat(samples[2 * at + 1]);
    } else {
      left = right = pcmToFloat(samples[at]);
    }
    if (const uint32_t frac = uint32_t(v.position); frac != 0) {
      // Between two frames (pitch other than 1): interpolate towards the next one,
      // which for a loop is the first frame again.
      int64_t next = at + 1;
      if (next >= clipFrames) next = v.loop ? 0 : at;
      const float t = float(frac) * (1.0f / 4294967296.0f);
      const float nl = pcmToFloat(stereo ? samples[2 * next] : samples[next]);
      const float nr = stereo ? pcmToFloat(samples[2 * next + 1]) : nl;
      left += (nl - left) * t;
      right += (nr - right) * t;
    }
    const float gl = dl == 0.0f ? targetLeft : l0 + dl * float(i + 1);
    const float gr = dr == 0.0f ? targetRight : r0 + dr * float(i + 1);
    out[2 * i] += left * gl;
    out[2 * i + 1] += right * gr;
    v.position += v.step;
  }
  v.gainLeft = targetLeft;
  v.gainRight = targetRight;
  if (v.loop && v.position >= end) v.position %= end;
  // Done as soon as the last frame is out, so "playing" ends with this very block.
  return v.loop || v.position < end;
}

void Mixer::limit(std::span<float> out) {
  // Peak limiter, both channels linked: the gain drops at once to what keeps the
  // loudest sample at the ceiling and recovers at a fixed rate in decibels (the same
  // relative change per sample however deep the reduction), so a pile of one-shots
  // comes out quieter with its shape intact instead of flattened into noise. Below
  // the ceiling the gain is exactly 1 and the output is the plain sum.
  float g = m_limiterGain;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    const float left = out[i] * m_masterGain;
    const float right = out[i + 1] * m_masterGain;
    if (g < 1.0f) g = std::min(1.0f, g * m_release);
    const float peak = std::max(std::fabs(left), std::fabs(right));
    if (peak * g > kLimiterCeiling) g = kLimiterCeiling / peak;
    // The clamp only catches the last bit of rounding in the division above.
    out[i] = std::clamp(left * g, -kLimiterCeiling, kLimiterCeiling);
    out[i + 1] = std::clamp(right * g, -kLimiterCeiling, kLimiterCeiling);
  }
  m_limiterGain = g;
}

void Mixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (out.size() < 2) return;
  std::span<float> frames = out.first(out.size() & ~size_t(1));
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = m_voices[size_t(i)];
    if (!v.active) continue;
    const Source& source = m_sources[v.source];
    if (source.paused) continue;
    if (mixVoice(v, source.gain * v.scale, source.pan, frames))
      publish(i, false);
    else
      finish(i);
  }
  limit(frames);
}

void Mixer::advance(size_t frames) {
  if (frames == 0) return;
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = m_voices[size_t(i)];
    if (!v.active) continue;
    const Source& source = m_sources[v.source];
    if (source.paused) continue;
    // The gains a mix would have ramped to, so a mix after a silent stretch starts there.
    v.gainLeft = source.gain * v.scale * panLeft(source.pan);
    v.gainRight = source.gain * v.scale * panRight(source.pan);
    const uint64_t end = uint64_t(v.clip->frames) << 32;
    v.position += v.step * uint64_t(frames);
    if (v.loop) {
      v.position %= end;
      publish(i, false);
    } else if (v.position < end) {
      publish(i, false);
    } else {
      v.position = end;
      finish(i);
    }
  }
}

}  // namespace engine::audio
