/*
 * Builds clips from float or 16-bit samples and reads them back. Both fromSamples overloads end in
 * fromPcm, which takes over the finished buffer; input at another rate is resampled as floats and
 * rounded to 16 bits last. A default-made clip has no data block at all, so the readers check for
 * null before they touch it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/check.h"

namespace engine::audio {

namespace {

// name() returns a reference, so a clip without data needs a string that outlives the call.
const std::string kNoName;

}  // namespace

int64_t resampledFrames(int64_t frames, int fromRate, int toRate) {
  if (fromRate <= 0 || toRate <= 0) return 0;
  // Adding half the divisor rounds to the nearest frame: 100 frames from 48000 to 44100 Hz are
  // 91.875, and 4434000 / 48000 gives 92 where plain division would give 91.
  return (frames * toRate + fromRate / 2) / fromRate;
}

void resampleLinear(std::span<const float> in, int channels, int fromRate, int toRate, std::span<float> out) {
  const int64_t inFrames = int64_t(in.size()) / channels;
  const int64_t outFrames = int64_t(out.size()) / channels;
  if (inFrames == 0) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  const double step = double(fromRate) / double(toRate);
  for (int64_t i = 0; i < outFrames; ++i) {
    const double at = double(i) * step;
    // Both indices stop at the last input frame, so output beyond it repeats that frame. Doubling
    // 2 frames puts output 3 at 1.5: i0 and i1 are both 1, and t no longer matters.
    const int64_t i0 = std::min<int64_t>(int64_t(at), inFrames - 1);
    const int64_t i1 = std::min<int64_t>(i0 + 1, inFrames - 1);
    const float t = float(at - double(i0));
    for (int c = 0; c < channels; ++c) {
      const float a = in[size_t(i0 * channels + c)];
      const float b = in[size_t(i1 * channels + c)];
      out[size_t(i * channels + c)] = a + (b - a) * t;
    }
  }
}

int16_t floatToPcm(float x) {
  // Not a number, or anything outside [-1, 1], would only be noise later.
  if (!std::isfinite(x)) return 0;
  // 1.0 scales to 32768, one more than an int16_t holds, and is clamped to 32767; -1.0 gives
  // exactly -32768.
  return int16_t(std::clamp(std::lround(double(x) * 32768.0), -32768l, 32767l));
}

AudioClip AudioClip::fromPcm(std::unique_ptr<int16_t[]> interleaved, int64_t frames, int channels, std::string name) {
  if (!ENGINE_CHECK(channels == 1 || channels == 2)) return {};
  if (!ENGINE_CHECK(frames >= 0 && (frames == 0 || interleaved))) return {};
  auto data = std::make_shared<Data>();
  data->name = std::move(name);
  data->channels = channels;
  data->frames = frames;
  data->samples = std::move(interleaved);
  return AudioClip(std::move(data));
}

AudioClip AudioClip::fromSamples(std::span<const float> interleaved, int channels, int sampleRate, std::string name) {
  if (!ENGINE_CHECK(channels == 1 || channels == 2)) return {};
  if (!ENGINE_CHECK(sampleRate > 0)) return {};
  // An odd number of stereo samples would end in half a frame.
  if (!ENGINE_CHECK(interleaved.size() % size_t(channels) == 0)) return {};
  const int64_t inFrames = int64_t(interleaved.size()) / channels;
  const int64_t frames = resampledFrames(inFrames, sampleRate, kSampleRate);
  const size_t count = size_t(frames * channels);
  auto pcm = std::make_unique<int16_t[]>(count);
  if (sampleRate == kSampleRate) {
    for (size_t i = 0; i < count; ++i) pcm[i] = floatToPcm(interleaved[i]);
  } else {
    std::vector<float> resampled(count);
    resampleLinear(interleaved, channels, sampleRate, kSampleRate, resampled);
    for (size_t i = 0; i < count; ++i) pcm[i] = floatToPcm(resampled[i]);
  }
  return fromPcm(std::move(pcm), frames, channels, std::move(name));
}

AudioClip AudioClip::fromSamples(std::span<const int16_t> interleaved, int channels, int sampleRate, std::string name) {
  // Samples already at the mixer's rate are copied bit for bit. Everything else, bad arguments
  // included, goes on to the float overload, whose checks reject what is invalid. The channel test
  // comes before the modulo, so zero channels never divide.
  if (sampleRate == kSampleRate && (channels == 1 || channels == 2) && interleaved.size() % size_t(channels) == 0) {
    auto pcm = std::make_unique<int16_t[]>(interleaved.size());
    std::copy(interleaved.begin(), interleaved.end(), pcm.get());
    return fromPcm(std::move(pcm), int64_t(interleaved.size()) / channels, channels, std::move(name));
  }
  std::vector<float> floats(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) floats[i] = pcmToFloat(interleaved[i]);
  return fromSamples(std::span<const float>(floats), channels, sampleRate, std::move(name));
}

const std::string& AudioClip::name() const { return m_data ? m_data->name : kNoName; }

std::span<const int16_t> AudioClip::pcm() const {
  if (!m_data) return {};
  return {m_data->samples.get(), size_t(m_data->frames * m_data->channels)};
}

// The index counts interleaved values, not frames: the right sample of stereo frame 10 is index
// 21.
float AudioClip::sample(int64_t index) const {
  if (!m_data || index < 0 || index >= m_data->frames * m_data->channels) return 0.0f;
  return pcmToFloat(m_data->samples[size_t(index)]);
}

std::vector<float> AudioClip::decoded() const {
  const std::span<const int16_t> s = pcm();
  std::vector<float> out(s.size());
  std::transform(s.begin(), s.end(), out.begin(), pcmToFloat);
  return out;
}

}  // namespace engine::audio
