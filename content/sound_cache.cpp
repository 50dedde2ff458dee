/*
 * Turns sound clips into flat byte entries and back, so that sounds can be fetched from a cache
 * folder instead of synthesized. The load functions read the entry stored under the current recipe
 * key and unpack it; on a miss or a failed unpack they make the sound and, if the cache is
 * enabled, write it back. The bytes carry no field tags, so the writing and reading sides must go
 * through the same fields in the same order. Unpacking hands over either a whole result or an
 * empty one.
 */
#include "content/sound_cache.h"

#include <chrono>
#include <cstring>
#include <mutex>

#include "engine/core/cache_folder.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"

#ifndef TIPTOE_SOUND_RECIPE_HASH
#define TIPTOE_SOUND_RECIPE_HASH 0ull  // set by content/CMakeLists.txt
#endif

namespace content {
namespace {

using engine::audio::AudioClip;

// Raise when the packed layout below changes (3: 16-bit samples; 4: the music in
// entries of its own).
constexpr uint64_t kPackVersion = 4;

// Every single clip of the set. A new sound in GameSounds must be listed here too:
// the size check below fails the build until it is.
template <class Sounds, class F>
void forEachSingleClip(Sounds& s, F&& f) {
  // The order of these calls is the order in the packed bytes. Changing it needs a higher
  // kPackVersion, because unpackSounds does not compare names and would put a clip in the wrong
  // field.
  f(s.jump);
  f(s.land);
  f(s.throwWhoosh);
  f(s.door);
  f(s.unlock);
  f(s.glassBreak);
  f(s.eat);
  f(s.caught);
}
constexpr size_t kSingleClips = 8;
// Every list of clips of the set, likewise.
template <class Sounds, class F>
void forEachClipList(Sounds& s, F&& f) {
  f(s.footsteps);
  f(s.tileFootsteps);
  f(s.carpetFootsteps);
}
constexpr size_t kClipLists = 3;
// Compares total size only, so it notices an added member but not one listed twice in place of
// another.
static_assert(sizeof(GameSounds) == kClipLists * sizeof(std::vector<AudioClip>) + kSingleClips * sizeof(AudioClip),
              "a sound was added to GameSounds: list it in forEachSingleClip and raise kSingleClips");

class Writer {
 public:
  void u64(uint64_t v) { raw(&v, sizeof v); }
  void raw(const void* p, size_t n) {
    const auto* b = static_cast<const std::byte*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  // Layout: name length, name, channels, frames, then the samples with no padding. A mono "jump"
  // of 100 frames takes 8 + 4 + 8 + 8 + 200 = 228 bytes.
  void clip(const AudioClip& c) {
    u64(c.name().size());
    raw(c.name().data(), c.name().size());
    u64(uint64_t(c.channels()));
    u64(uint64_t(c.frames()));
    raw(c.pcm().data(), c.pcm().size_bytes());
  }
  std::vector<std::byte> bytes;
};

// A cursor over bytes it does not own, which must outlive it. A failed raw() leaves the position
// where it was, and m_at never passes the end.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> b) : m_bytes(b) {}
  bool u64(uint64_t& v) { return raw(&v, sizeof v); }
  bool raw(void* out, size_t n) {
    // Compares with what is left rather than adding n to m_at, a sum that could wrap for a huge n.
    if (n > m_bytes.size() - m_at) return false;
    std::memcpy(out, m_bytes.data() + m_at, n);
    m_at += n;
    return true;
  }
  bool clip(AudioClip& c) {
    uint64_t nameSize = 0, channels = 0, frames = 0;
    // The limit comes before the string is allocated, so a damaged length cannot ask for a huge
    // block.
    if (!u64(nameSize) || nameSize > 256) return false;
    std::string name(size_t(nameSize), '\0');
    if (!raw(name.data(), name.size()) || !u64(channels) || !u64(frames)) return false;
    // Dividing the bytes left avoids overflow in frames * channels: with 100 bytes left, stereo
    // allows 100 / 4 = 25 frames. Channels are tested first, so the divisor is never zero.
    if ((channels != 1 && channels != 2) || frames > (m_bytes.size() - m_at) / (sizeof(int16_t) * channels))
      return false;
    // The packed samples may sit at any byte: the clip gets its own aligned copy.
    const size_t count = size_t(frames * channels);
    auto samples = std::make_unique<int16_t[]>(count);
    if (!raw(samples.get(), count * sizeof(int16_t))) return false;
    c = AudioClip::fromPcm(std::move(samples), int64_t(frames), int(channels), std::move(name));
    // A clip of no frames is valid; with frames, an empty clip means fromPcm gave nothing usable.
    return frames == 0 || !c.empty();
  }
  bool atEnd() const { return m_at == m_bytes.size(); }

