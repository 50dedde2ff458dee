// WAV decoding through SDL: SDL reads the RIFF container and its sample formats, and
// its converter brings them to float at the mixer's rate.

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

// A sound file of the game is a few MB at most.
constexpr size_t kMaxWavBytes = size_t(64) << 20;

uint32_t readLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// SDL allocates each chunk at the size its header declares before reading it: a file of
// a hundred bytes that declares a 4 GB chunk asks for 4 GB. Every chunk must lie within
// the bytes there are. @return why not, or null.
const char* chunkProblem(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE file";
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint64_t length = readLe32(bytes.data() + at + 4);
    if (length > bytes.size() - at - 8) return "a chunk runs past the end of the file (cut short or damaged)";
    at += 8 + size_t(length) + size_t(length & 1);  // chunks are padded to even sizes
  }
  return nullptr;
}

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
  if (length == 0 || !buffer) {
    core::logError("audio.clip", "sound '%s' holds no samples", name.c_str());
    SDL_FreeWAV(buffer);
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

AudioClip AudioClip::loadWav(const std::string& path) {
  std::string bytes;
  core::FileResult read = core::readRegularFile(path, kMaxWavBytes, bytes);
  if (!read) {
    core::logError("audio.clip", "cannot open sound '%s': %s", path.c_str(), read.error.c_str());
    return {};
  }
  return loadWavMemory(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path);
}

AudioClip AudioClip::loadWavMemory(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.size() > kMaxWavBytes) {
    core::logError("audio.clip", "cannot read sound '%s': larger than 64 MB", name.c_str());
    return {};
  }
  if (const char* problem = chunkProblem(bytes)) {
    core::logError("audio.clip", "cannot read sound '%s': %s", name.c_str(), problem);
    return {};
  }
  return decode(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), name);
}

}  // namespace engine::audio
