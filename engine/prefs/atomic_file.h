#pragma once
// Internal to engine/prefs: the disk operations behind the preferences file, in POSIX
// calls so every step (write, fsync, rename, fsync of the folder) is explicit.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::prefs::detail {

struct IoResult {
  bool ok = true;
  int error = 0;          ///< errno of the failed step
  const char* step = "";  ///< which step failed, for the log line
};

/// Replaces `path` with `text` so that a crash or power loss at any moment leaves either
/// the old file or the new one: `<path>.tmp` in the same folder, written, fsynced, renamed
/// over `path`, then the folder fsynced. Creates `folder` (and its parents) when missing.
/// On failure the old file is untouched and the temporary file is removed.
///
/// With `previousPath`, the file being replaced is also given that name (a hard link
/// swapped in atomically, replacing what was there) once the new text is safely in the
/// temporary file; `path` never goes missing. A failure there does not stop the save.
IoResult replaceFileAtomically(const std::string& folder, const std::string& path, std::string_view text,
                               const std::string& previousPath = {});

enum class ReadStatus { Ok, Missing, Failed };

/// Reads at most `maxBytes`; `truncated` tells whether the file held more.
ReadStatus readWholeFile(const std::string& path, size_t maxBytes, std::string& out, bool& truncated,
                         int& error);

/// Renames `path` to `<path>.damaged-<n>` with the smallest n not already taken, so an
/// older damaged copy is never overwritten. @return the new name, or empty on failure.
std::string setAside(const std::string& path, int& error);

}  // namespace engine::prefs::detail
