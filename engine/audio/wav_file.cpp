// WAV decoding through SDL: SDL reads the RIFF container and its sample formats, and
// its converter brings them to float at the mixer's rate.

#include <SDL.h>

#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

AudioClip decode(SDL_RWops* rw, const std::string& name) {
  if (!rw) {
    core::logError("audio.clip", "cannot open sound '%s': %s", name.c_str(), SDL_GetError());
    return {};
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    core::logError("audio.clip", "cannot read sound '%s': %s", name.c_str(), SDL_GetError());
    return {};
  }
  const int channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, Uint8(channels), kSampleRate) < 0) {
    core::logError("audio.clip", "cannot convert sound '%s': %s", name.c_str(), SDL_GetError());
    SDL_FreeWAV(buffer);
    return {};
  }
  cvt.len = int(length);
  cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(cvt.len) * size_t(cvt.len_mult)));
  if (!cvt.buf) {
    core::logError("audio.clip", "out of memory for sound '%s'", name.c_str());
    SDL_FreeWAV(buffer);
    return {};
  }
  std::memcpy(cvt.buf, buffer, length);
  SDL_FreeWAV(buffer);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    core::logError("audio.clip", "cannot convert sound '%s': %s", name.c_str(), SDL_GetError());
    SDL_free(cvt.buf);
    return {};
  }
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  const size_t count = size_t(bytes) / sizeof(float) / size_t(channels) * size_t(channels);
  AudioClip clip = AudioClip::fromSamples(std::span<const float>(reinterpret_cast<const float*>(cvt.buf), count),
                                          channels, kSampleRate, name);
  SDL_free(cvt.buf);
  return clip;
}

}  // namespace

AudioClip AudioClip::loadWav(const std::string& path) { return decode(SDL_RWFromFile(path.c_str(), "rb"), path); }

AudioClip AudioClip::loadWavMemory(std::span<const uint8_t> bytes, std::string name) {
  return decode(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), name);
}

}  // namespace engine::audio
