#pragma once
// Things the game makes once and keeps between runs (its sounds, each level's
// navigation mesh), under the user's cache folder. Each entry is one file named by
// its kind and key, holding a header, the key again and a checksum of its bytes:
// a file that is short, damaged or made from something else is reported and
// ignored, and the caller makes the thing anew and writes it over. Writes go to a
// temporary file renamed into place, so a crash never leaves half an entry.
//
//   CacheFolder cache(CacheFolder::defaultFolder());
//   if (!cache.read("sounds", key, bytes)) { bytes = makeSounds(); cache.write("sounds", key, bytes); }

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

class CacheFolder {
 public:
  /// An empty folder keeps nothing: every read misses, every write is skipped.
  explicit CacheFolder(std::string folder = {}) : m_folder(std::move(folder)) {}

  /// $XDG_CACHE_HOME/tiptoe, else ~/.cache/tiptoe; empty when there is no home.
  static std::string defaultFolder();

  bool enabled() const { return !m_folder.empty(); }
  const std::string& folder() const { return m_folder; }
  /// The file an entry lives in.
  std::string pathOf(std::string_view kind, uint64_t key) const;

  enum class ReadResult { Hit, Missing, Damaged };
  /// Reads the entry of `kind` made for `key` into `out`. A damaged file (short, a
  /// foreign header, a key that is not the one in its name, a checksum that does not
  /// hold) logs a "core.cache_damaged" warning and reads as Damaged; `out` is then empty.
  ReadResult read(std::string_view kind, uint64_t key, std::vector<std::byte>& out) const;
  /// Writes the entry (creating the folder). A failure logs "core.cache_write" and
  /// loses nothing but the time saved next run.
  bool write(std::string_view kind, uint64_t key, std::span<const std::byte> bytes) const;
  /// Deletes the entries of `kind` made for any key but `keep` (what an older build
  /// left behind). @return how many went.
  int removeOthers(std::string_view kind, uint64_t keep) const;

 private:
  std::string m_folder;
};

}  // namespace engine::core
