#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace engine::prefs::detail {
namespace {

IoResult failed(const char* step, int error) { return {false, error, step}; }

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(size_t(n));
  }
  return true;
}

bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse to replace; check first (only this process writes here).
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// A second name for the file about to be replaced, swapped in atomically, so `path`
// itself never goes missing. Best effort: where the file system has no hard links the
// save still happens, only without a last good copy.
void keepPrevious(const std::string& path, const std::string& previousPath) {
  std::string tmp = previousPath + ".tmp";
  ::unlink(tmp.c_str());
  if (::link(path.c_str(), tmp.c_str()) != 0) return;  // ENOENT: nothing saved yet
  if (::rename(tmp.c_str(), previousPath.c_str()) != 0) ::unlink(tmp.c_str());
}

}  // namespace

IoResult replaceFileAtomically(const std::string& folder, const std::string& path, std::string_view text,
                               const std::string& previousPath) {
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return failed("create folder", ec.value());
  }

  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("create temporary file", errno);
  const char* step = nullptr;
  if (!writeAll(fd, text))
    step = "write";
  else if (::fsync(fd) != 0)
    step = "fsync";
  int error = errno;
  if (::close(fd) != 0 && !step) {
    step = "close";
    error = errno;
  }
  if (!step && !previousPath.empty()) keepPrevious(path, previousPath);
  if (!step && ::rename(tmp.c_str(), path.c_str()) != 0) {
    step = "rename";
    error = errno;
  }
  if (step) {
    ::unlink(tmp.c_str());
    return failed(step, error);
  }

  // The rename is only durable once the folder's entry is on disk too.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // some file systems refuse to sync a folder (EINVAL); the file is in place
    ::close(dir);
  }
  return {};
}

ReadStatus readWholeFile(const std::string& path, size_t maxBytes, std::string& out, bool& truncated,
                         int& error) {
  out.clear();
  truncated = false;
  // O_NONBLOCK: a FIFO put where the file should be must not hold up the start.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno;
    // ENOTDIR: the folder is not a folder, so there is no file to keep aside either.
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : (S_ISREG(st.st_mode) ? errno : EINVAL);
    ::close(fd);
    return ReadStatus::Failed;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    size_t room = maxBytes - out.size();
    if (size_t(n) > room) {
      out.append(buffer, room);
      truncated = true;
      break;
    }
    out.append(buffer, size_t(n));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

std::string setAside(const std::string& path, int& error) {
  for (int n = 1; n < 10000; ++n) {
    std::string name = path + ".damaged-" + std::to_string(n);
    if (renameNoReplace(path, name)) return name;
    if (errno != EEXIST) break;
  }
  error = errno;
  return {};
}

}  // namespace engine::prefs::detail
