// A library's code and constants are handed back and read again from its file;
// its data, and the pointers the loader relocated into read-only constants, stay
// as the process left them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/resident_pages.h"

extern "C" {
const unsigned char* pagesProbeTable();
size_t pagesProbeTableSize();
const char* pagesProbeName(int i);
int* pagesProbeCounter();
}

namespace {

using engine::core::releaseLibraryPages;

unsigned char expectedAt(size_t i) { return static_cast<unsigned char>(i * 13 % 251); }

// The resident kB of the mapping that holds `at`, from the process's own map.
long residentKbAround(const void* at) {
  std::FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return -1;
  const auto address = reinterpret_cast<uintptr_t>(at);
  char line[4096];
  bool inside = false;
  long kb = -1;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long start = 0, end = 0;
    char perms[5] = {};
    if (std::sscanf(line, "%lx-%lx %4s", &start, &end, perms) == 3) {
      inside = start <= address && address < end;
      continue;
    }
    if (inside && std::sscanf(line, "Rss: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

long sumOfTable() {
  long sum = 0;
  const auto* table = static_cast<const volatile unsigned char*>(pagesProbeTable());
  for (size_t i = 0; i < pagesProbeTableSize(); ++i) sum += table[i];
  return sum;
}

TEST(ResidentPages, ALibrarysConstantsGoAndReadTheSameAfterWhileItsDataAndRelocatedPointersStay) {
  const long sum = sumOfTable();
  const unsigned char* table = pagesProbeTable();
  ASSERT_GE(residentKbAround(table + pagesProbeTableSize() / 2), 32);
  *pagesProbeCounter() = 42;
  const std::string door = pagesProbeName(1);

  EXPECT_GE(releaseLibraryPages("libtiptoe_pages_probe"), pagesProbeTableSize() / 2);
  // The constants' mapping holds no page of the table now (smaller than a page is
  // whatever the loader or the test touched since).
  EXPECT_LE(residentKbAround(table + pagesProbeTableSize() / 2), 4);
  EXPECT_EQ(*pagesProbeCounter(), 42);
  EXPECT_EQ(std::string(pagesProbeName(0)), "lamp");
  EXPECT_EQ(std::string(pagesProbeName(1)), door);
  EXPECT_EQ(std::string(pagesProbeName(2)), "torch");
  EXPECT_EQ(std::string(pagesProbeName(4094)), "torch");
  EXPECT_EQ(sumOfTable(), sum);
  for (size_t i = 0; i < pagesProbeTableSize(); ++i)
    if (table[i] != expectedAt(i)) FAIL() << "byte " << i << " of the table changed";
}

TEST(ResidentPages, NothingMatchedHandsBackNothing) {
  sumOfTable();
  EXPECT_EQ(releaseLibraryPages("libno_such_library_here"), 0u);
  EXPECT_EQ(releaseLibraryPages(""), 0u);
  EXPECT_GE(residentKbAround(pagesProbeTable() + pagesProbeTableSize() / 2), 32);
}

}  // namespace
