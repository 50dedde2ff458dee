// What a write costs: nothing when the value is unchanged, one file write for a burst of
// changes, and no allocation on the main thread once a key exists.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/prefs/prefs.h"
#include "tests/prefs/prefs_test_folder.h"
#include "tests/support/alloc_counter.h"


namespace {

using engine::prefs::Preferences;
using engine::prefs::PreferencesDesc;
using namespace std::chrono_literals;
using tiptoe::test::TempFolder;

// Measures the cost of saving in three ways: the store's own count of file writes, the identity of
// prefs.txt on disk, and the allocations of the calling thread. Each test takes a reading, makes
// its calls, usually flushes so that nothing is left pending, and reads again. The write delay
// sets the scene: ten seconds holds the writer back until a flush, while a few milliseconds let it
// run during the test.
struct FileIdentity {
  ino_t inode = 0;
  timespec modified{};
  bool operator==(const FileIdentity& o) const {
    // The inode shows a file replaced by another, the time one rewritten in place or given a
    // reused inode. Nanoseconds count because two saves can fall within one second.
    return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

// A missing file gives all zeros, and two of those compare equal, so the callers make sure a save
// has happened first.
FileIdentity identityOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return {st.st_ino, st.st_mtim};
}

TEST(PrefsWriteCost, UnchangedWritesNeverRewriteTheFile) {
  TempFolder folder;
  Preferences p(PreferencesDesc{.folder = folder.path(), .writeDelay = 5ms});
  p.setFloat("musicVolume", 0.5f);
  p.setInt("selectedLevel", 2);
  ASSERT_TRUE(p.flush());
  const uint64_t writes = p.fileWrites();
  const FileIdentity before = identityOf(folder.prefsFile());
  EXPECT_EQ(writes, 1u);

  // A menu that writes the same volume every frame.
  for (int frame = 0; frame < 1000; ++frame) {
    p.setFloat("musicVolume", 0.5f);
    p.setInt("selectedLevel", 2);
  }
  EXPECT_TRUE(p.flush());
  std::this_thread::sleep_for(50ms);  // ten write delays: nothing was pending anyway
  EXPECT_EQ(p.fileWrites(), writes);
  EXPECT_EQ(identityOf(folder.prefsFile()), before);
}

TEST(PrefsWriteCost, WritingTheLoadedValuesAgainWritesNothing) {
  TempFolder folder;
  {
    Preferences p(folder.path());
    p.setFloat("musicVolume", 0.7f);
    p.setInt("selectedLevel", 5);
  }
  // Read after the first store is gone, so its closing save cannot be mistaken for a write by the
  // second.
  const FileIdentity before = identityOf(folder.prefsFile());
  {
    Preferences p(folder.path());
    p.setFloat("musicVolume", 0.7f);
    p.setInt("selectedLevel", 5);
    EXPECT_TRUE(p.flush());
    // The count belongs to one store and starts at zero, so the first store's save is not in it.
    EXPECT_EQ(p.fileWrites(), 0u);
  }
  EXPECT_EQ(identityOf(folder.prefsFile()), before);
}

TEST(PrefsWriteCost, AValueChangedAndChangedBackBeforeTheWriteCostsNoWrite) {
  TempFolder folder;
  // With a short delay the writer could rightly save 0.6 before it is changed back.
  Preferences p(PreferencesDesc{.folder = folder.path(), .writeDelay = 10s});
  p.setFloat("musicVolume", 0.5f);
  ASSERT_TRUE(p.flush());
  const FileIdentity before = identityOf(folder.prefsFile());
  p.setFloat("musicVolume", 0.6f);
  p.setFloat("musicVolume", 0.5f);
  EXPECT_TRUE(p.flush());
  // Both later calls changed the value in memory, yet the flush finds what is already on disk and
  // the count stays at the first save.
  EXPECT_EQ(p.fileWrites(), 1u);
  EXPECT_EQ(identityOf(folder.prefsFile()), before);
}

TEST(PrefsWriteCost, ABurstOfChangesBecomesOneWrite) {
  TempFolder folder;
  Preferences p(PreferencesDesc{.folder = folder.path(), .writeDelay = 10s});
  for (int frame = 0; frame < 500; ++frame) p.setFloat("musicVolume", float(frame) / 500.0f);
  EXPECT_EQ(p.fileWrites(), 0u);  // still inside the write delay
  ASSERT_TRUE(p.flush());
  EXPECT_EQ(p.fileWrites(), 1u);
  EXPECT_EQ(Preferences(PreferencesDesc{}).getFloat("musicVolume"), 0.0f);
  // The last of the 500 values is 499 / 500 = 0.998; finding it shows that the single write took
  // the newest value.
  EXPECT_NE(tiptoe::test::readFile(folder.prefsFile()).find("musicVolume\t0.998\n"), std::string::npos);
}

TEST(PrefsWriteCost, ASliderDraggedForManyFramesIsSavedFewTimesAndUnasked) {
  TempFolder folder;
  Preferences p(PreferencesDesc{.folder = folder.path(), .writeDelay = 50ms});
  constexpr int kFrames = 300;
  for (int frame = 1; frame <= kFrames; ++frame) {
    // The last frame gives 300 / 300, exactly 1, which is the text the wait below looks for.
    p.setFloat("musicVolume", float(frame) / kFrames);
    std::this_thread::sleep_for(1ms);
  }
  // No flush: the writer saves the last value on its own soon after the drag ends.
  ASSERT_TRUE(tiptoe::test::waitFor([&] {
    return tiptoe::test::readFile(folder.prefsFile()).find("musicVolume\t1\n") != std::string::npos;
  }));
  // The drag lasts at least 300 ms, room for about six delays of 50 ms; the limit of 100 leaves
  // slack for slow machines while still ruling out a save per frame.
  EXPECT_LT(p.fileWrites(), uint64_t(kFrames / 3));
  EXPECT_GE(p.fileWrites(), 1u);
}

TEST(PrefsWriteCost, ReadsAndWritesOfKnownKeysDoNotAllocate) {
  TempFolder folder;
  Preferences p(PreferencesDesc{.folder = folder.path(), .writeDelay = 1ms});
  double heard = 0;
  // Installed before counting starts, since storing a listener may allocate; calling it is part of
  // what is measured.
  p.setWriteListener([&](std::string_view, double value, bool) { heard = value; });
  // Long enough that building a std::string from it for a lookup would allocate and show up in the
  // count.
  const std::string_view volume = "a long key that no small-string buffer would hold: musicVolume";
  // First writes create the keys and may allocate, so they happen before the starting count is
  // taken.
  p.setFloat(volume, 0.0f);
  p.setInt("selectedLevel", 0);

  const long long before = tiptoe::alloc::threadCount();  // the writer thread may allocate
  float sum = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    p.setFloat(volume, float(frame));  // changed
    p.setFloat(volume, float(frame));  // unchanged
    p.setInt("selectedLevel", frame);
    // Reads are measured too, including the search for a missing key. Using the results in a sum
    // keeps the calls from being dropped.
    sum += p.getFloat(volume) + float(p.getInt("selectedLevel")) + (p.hasKey("absent") ? 1.0f : 0.0f);
    if (frame % 50 == 0) std::this_thread::sleep_for(3ms);  // let the writer take a few snapshots
  }
  EXPECT_EQ(tiptoe::alloc::threadCount() - before, 0);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(heard, 200.0);
}

}  // namespace
