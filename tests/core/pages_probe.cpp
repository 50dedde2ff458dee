// A small library for the resident-pages test: a table of constants big enough to
// span whole pages, constants the loader relocates (pointers), and data it may write.

#include <cstddef>

namespace {

struct Table {
  unsigned char bytes[64 * 1024];
};

constexpr Table makeTable() {
  Table t{};
  for (size_t i = 0; i < sizeof t.bytes; ++i) t.bytes[i] = static_cast<unsigned char>(i * 13 % 251);
  return t;
}

constexpr Table kTable = makeTable();
const char kWords[] = "lamp\0door\0torch";
// Pointers the loader relocates and then makes read-only, over whole pages.
struct Names {
  const char* at[4096];
};
constexpr Names makeNames() {
  Names n{};
  for (size_t i = 0; i < 4096; ++i) n.at[i] = kWords + (i % 3 == 0 ? 0 : i % 3 == 1 ? 5 : 10);
  return n;
}
const Names kNames = makeNames();
// Data it may write, over whole pages too.
int gCounters[4096] = {7};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) const unsigned char* pagesProbeTable() { return kTable.bytes; }
__attribute__((visibility("default"))) size_t pagesProbeTableSize() { return sizeof kTable.bytes; }
__attribute__((visibility("default"))) const char* pagesProbeName(int i) { return kNames.at[i]; }
__attribute__((visibility("default"))) int* pagesProbeCounter() { return &gCounters[2048]; }
}
