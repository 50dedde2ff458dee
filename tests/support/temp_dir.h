#pragma once
// A folder of a test's own under the system's temporary folder, made fresh for each
// test and removed with everything in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace tiptoe::test {

class TempDir {
 public:
  /// Makes /tmp/tiptoe-<tag>-XXXXXX (under $TMPDIR when set). Throws when no folder
  /// can be made, which fails the test before it writes anywhere else.
  explicit TempDir(std::string_view tag = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The path of `name` inside the folder.
  std::string file(std::string_view name) const { return (path / name).string(); }

  std::filesystem::path path;
};

/// The whole of a file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace tiptoe::test
