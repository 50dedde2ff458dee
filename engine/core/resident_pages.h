#pragma once
// Pages of a loaded library that the game will not need for a while. A library's
// code and constants are mapped from its file: once touched they count in the
// process's resident memory until the kernel takes them back, even when nothing
// runs them again. The GL driver's shader compiler is the big one: building the
// shaders touches some 50 MB of it, and then it sleeps until the next new shader.
//
//   const size_t bytes = core::releaseLibraryPages("libLLVM");

#include <cstddef>
#include <string_view>

namespace engine::core {

/// Hands back the resident pages of the read-only parts (code, constants) of every
/// loaded library whose file name holds `library`. Those parts hold nothing but the
/// file's bytes, so the next read of such a page brings it back from the file (the
/// system's page cache, as a rule). Writable parts, and the constants the loader
/// relocated before making them read-only, are the process's own and stay. Returns
/// the bytes of address space handed back (resident or not); 0 when nothing matched.
size_t releaseLibraryPages(std::string_view library);

}  // namespace engine::core
