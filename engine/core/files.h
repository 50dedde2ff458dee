#pragma once
// Files that come from outside the program (scripts, level files) and files it writes
// for someone else (traces, screenshots): read only when they are regular files of a
// bounded size, written with every step's result checked.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::core {

struct FileResult {
  bool ok = false;
  std::string error;  ///< why not, for a log line: "not a regular file", "larger than 16 MB", strerror
  explicit operator bool() const { return ok; }
};

/// Reads the whole of `path` into `out` when it is a regular file of at most `maxBytes`.
/// Never blocks on a FIFO or a device: it is opened without waiting and refused.
FileResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out);

/// Creates or truncates `path` and writes `bytes` to it, checking every write and the
/// close. On failure a regular file left behind half-written is removed.
FileResult writeWholeFile(const std::string& path, std::string_view bytes);

/// True when both paths name the same file (the same device and inode), or, when
/// either does not exist yet, the same absolute path once "." and ".." are resolved.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace engine::core
