#pragma once
// The game's sounds are made in code (content/sounds.cpp), which takes a few hundred
// milliseconds; they are kept between runs in the user's cache folder instead, keyed
// by a hash of their recipes (the sound and synth sources and the compiler that built
// them), so a changed recipe is never answered from an old file. A damaged file is
// reported, made again and written over.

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

/// Every clip's name, channels and samples, in a fixed order.
std::vector<std::byte> packSounds(const GameSounds& sounds);
/// @return false when `bytes` is not a whole set (the set is then left empty).
bool unpackSounds(std::span<const std::byte> bytes, GameSounds& sounds);

}  // namespace content
