#pragma once
// The music is the largest thing the game holds (one piece is 0.7 to 1.2 MB), and a
// scene plays at most three pieces. Each piece is therefore read (from the cache, or
// made) when a scene that plays it is built, and let go when the next scene is built
// without it. A piece the next scene plays too is handed over without a new read, so
// a retry of a level costs nothing.
//
//   // inside a scene's build, between a SceneMusicScope's start and end:
//   source.setClip(sceneMusic(Music::Menu));

#include <array>

#include "content/sounds.h"
#include "engine/audio/audio_clip.h"

namespace content {

/// `music`, held at least until the next scene is built: the copy already in memory
/// when there is one, else read from the cache folder (setSoundCacheFolder), else made.
engine::audio::AudioClip sceneMusic(Music music);

/// Whether a clip of `music` is in memory anywhere (a scene, a voice still playing it).
bool musicInMemory(Music music);

/// Marks the build of one scene: the pieces the scene before it asked for stay in hand
/// while it builds, and those it did not ask for again are let go at the end. Every
/// scene builder runs inside one (content/scenes.cpp).
class SceneMusicScope {
 public:
  SceneMusicScope();
  ~SceneMusicScope();
  SceneMusicScope(const SceneMusicScope&) = delete;
  SceneMusicScope& operator=(const SceneMusicScope&) = delete;

 private:
  std::array<engine::audio::AudioClip, kMusicCount> m_before;
};

}  // namespace content
