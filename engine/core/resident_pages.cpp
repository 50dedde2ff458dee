#include "engine/core/resident_pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace engine::core {
namespace {

struct Request {
  std::string_view library;
  uintptr_t pageSize = 4096;
  size_t released = 0;
};

// A library with text relocations has written into its code: none of it is skipped
// over as the file's own bytes then.
bool writesItsCode(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info.dlpi_phdr[i];
    if (ph.p_type != PT_DYNAMIC) continue;
    for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL; ++d)
      if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
  }
  return false;
}

int releaseOne(dl_phdr_info* info, size_t, void* data) {
  auto& request = *static_cast<Request*>(data);
  if (!info->dlpi_name || std::string_view(info->dlpi_name).find(request.library) == std::string_view::npos)
    return 0;
  if (writesItsCode(*info)) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    // Loaded and never writable. The relocated constants (PT_GNU_RELRO) lie inside a
    // writable segment, so they are never among these.
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_filesz == 0) continue;
    // Whole pages only: a page shared with a neighbouring segment stays.
    const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    const uintptr_t end = begin + ph.p_filesz;
    const uintptr_t first = (begin + request.pageSize - 1) & ~(request.pageSize - 1);
    const uintptr_t last = end & ~(request.pageSize - 1);
    if (last <= first) continue;
    if (::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) request.released += last - first;
  }
  return 0;
}

}  // namespace

size_t releaseLibraryPages(std::string_view library) {
  if (library.empty()) return 0;
  Request request{.library = library};
  if (const long page = ::sysconf(_SC_PAGESIZE); page > 0) request.pageSize = uintptr_t(page);
  ::dl_iterate_phdr(releaseOne, &request);
  return request.released;
}

}  // namespace engine::core
