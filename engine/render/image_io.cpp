#include "engine/render/image_io.h"

#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::render {

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  // Encoded in memory, then written with every write checked: stb's own file writer
  // does not look at what fwrite returns, so a full disk left a cut-short PNG.
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (width <= 0 || height <= 0 || !rgba || stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) == 0) {
    core::logError("render.png", "could not encode the image '%s'", path.c_str());
    return false;
  }
  core::FileResult written = core::writeWholeFile(path, png);
  if (!written) {
    core::logError("render.png", "could not write the image '%s': %s", path.c_str(), written.error.c_str());
    return false;
  }
  return true;
}

}  // namespace engine::render
