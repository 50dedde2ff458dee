#pragma once
// Reading and writing the settings keys through the world's preferences store. The
// app always installs the store; without one (a caller's bug) reads give 0 and
// writes are dropped.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/check.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"

namespace game::settings {

inline engine::prefs::Preferences* store(const engine::scene::World& world) {
  engine::prefs::Preferences* prefs = world.service<engine::prefs::Preferences>();
  ENGINE_CHECK(prefs != nullptr);
  return prefs;
}

inline int32_t getInt(const engine::scene::World& world, std::string_view key) {
  auto* prefs = store(world);
  return prefs ? prefs->getInt(key) : 0;
}
/// A stored value that is not finite (a file damaged or edited outside the game: the
/// game's sliders never write one) reads 0.0, as an absent key does.
inline float getFloat(const engine::scene::World& world, std::string_view key) {
  auto* prefs = store(world);
  const float value = prefs ? prefs->getFloat(key) : 0.0f;
  return std::isfinite(value) ? value : 0.0f;
}
inline void setInt(const engine::scene::World& world, std::string_view key, int32_t value) {
  if (auto* prefs = store(world)) prefs->setInt(key, value);
}
inline void setFloat(const engine::scene::World& world, std::string_view key, float value) {
  if (auto* prefs = store(world)) prefs->setFloat(key, value);
}

}  // namespace game::settings
