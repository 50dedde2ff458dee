#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/check.h"

namespace engine::audio {

namespace {

const std::string kNoName;

}  // namespace

int64_t resampledFrames(int64_t frames, int fromRate, int toRate) {
  if (fromRate <= 0 || toRate <= 0) return 0;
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

AudioClip AudioClip::fromSamples(std::span<const float> interleaved, int channels, int sampleRate, std::string name) {
  if (!ENGINE_CHECK(channels == 1 || channels == 2)) return {};
  if (!ENGINE_CHECK(sampleRate > 0)) return {};
  if (!ENGINE_CHECK(interleaved.size() % size_t(channels) == 0)) return {};
  auto data = std::make_shared<Data>();
  data->name = std::move(name);
  data->channels = channels;
  const int64_t inFrames = int64_t(interleaved.size()) / channels;
  data->frames = resampledFrames(inFrames, sampleRate, kSampleRate);
  const size_t count = size_t(data->frames * channels);
  data->samples = std::make_unique<float[]>(count);
  std::span<float> out(data->samples.get(), count);
  if (sampleRate == kSampleRate)
    std::copy(interleaved.begin(), interleaved.end(), out.begin());
  else
    resampleLinear(interleaved, channels, sampleRate, kSampleRate, out);
  // Samples outside [-1, 1] or not numbers would only be noise later: clamp here once.
  for (float& s : out) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return AudioClip(std::move(data));
}

AudioClip AudioClip::fromSamples(std::span<const int16_t> interleaved, int channels, int sampleRate, std::string name) {
  std::vector<float> floats(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) floats[i] = float(interleaved[i]) / 32768.0f;
  return fromSamples(std::span<const float>(floats), channels, sampleRate, std::move(name));
}

const std::string& AudioClip::name() const { return m_data ? m_data->name : kNoName; }

std::span<const float> AudioClip::samples() const {
  if (!m_data) return {};
  return {m_data->samples.get(), size_t(m_data->frames * m_data->channels)};
}

}  // namespace engine::audio
