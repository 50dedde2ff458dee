#pragma once
// A fresh folder per test under the system's temporary folder, removed afterwards, and
// the small file helpers of the preferences tests.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/temp_dir.h"

namespace tiptoe::test {

/// The shared temporary folder, seen as the preferences tests use it: its path as a
/// string and the preferences file inside it.
class TempFolder {
 public:
  const std::string& path() const { return m_path; }
  std::string file(std::string_view name) const { return m_dir.file(name); }
  std::string prefsFile() const { return file("prefs.txt"); }

 private:
  TempDir m_dir{"prefs"};
  std::string m_path = m_dir.path.string();
};

inline bool fileExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

inline void writeFile(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
}

/// Polls `done` until it holds or `limit` passes; for waiting on the writer thread, never
/// for measuring it.
template <class Done>
bool waitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace tiptoe::test
