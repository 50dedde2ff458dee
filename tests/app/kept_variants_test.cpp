// The shader variants kept between runs, per scene: what each scene drew with is kept,
// the next run gets a scene's own and its follower's built ahead, and a damaged entry
// is forgotten, never half read.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/kept_variants.h"
#include "engine/core/cache_folder.h"

using app::KeptVariants;

namespace {

using Keys = std::vector<uint32_t>;

// Each sceneShown call names the scene now starting and hands over the keys drawn by the one
// before it; it returns the keys to build ahead. In run1 the menu therefore drew 1 and 2, although
// they are passed with "Loading".
TEST(KeptVariants, EachSceneGetsItsOwnAndItsFollowersBuiltAhead) {
  KeptVariants run1;
  EXPECT_EQ(run1.sceneShown("Splash", {}), Keys{}) << "nothing kept yet";
  EXPECT_EQ(run1.sceneShown("MainMenu", Keys{}), Keys{});
  EXPECT_EQ(run1.sceneShown("Loading", Keys{1, 2}), Keys{});
  EXPECT_EQ(run1.sceneShown("3", Keys{}), Keys{});
  // An empty name closes the last scene without starting another. The 5 given twice is kept once,
  // so scene "3" holds 2, 5 and 6.
  run1.sceneShown({}, Keys{2, 5, 6, 5});

  KeptVariants run2;
  ASSERT_TRUE(run2.parse(run1.serialize()));
  EXPECT_EQ(run2.scenes(), run1.scenes()) << "what is written reads back the same";
  EXPECT_EQ(run2.sceneShown("Splash", {}), (Keys{1, 2})) << "the splash drew nothing: it builds the menu's";
  EXPECT_EQ(run2.sceneShown("MainMenu", {}), (Keys{1, 2})) << "the menu's own (the loading screen drew none)";
  EXPECT_EQ(run2.sceneShown("Loading", Keys{1, 2, 7}), (Keys{2, 5, 6})) << "the loading screen builds the level's";
  run2.sceneShown({}, {});
  // The 1 and 2 read back from run1 are merged with the 1, 2 and 7 drawn in this run.
  EXPECT_EQ(run2.scenes().at("MainMenu").keys, (Keys{1, 2, 7})) << "a variant met again is kept once";
  EXPECT_EQ(run2.scenes().at("MainMenu").next, "Loading");
  EXPECT_EQ(run2.scenes().at("Loading").next, "3") << "the run ended on the loading screen: its follower stays";
}

// Every way an entry can be damaged leaves nothing kept; a good entry that follows reads.
TEST(KeptVariants, ADamagedEntryIsForgottenWhole) {
  KeptVariants good;
  good.sceneShown("Menu", {});
  good.sceneShown("Level", Keys{3, 4});
  good.sceneShown({}, Keys{9});
  const std::vector<std::byte> bytes = good.serialize();
  // Overwrites four bytes in a fresh copy of the good entry, so each case has a single fault. The
  // scene count sits at offset 0 and the first name's length at offset 4.
  auto withCount = [&](size_t at, uint32_t value) {
    std::vector<std::byte> b = bytes;
    std::memcpy(b.data() + at, &value, sizeof value);
    return b;
  };
  // The entry cut by one byte is good nearly to its end, so scenes already read must be dropped
  // when the failure comes.
  const std::vector<std::vector<std::byte>> damaged = {
      {},                                                         // empty
      std::vector<std::byte>(bytes.begin(), bytes.end() - 1),     // cut short
      [&] { auto b = bytes; b.push_back(std::byte{0}); return b; }(),  // trailing bytes
      withCount(0, 1u << 30),                                     // absurd scene count
      withCount(4, 1u << 30),                                     // a name longer than the entry
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    KeptVariants k;
    EXPECT_FALSE(k.parse(damaged[i])) << "case " << i;
    EXPECT_TRUE(k.scenes().empty()) << "case " << i;
    // After a failed parse the object still works, and behaves like one that never read anything.
    EXPECT_EQ(k.sceneShown("Menu", {}), Keys{}) << "case " << i;
  }
  KeptVariants k;
  EXPECT_TRUE(k.parse(bytes));
  // Menu and Level; the empty name that closed the run is not kept as a scene.
  EXPECT_EQ(k.scenes().size(), 2u);
}

TEST(KeptVariants, AreWrittenOnlyWhenARunAddedSomethingAndReadBack) {
  const auto folder = std::filesystem::temp_directory_path() / "tiptoe-kept-variants-test";
  // The folder name is fixed, so files left by an earlier run that stopped half way must go first,
  // or run1 would read them.
  std::filesystem::remove_all(folder);
  engine::core::CacheFolder cache(folder.string());
  KeptVariants run1;
  // The folder holds no entry yet, so the read finds nothing and the run starts empty.
  run1.read(cache, 42);
  run1.sceneShown("Level", {});
  run1.sceneShown({}, Keys{8});
  run1.write(cache, 42);
  const auto path = cache.pathOf("shaders", 42);
  ASSERT_TRUE(std::filesystem::exists(path));

  KeptVariants run2;
  run2.read(cache, 42);
  EXPECT_EQ(run2.sceneShown("Level", {}), Keys{8});
  // Level draws the same 8 it already had, so this run adds nothing to what was read.
  run2.sceneShown({}, Keys{8});
  // With the file gone, a write that should not happen would show by bringing it back.
  std::filesystem::remove(path);
  run2.write(cache, 42);
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing new: nothing written";

  KeptVariants otherBuild;
  otherBuild.read(cache, 43);
  EXPECT_TRUE(otherBuild.scenes().empty()) << "kept under another version: not read";
  std::filesystem::remove_all(folder);
}

}  // namespace
