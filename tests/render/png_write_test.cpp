// A PNG is written whole or reported as not written: a full disk is a failure, never
// a cut-short picture with success.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/image_io.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PngWrite, AFullDiskFailsAndAWholeFileReadsAsPng) {
  std::vector<uint8_t> rgba(64 * 64 * 4, 200);
  {
    tiptoe::test::ExpectLog failed("render.png");
    EXPECT_FALSE(engine::render::writePng("/dev/full", 64, 64, rgba.data()));
    EXPECT_EQ(failed.count(), 1);
  }
  const tiptoe::test::TempDir dir{"png"};
  const std::filesystem::path path = dir.path / "written.png";
  ASSERT_TRUE(engine::render::writePng(path.string(), 64, 64, rgba.data()));
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
