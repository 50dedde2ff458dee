#pragma once
// The game's sounds are made in code (content/sounds.cpp), which takes a few hundred
// milliseconds; they are kept between runs in the user's cache folder instead, keyed
// by a hash of their recipes (the sound and synth sources and the compiler that built
// them), so a changed recipe is never answered from an old file. The effects are one
// entry ("sounds"); each piece of music is an entry of its own ("music_" and its
// name), read only when a scene plays it. A damaged file, or one that holds another
// piece, is reported, made again and written over.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/sounds.h"

namespace engine::core {
class CacheFolder;
}

namespace content {

/// Where gameSounds() keeps the sounds between runs; empty (the default) keeps
/// nothing and makes them every run. Set before the first gameSounds() call.
void setSoundCacheFolder(std::string folder);

/// Changes whenever a sound recipe, the synth kit or the build that runs them changes.
uint64_t soundRecipeKey();

/// The sounds from `cache` when it holds this build's, else made and written there.
GameSounds loadOrMakeGameSounds(const engine::core::CacheFolder& cache);
/// The same with the folder given to setSoundCacheFolder.
GameSounds loadOrMakeGameSounds();

/// The clip of `music` from `cache` when it holds this build's, else made and written there.
engine::audio::AudioClip loadOrMakeMusic(const engine::core::CacheFolder& cache, Music music);
/// The same with the folder given to setSoundCacheFolder.
engine::audio::AudioClip loadOrMakeMusic(Music music);
/// The cache entry's kind for `music`: "music_" and its name.
std::string musicEntryKind(Music music);

/// One clip's name, channels and samples.
std::vector<std::byte> packClip(const engine::audio::AudioClip& clip);
/// @return false when `bytes` is not one whole clip (`clip` is then left empty).
bool unpackClip(std::span<const std::byte> bytes, engine::audio::AudioClip& clip);

/// Every clip's name, channels and samples, in a fixed order.
std::vector<std::byte> packSounds(const GameSounds& sounds);
/// @return false when `bytes` is not a whole set (the set is then left empty).
bool unpackSounds(std::span<const std::byte> bytes, GameSounds& sounds);

}  // namespace content
