#include "content/music.h"

#include <memory>
#include <mutex>

#include "content/sound_cache.h"

namespace content {
namespace {

using engine::audio::AudioClip;

struct Shelf {
  std::mutex mutex;
  /// What the scene last built asked for.
  std::array<AudioClip, kMusicCount> held;
  /// Every clip handed out, while anything holds it.
  std::array<std::weak_ptr<const AudioClip::Data>, kMusicCount> live;
};

Shelf& shelf() {
  static Shelf s;
  return s;
}

}  // namespace

AudioClip sceneMusic(Music music) {
  Shelf& s = shelf();
  const auto i = size_t(music);
  std::lock_guard lock(s.mutex);
  if (!s.held[i]) {
    if (auto alive = s.live[i].lock()) s.held[i] = AudioClip::fromData(std::move(alive));
  }
  if (!s.held[i]) {
    s.held[i] = loadOrMakeMusic(music);
    s.live[i] = s.held[i].data();
  }
  return s.held[i];
}

bool musicInMemory(Music music) {
  Shelf& s = shelf();
  std::lock_guard lock(s.mutex);
  return !s.live[size_t(music)].expired();
}

SceneMusicScope::SceneMusicScope() {
  Shelf& s = shelf();
  std::lock_guard lock(s.mutex);
  m_before.swap(s.held);
}

SceneMusicScope::~SceneMusicScope() {
  // m_before's clips go here; what the new scene asked for is in s.held.
  m_before = {};
}

}  // namespace content
