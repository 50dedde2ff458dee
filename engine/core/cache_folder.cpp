/*
 * Stores generated data as one file per kind and key, a fixed header followed by the payload.
 * Reading and writing share the path scheme of pathOf() and the header's magic, key, size and
 * checksum, which is how read() tells a whole entry from a damaged one. write() first clears
 * temporaries whose writers are gone, fills one named by its own process id, then renames it over
 * the entry. removeOthers() relies on the fixed-width names pathOf() makes. With an empty folder
 * nothing touches the disk.
 */
#include "engine/core/cache_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/hash.h"
#include "engine/core/log.h"

namespace engine::core {
namespace {

constexpr char kMagic[8] = {'T', 'T', 'C', 'A', 'C', 'H', 'E', '1'};

// Written and read as raw memory, in the machine's own byte order. The fields fill 8 + 3 * 8 = 32
// bytes with no padding, so a change to them changes the file format and makes existing entries
// read as damaged.
struct Header {
  char magic[8];
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

// write() may take only part of the data, so the loop advances by what was accepted, and a call
// interrupted by a signal is repeated.
bool writeAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

/// Removes what writes of `path` by processes that are gone left behind ("<path>.tmp"
/// and the writer's process id): a game killed while it wrote an entry (the sounds are
/// megabytes) would otherwise leave its half-written file in the folder for good. A
/// file whose writer still runs is its own business.
void removeAbandonedTemps(const std::string& path) {
  const std::filesystem::path entry(path);
  const std::string prefix = entry.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(entry.parent_path(), ec)) {
    const std::string name = file.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits keeps the number within a 32-bit pid_t and std::stol from throwing. For
    // "x.bin.tmp4242" the digits are "4242"; a name with anything else after ".tmp" is left alone.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t writer = pid_t(std::stol(digits));
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH means it is
    // gone: EPERM, for one, means it runs under another user, so its file stays.
    if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    if (std::filesystem::remove(file.path(), removeError))
      logInfo("core.cache_temp_removed", "removed %s, left by a game that stopped while writing it",
              file.path().c_str());
  }
}

}  // namespace

std::string CacheFolder::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative XDG_CACHE_HOME is ignored, since it would make the folder depend on the working
  // directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tiptoe";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !home[0]) return {};
  return std::string(home) + "/.cache/tiptoe";
}

std::string CacheFolder::pathOf(std::string_view kind, uint64_t key) const {
  // The name part takes 1 + 16 + 4 characters and a terminator, 22 in all. Key 0x2a of kind
  // "sounds" gives "sounds-000000000000002a.bin".
  char name[24];
  std::snprintf(name, sizeof name, "-%016" PRIx64 ".bin", key);
  std::string path = m_folder;
  path += '/';
  path += kind;
  path += name;
  return path;
}

CacheFolder::ReadResult CacheFolder::read(std::string_view kind, uint64_t key, std::vector<std::byte>& out) const {
  out.clear();
  if (!enabled()) return ReadResult::Missing;
  const std::string path = pathOf(kind, key);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadResult::Missing;
  const char* problem = nullptr;
  Header h{};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < off_t(sizeof h)) {
    problem = "shorter than its header";
  } else if (::read(fd, &h, sizeof h) != ssize_t(sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
    problem = "not a cache file";
  } else if (h.key != key) {
    problem = "made for another key";
  } else if (uint64_t(st.st_size) - sizeof h != h.size) {
    problem = "its length does not match its header";
  } else {
    // The size in the header has already been matched against the real file length, so a corrupt
    // header cannot ask for a huge buffer here. A 132-byte file gets this far only if its header
    // says 100.
    out.resize(size_t(h.size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += size_t(n);
    }
    if (got != out.size()) problem = "could not be read whole";
    else if (hashBytes(out.data(), out.size()) != h.checksum) problem = "its checksum does not hold";
  }
  ::close(fd);
  if (!problem) return ReadResult::Hit;
  out.clear();
  logWarning("core.cache_damaged", "cache file %s is damaged (%s); making it again", path.c_str(), problem);
  return ReadResult::Damaged;
}

bool CacheFolder::write(std::string_view kind, uint64_t key, std::span<const std::byte> bytes) const {
  if (!enabled()) return false;
  std::error_code ec;
  std::filesystem::create_directories(m_folder, ec);
  const std::string path = pathOf(kind, key);
  removeAbandonedTemps(path);
  // A name of this process's own, so two games starting at once never share a file.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  // O_TRUNC matters when an earlier process with the same id left this file:
  // removeAbandonedTemps() skips our own id.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logWarning("core.cache_write", "cannot write the cache file %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.size = bytes.size();
  h.checksum = hashBytes(bytes.data(), bytes.size());
  const bool ok = writeAll(fd, &h, sizeof h) && writeAll(fd, bytes.data(), bytes.size());
  // Saved at once, because close() may overwrite errno before the warning below reports it.
  const int error = errno;
  ::close(fd);
  // The rename runs only after both writes succeeded, and replaces an existing entry in one step,
  // so a reader opens either the old file or the new one. The temporary must be in the same
  // folder, as rename() cannot cross file systems.
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    logWarning("core.cache_write", "cannot write the cache file %s: %s", path.c_str(),
               std::strerror(ok ? errno : error));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

int CacheFolder::removeOthers(std::string_view kind, uint64_t keep) const {
  if (!enabled()) return 0;
  // The exact length test below also protects kinds that begin alike: for "nav" a name must have 4
  // + 20 characters, so an entry of kind "nav-b" is two too long and stays.
  const std::string prefix = std::string(kind) + "-";
  const std::string kept = pathOf(kind, keep);
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
    const std::string name = entry.path().filename().string();
    // "<kind>-<16 hex digits>.bin" only: nothing else in the folder is touched.
    if (name.size() != prefix.size() + 20 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".bin") != 0 || entry.path().string() == kept)
      continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace engine::core
