/*
 * Remembers, per scene, which shader variant keys were drawn with and which scene came next, so
 * that a later run can ask for them early. read() fills the map from the cache folder,
 * sceneShown() both records the scene being left and answers for the one arriving, and write()
 * stores the map if anything was added. The stored form is a plain run of counts, texts and keys,
 * which is accepted whole or not at all.
 */
#include "app/kept_variants.h"

#include <algorithm>
#include <cstring>

#include "engine/core/cache_folder.h"
#include "engine/core/log.h"

namespace app {

namespace {

constexpr const char* kKind = "shaders";

// Written in the machine's own byte order, which Reader::u32() copies back unchanged.
void putU32(std::vector<std::byte>& out, uint32_t v) {
  const auto* b = reinterpret_cast<const std::byte*>(&v);
  out.insert(out.end(), b, b + sizeof v);
}

void putText(std::vector<std::byte>& out, const std::string& s) {
  putU32(out, uint32_t(s.size()));
  const auto* b = reinterpret_cast<const std::byte*>(s.data());
  out.insert(out.end(), b, b + s.size());
}

/// Reads in order from bytes; any read past the end fails and stays failed.
struct Reader {
  std::span<const std::byte> bytes;
  size_t at = 0;
  bool ok = true;
  uint32_t u32() {
    uint32_t v = 0;
    // The position moves only after this check, so it never passes the end and the subtraction
    // cannot wrap.
    if (!ok || bytes.size() - at < sizeof v) {
      ok = false;
      return 0;
    }
    std::memcpy(&v, bytes.data() + at, sizeof v);
    at += sizeof v;
    return v;
  }
  std::string text() {
    const uint32_t n = u32();
    // Tested before the string is made, so a damaged length cannot cause a huge allocation.
    if (!ok || bytes.size() - at < n || n > 256) {
      ok = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes.data() + at), n);
    at += n;
    return s;
  }
};

}  // namespace

void KeptVariants::read(const engine::core::CacheFolder& cache, uint64_t version) {
  std::vector<std::byte> bytes;
  if (cache.read(kKind, version, bytes) != engine::core::CacheFolder::ReadResult::Hit) return;
  if (!parse(bytes))
    engine::core::logWarning("app.kept_variants", "the kept shader variants (%zu bytes) do not read as a list; "
                             "they are made again", bytes.size());
}

void KeptVariants::write(const engine::core::CacheFolder& cache, uint64_t version) const {
  if (m_changed && cache.enabled()) cache.write(kKind, version, serialize());
}

// Leaving scene A for B with keys {1, 2} stores those keys and next = B under A. When a later run
// shows A, it gets {1, 2} followed by B's keys; a key both scenes use appears twice.
std::vector<uint32_t> KeptVariants::sceneShown(const std::string& scene, std::span<const uint32_t> usedByLast) {
  if (!m_shown.empty()) {
    Scene& last = m_scenes[m_shown];
    for (uint32_t key : usedByLast) {
      if (last.keys.size() >= kMaxKeysPerScene) break;
      if (std::find(last.keys.begin(), last.keys.end(), key) == last.keys.end()) {
        last.keys.push_back(key);
        m_changed = true;
      }
    }
    // An empty scene marks the end of the run, not a successor, so the one known from before
    // stays.
    if (!scene.empty() && last.next != scene) {
      last.next = scene;
      m_changed = true;
    }
  }
  m_shown = scene;
  std::vector<uint32_t> ahead;
  if (scene.empty()) return ahead;
  auto own = m_scenes.find(scene);
  if (own == m_scenes.end()) return ahead;
  ahead = own->second.keys;
  // A scene that followed itself would otherwise have its keys listed twice.
  if (auto next = m_scenes.find(own->second.next); next != m_scenes.end() && next != own)
    ahead.insert(ahead.end(), next->second.keys.begin(), next->second.keys.end());
  return ahead;
}

// One scene "A" followed by "B" with a single key takes 4 + (4+1) + (4+1) + 4 + 4 = 22 bytes.
// parse() must read the fields in this same order.
std::vector<std::byte> KeptVariants::serialize() const {
  std::vector<std::byte> out;
  putU32(out, uint32_t(m_scenes.size()));
  for (const auto& [name, s] : m_scenes) {
    putText(out, name);
    putText(out, s.next);
    putU32(out, uint32_t(s.keys.size()));
    for (uint32_t key : s.keys) putU32(out, key);
  }
  return out;
}

bool KeptVariants::parse(std::span<const std::byte> bytes) {
  m_scenes.clear();
  Reader r{bytes};
  const uint32_t count = r.u32();
  if (count > kMaxScenes) r.ok = false;
  for (uint32_t i = 0; r.ok && i < count; ++i) {
    std::string name = r.text();
    Scene s;
    s.next = r.text();
    const uint32_t keys = r.u32();
    if (keys > kMaxKeysPerScene) r.ok = false;
    for (uint32_t k = 0; r.ok && k < keys; ++k) s.keys.push_back(r.u32());
    // A scene cut short by the end of the data is not stored.
    if (r.ok) m_scenes[std::move(name)] = std::move(s);
  }
  // Bytes left over after the last scene also count as damage.
  if (r.ok && r.at == bytes.size()) return true;
  m_scenes.clear();
  return false;
}

}  // namespace app
