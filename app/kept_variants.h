#pragma once
// The shader variants each scene drew with, kept between runs in the cache folder, so
// the next run can build them ahead of their first draw: when a scene is loaded, its
// own and those of the scene that followed it last time (the splash builds the menu's,
// the loading screen the level's last played).

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace engine::core {
class CacheFolder;
}

namespace app {

class KeptVariants {
 public:
  /// More keys than any scene can draw with: an entry holding more is not ours.
  static constexpr size_t kMaxKeysPerScene = 1024;
  static constexpr size_t kMaxScenes = 256;

  /// Reads what earlier runs kept for `version`; a missing entry is nothing kept, a
  /// damaged one is logged ("app.kept_variants") and forgotten.
  void read(const engine::core::CacheFolder& cache, uint64_t version);
  /// Writes them back when this run added anything.
  void write(const engine::core::CacheFolder& cache, uint64_t version) const;

  /// The scene shown changes to `scene` (empty: the run ends). What the one before drew
  /// with (`usedByLast`) is kept for it, with `scene` as the one that followed it.
  /// @return the variants to build ahead now: the scene's own, then those of the scene
  /// that followed it last time.
  std::vector<uint32_t> sceneShown(const std::string& scene, std::span<const uint32_t> usedByLast);

  /// The entry's bytes, and reading them back (false, leaving nothing, when damaged).
  std::vector<std::byte> serialize() const;
  bool parse(std::span<const std::byte> bytes);

  struct Scene {
    std::string next;
    std::vector<uint32_t> keys;
    bool operator==(const Scene&) const = default;
  };
  const std::map<std::string, Scene>& scenes() const { return m_scenes; }

 private:
  std::map<std::string, Scene> m_scenes;
  std::string m_shown;
  bool m_changed = false;
};

}  // namespace app
