#include "engine/render/image_io.h"

#include "engine/core/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::render {

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba || stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) == 0) {
    core::logError("render.png", "could not write the image '%s'", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine::render