 private:
  std::span<const std::byte> m_bytes;
  size_t m_at = 0;
};

std::mutex g_folderMutex;
std::string g_folder;

std::string soundCacheFolder() {
  std::lock_guard lock(g_folderMutex);
  return g_folder;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point started) {
  return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

}  // namespace

// gameSounds() uses the folder once, for its static set, while loadOrMakeMusic(Music) reads it on
// each call, so a later change reaches only the music.
void setSoundCacheFolder(std::string folder) {
  std::lock_guard lock(g_folderMutex);
  g_folder = std::move(folder);
}

uint64_t soundRecipeKey() {
  return engine::core::Hasher()
      .u64(TIPTOE_SOUND_RECIPE_HASH)
      .u64(kPackVersion)
      .u64(uint64_t(engine::audio::kSampleRate))
      .value();
}

std::vector<std::byte> packSounds(const GameSounds& sounds) {
  Writer w;
  w.u64(kPackVersion);
  forEachClipList(sounds, [&](const std::vector<AudioClip>& list) {
    w.u64(list.size());
    for (const AudioClip& c : list) w.clip(c);
  });
  forEachSingleClip(sounds, [&](const AudioClip& c) { w.clip(c); });
  // A member is not moved implicitly on return; without std::move the whole buffer would be
  // copied.
  return std::move(w.bytes);
}

bool unpackSounds(std::span<const std::byte> bytes, GameSounds& sounds) {
  Reader r(bytes);
  GameSounds s;
  uint64_t version = 0;
  // Once ok turns false, the short-circuits below stop all further reads, so the first failure
  // decides the result.
  bool ok = r.u64(version) && version == kPackVersion;
  forEachClipList(s, [&](std::vector<AudioClip>& list) {
    uint64_t count = 0;
    // packSounds does not enforce this limit: a longer list would be written but refused on every
    // load.
    ok = ok && r.u64(count) && count <= 64;
    for (uint64_t i = 0; ok && i < count; ++i) ok = r.clip(list.emplace_back());
  });
  forEachSingleClip(s, [&](AudioClip& c) { ok = ok && r.clip(c); });
  if (!ok || !r.atEnd()) {
    sounds = {};
    return false;
  }
  sounds = std::move(s);
  return true;
}

std::vector<std::byte> packClip(const AudioClip& clip) {
  Writer w;
  w.u64(kPackVersion);
  w.clip(clip);
  return std::move(w.bytes);
}

bool unpackClip(std::span<const std::byte> bytes, AudioClip& clip) {
  Reader r(bytes);
  AudioClip c;
  uint64_t version = 0;
  if (!r.u64(version) || version != kPackVersion || !r.clip(c) || !r.atEnd()) {
    clip = {};
    return false;
  }
  clip = std::move(c);
  return true;
}

std::string musicEntryKind(Music music) { return std::string("music_") + musicName(music); }

AudioClip loadOrMakeMusic(const engine::core::CacheFolder& cache, Music music) {
  const uint64_t key = soundRecipeKey();
  const std::string kind = musicEntryKind(music);
  std::vector<std::byte> bytes;
  const auto started = Clock::now();
  using Read = engine::core::CacheFolder::ReadResult;
  if (cache.read(kind, key, bytes) == Read::Hit) {
    AudioClip clip;
    // The entry must hold this piece: a file of another one copied over it is foreign.
    if (unpackClip(bytes, clip) && clip.name() == musicName(music)) {
      engine::core::logInfo("content.music_cached", "%s read from %s in %.1f ms", musicName(music),
                            cache.pathOf(kind, key).c_str(), msSince(started));
      return clip;
    }
    engine::core::logWarning("content.music_damaged", "cached music in %s is not a whole '%s'; making it again",
                             cache.pathOf(kind, key).c_str(), musicName(music));
  }
  // The clip's own name must equal musicName(music), or the entry written here is refused on the
  // next run. Theme3 comes from levelTheme(2), which names it "level_theme2", as musicName does.
  AudioClip clip = makeMusic(music);
  if (cache.enabled()) {
    // Other entries are removed only after the write reports success.
    if (cache.write(kind, key, packClip(clip))) cache.removeOthers(kind, key);
    engine::core::logInfo("content.music_made", "%s made in %.1f ms and kept in %s", musicName(music),
                          msSince(started), cache.pathOf(kind, key).c_str());
  }
  return clip;
}

AudioClip loadOrMakeMusic(Music music) { return loadOrMakeMusic(engine::core::CacheFolder(soundCacheFolder()), music); }

GameSounds loadOrMakeGameSounds(const engine::core::CacheFolder& cache) {
  const uint64_t key = soundRecipeKey();
  std::vector<std::byte> bytes;
  // Started before the read, so the time logged for made sounds also covers the failed look-up,
  // packing and writing.
  const auto started = Clock::now();
  auto ms = [&] { return msSince(started); };
  using Read = engine::core::CacheFolder::ReadResult;
  if (cache.read("sounds", key, bytes) == Read::Hit) {
    GameSounds sounds;
    if (unpackSounds(bytes, sounds)) {
      engine::core::logInfo("content.sounds_cached", "sounds read from %s in %.1f ms",
                            cache.pathOf("sounds", key).c_str(), ms());
      return sounds;
    }
    engine::core::logWarning("content.sounds_damaged", "cached sounds in %s do not unpack; making them again",
                             cache.pathOf("sounds", key).c_str());
  }
  GameSounds sounds = makeGameSounds();
  if (cache.enabled()) {
    // Sounds of an older recipe are never read again: they go.
    if (cache.write("sounds", key, packSounds(sounds))) cache.removeOthers("sounds", key);
    engine::core::logInfo("content.sounds_made", "sounds made in %.1f ms and kept in %s", ms(),
                          cache.pathOf("sounds", key).c_str());
  }
  return sounds;
}

GameSounds loadOrMakeGameSounds() { return loadOrMakeGameSounds(engine::core::CacheFolder(soundCacheFolder())); }

}  // namespace content
