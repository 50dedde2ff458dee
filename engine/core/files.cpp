#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine::core {
namespace {

FileResult failure(std::string why) { return {false, std::move(why)}; }
FileResult failureErrno(int error) { return {false, std::strerror(error)}; }

std::string sizeText(size_t bytes) {
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

FileResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failureErrno(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return failureErrno(error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return failure(S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
  }
  if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    return failure("larger than " + sizeText(maxBytes));
  }
  out.resize(size_t(st.st_size));
  size_t have = 0;
  // The file may grow or shrink while we read: read up to one byte past the cap. Past
  // the size it had, the end is looked for through a small buffer, so the string
  // (which doubles its capacity when it grows) keeps the file's size.
  char probe[4096];
  while (have <= maxBytes) {
    const bool inside = have < out.size();
    char* at = inside ? out.data() + have : probe;
    const size_t room = inside ? out.size() - have : std::min(sizeof probe, maxBytes + 1 - have);
    ssize_t n = ::read(fd, at, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      out.clear();
      return failureErrno(error);
    }
    if (n == 0) break;
    if (!inside) out.append(probe, size_t(n));
    have += size_t(n);
  }
  ::close(fd);
  out.resize(have);
  if (have > maxBytes) {
    out.clear();
    return failure("larger than " + sizeText(maxBytes));
  }
  return {true, {}};
}

FileResult writeWholeFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return failureErrno(errno);
  int error = 0;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    rest.remove_prefix(size_t(n));
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    if (regular) ::unlink(path.c_str());  // never a device such as /dev/full
    return failureErrno(error);
  }
  return {true, {}};
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ec;
  auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
  auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
  return ca == cb;
}

}  // namespace engine::core
