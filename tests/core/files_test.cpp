// Files from outside are read only when regular and small enough; writes report a
// full disk instead of leaving half a file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::core::readRegularFile;

using tiptoe::test::TempDir;

TEST(Files, ReadsARegularFileWithinItsCap) {
  TempDir dir;
  std::ofstream(dir.path / "a") << "hello";
  std::string out;
  EXPECT_TRUE(readRegularFile((dir.path / "a").string(), 5, out));
  EXPECT_EQ(out, "hello");
  auto tooBig = readRegularFile((dir.path / "a").string(), 4, out);
  EXPECT_FALSE(tooBig);
  EXPECT_NE(tooBig.error.find("larger than 4 bytes"), std::string::npos) << tooBig.error;
  EXPECT_TRUE(out.empty());
}

TEST(Files, AReadHoldsTheFileAtItsSizeAndFilesOfNoStatedSizeAreReadWhole) {
  TempDir dir;
  std::string bytes(100000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 251);
  std::ofstream(dir.path / "font", std::ios::binary) << bytes;
  std::string out;
  ASSERT_TRUE(readRegularFile((dir.path / "font").string(), 1 << 20, out));
  EXPECT_EQ(out, bytes);
  // Kept for as long as the game runs (the font): no buffer doubled on the way.
  EXPECT_LE(out.capacity(), bytes.size() + 64);

  // /proc files state a size of 0 and still have text: read past the stated size,
  // and still within the cap.
  ASSERT_TRUE(readRegularFile("/proc/self/smaps", 16 << 20, out));
  EXPECT_NE(out.find("Rss:"), std::string::npos);
  EXPECT_GT(out.size(), 4096u) << "past the first probe";
  EXPECT_FALSE(readRegularFile("/proc/self/smaps", 100, out));
  EXPECT_TRUE(out.empty());
}

TEST(Files, RefusesFoldersDevicesFifosAndMissingFiles) {
  TempDir dir;
  std::string fifo = (dir.path / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string out;
  struct Case {
    std::string path;
    const char* error;  ///< says which of them it met
  };
  // None of these may block or grow without end.
  for (const Case& c : {Case{dir.path.string(), "a folder, not a file"}, Case{"/dev/zero", "not a regular file"},
                        Case{fifo, "not a regular file"}, Case{(dir.path / "none").string(), "No such file or directory"}}) {
    auto read = readRegularFile(c.path, 1 << 20, out);
    EXPECT_FALSE(read) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
    EXPECT_TRUE(out.empty()) << c.path;
  }
}

TEST(Files, AFullDiskIsAFailedWrite) {
  auto r = engine::core::writeWholeFile("/dev/full", std::string(100000, 'x'));
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";
  TempDir dir;
  EXPECT_TRUE(engine::core::writeWholeFile((dir.path / "ok").string(), "data"));
}

TEST(Files, SameFileSeesThroughDotsLinksAndFilesNotYetMade) {
  TempDir dir;
  std::string a = (dir.path / "a").string();
  std::ofstream(a) << "x";
  fs::create_symlink(a, dir.path / "link");
  EXPECT_TRUE(engine::core::sameFile(a, (dir.path / "." / "a").string()));
  EXPECT_TRUE(engine::core::sameFile(a, (dir.path / "link").string()));
  EXPECT_TRUE(engine::core::sameFile((dir.path / "new").string(), (dir.path / "x" / ".." / "new").string()));
  EXPECT_FALSE(engine::core::sameFile(a, (dir.path / "b").string()));
}

}  // namespace
