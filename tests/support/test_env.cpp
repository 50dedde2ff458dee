// Sets the environment a test executable asked for in its CMake file
// (tiptoe_test(... ENV "A=1;B=2")), before main and before any library reads it.
// ASAN_OPTIONS is read when the sanitizer starts, earlier than any constructor, so it
// is handed over through the sanitizer's own default-options hook instead.

#include <cstdlib>
#include <string>

#ifndef TIPTOE_TEST_ENV
#define TIPTOE_TEST_ENV ""
#endif

namespace {

struct SetEnvironment {
  SetEnvironment() {
    std::string all = TIPTOE_TEST_ENV;
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find('|', pos);
      if (end == std::string::npos) end = all.size();
      std::string item = all.substr(pos, end - pos);
      size_t eq = item.find('=');
      if (eq != std::string::npos && eq > 0) setenv(item.substr(0, eq).c_str(), item.substr(eq + 1).c_str(), 1);
      pos = end + 1;
    }
  }
} g_setEnvironment;

}  // namespace

#ifndef TIPTOE_ASAN_OPTIONS
#define TIPTOE_ASAN_OPTIONS ""
#endif
extern "C" const char* __asan_default_options() { return TIPTOE_ASAN_OPTIONS; }
