// The caches that spare the game its start-up work: the cache folder's entries, the
// baked navigation mesh of a level and the made sounds. A changed level bakes a new
// mesh, a damaged file is reported and made again, and a game run from the cache
// plays exactly as one that made everything itself.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "content/sound_cache.h"
#include "engine/core/cache_folder.h"
#include "engine/nav/nav_mesh.h"
#include "tests/nav/two_floor_house.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#ifndef TIPTOE_EXE
// Used when the build passes no path of its own. A bare name is looked up on the PATH by the shell
// that playRoute starts.
#define TIPTOE_EXE "tiptoe"
#endif
#ifndef TIPTOE_ROUTES_DIR
// It has to stay a string literal, because playRoute joins it to its neighbours by literal
// concatenation. This default is relative, so it depends on the folder the tests are run from.
#define TIPTOE_ROUTES_DIR "scripts/routes"
#endif

namespace {

namespace fs = std::filesystem;
using engine::core::CacheFolder;
using Read = CacheFolder::ReadResult;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// read sees the whole text. Existing content is replaced, and binary mode keeps every byte as
// given.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Counts captured log lines by id alone, whatever their level, which lets the music test use it
// for an info line as well. Most callers take the count before a step and expect one more after
// it.
int warningsWithId(const char* id) {
  int n = 0;
  for (const tiptoe::test::LogLine& l : tiptoe::test::capturedLog()) n += l.id == id ? 1 : 0;
  return n;
}

// A fixed pattern, so a failure repeats exactly: the bytes start 7, 138, 13 (2 * 131 + 7 = 269,
// less 256). As 131 is odd, all 256 values appear before the pattern starts again, so shifted or
// swapped bytes show up in a comparison.
std::vector<std::byte> someBytes(size_t n) {
  std::vector<std::byte> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = std::byte((i * 131 + 7) & 0xFF);
  return b;
}

// --- the cache folder ---------------------------------------------------------------

TEST(CacheFolder, ReadsBackWhatItWroteUnderTheSameKeyOnly) {
  TempDir dir;
  CacheFolder cache(dir.path.string());
  const std::vector<std::byte> bytes = someBytes(1000);
  ASSERT_TRUE(cache.write("thing", 42, bytes));
  std::vector<std::byte> back;
  EXPECT_EQ(cache.read("thing", 42, back), Read::Hit);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(cache.read("thing", 43, back), Read::Missing) << "another key is another entry";
  EXPECT_EQ(cache.read("other", 42, back), Read::Missing);
  EXPECT_EQ(warningsWithId("core.cache_damaged"), 0);
}

TEST(CacheFolder, RemovingOthersKeepsTheOneKeyAndEverythingElse) {
  TempDir dir;
  CacheFolder cache(dir.path.string());
  for (uint64_t key : {1u, 2u, 3u}) ASSERT_TRUE(cache.write("sounds", key, someBytes(10)));
  ASSERT_TRUE(cache.write("navmesh", 1, someBytes(10)));
  writeText(dir.path / "notes.txt", "mine");
  // Keys 1 and 3 go and key 2 stays, so the result is the number of entries removed. The navmesh
  // entry has key 1 as well, which shows that the kind is matched and not the key alone.
  EXPECT_EQ(cache.removeOthers("sounds", 2), 2);
  std::vector<std::byte> back;
  EXPECT_EQ(cache.read("sounds", 2, back), Read::Hit);
  EXPECT_EQ(cache.read("sounds", 1, back), Read::Missing);
  EXPECT_EQ(cache.read("navmesh", 1, back), Read::Hit);
  EXPECT_TRUE(fs::exists(dir.path / "notes.txt"));
}

// A game killed while it wrote an entry leaves "<entry>.tmp<its pid>"; the next write
// of that entry removes it, but not one whose writer still runs, nor anything else.
TEST(CacheFolder, AWriteRemovesTheHalfWrittenFileOfAGameThatStopped) {
  TempDir dir;
  CacheFolder cache(dir.path.string());
  // Only the file name is kept, because the temporary names below are built from it and placed in
  // the same folder.
  const std::string entry = fs::path(cache.pathOf("sounds", 7)).filename().string();
  const pid_t gone = fork();  // a process id that is surely no one's once reaped
  ASSERT_GE(gone, 0);
  // _exit leaves the child at once, without running the exit handlers or flushing the output
  // buffers it copied from the test process.
  if (gone == 0) _exit(0);
  // Until it is waited for, an ended child still holds its process id and would look like a
  // running writer.
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string abandoned = entry + ".tmp" + std::to_string(gone);
  const std::string running = entry + ".tmp" + std::to_string(getppid());  // the test's parent runs
  // None of these starts with the name of the entry being written. The last two end like temporary
  // files, so the ending alone must not be enough to have a file removed.
  const char* others[] = {"notes.txt", "sounds-0000000000000008.bin.tmp1", "x.bin.tmp1"};
  for (const std::string& name : {abandoned, running}) writeText(dir.path / name, "half");
  for (const char* name : others) writeText(dir.path / name, "mine");

  ASSERT_TRUE(cache.write("sounds", 7, someBytes(10)));
  EXPECT_FALSE(fs::exists(dir.path / abandoned));
  EXPECT_TRUE(fs::exists(dir.path / running)) << "its writer may still finish it";
  for (const char* name : others) EXPECT_TRUE(fs::exists(dir.path / name)) << name;
  std::vector<std::byte> back;
  EXPECT_EQ(cache.read("sounds", 7, back), Read::Hit);
}

TEST(CacheFolder, WithoutAFolderKeepsNothing) {
  // A cache made without a path refuses the write and answers Missing, not Damaged, so a caller
  // simply makes its data and no damage is involved.
  CacheFolder none;
  std::vector<std::byte> back;
  EXPECT_FALSE(none.write("thing", 1, someBytes(10)));
  EXPECT_EQ(none.read("thing", 1, back), Read::Missing);
}

TEST(CacheFolder, ADamagedFileIsReportedNeverTrustedAndWrittenOver) {
  struct Damage {
    const char* what;
    // A plain function pointer is enough here, since the lambdas in the table capture nothing and
    // work only on the text they are given.
    void (*apply)(std::string& file);
  };
  // Each case spoils the file in one way: its length, its first bytes or its middle. An exclusive
  // or with a mask that is not zero changes the byte whatever it held, so those cases cannot turn
  // out to be harmless.
  const Damage damages[] = {
      {"empty", [](std::string& f) { f.clear(); }},
      {"cut short", [](std::string& f) { f.resize(f.size() - 10); }},
      {"header only", [](std::string& f) { f.resize(32); }},
      {"a byte flipped", [](std::string& f) { f[f.size() / 2] = char(f[f.size() / 2] ^ 0x10); }},
      {"bytes added", [](std::string& f) { f += "xx"; }},
      {"foreign header", [](std::string& f) { f[0] = 'X'; }},
      {"another key inside", [](std::string& f) { f[8] = char(f[8] ^ 1); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Made inside the loop, so each kind of damage starts from an empty folder and a fresh entry.
    TempDir dir;
    CacheFolder cache(dir.path.string());
    const std::vector<std::byte> bytes = someBytes(5000);
    ASSERT_TRUE(cache.write("thing", 7, bytes));
    std::string file = readFile(cache.pathOf("thing", 7));
    d.apply(file);
    writeText(cache.pathOf("thing", 7), file);
    const int before = warningsWithId("core.cache_damaged");
    // Filled beforehand with three bytes, so the check for an empty result proves that a damaged
    // read clears the caller's buffer and does not merely leave it alone.
    std::vector<std::byte> back = someBytes(3);
    EXPECT_EQ(cache.read("thing", 7, back), Read::Damaged);
    EXPECT_TRUE(back.empty()) << "nothing of a damaged file is handed out";
    EXPECT_EQ(warningsWithId("core.cache_damaged"), before + 1);
    ASSERT_TRUE(cache.write("thing", 7, bytes));
    EXPECT_EQ(cache.read("thing", 7, back), Read::Hit);
    EXPECT_EQ(back, bytes);
  }
}

// --- the navigation mesh ----------------------------------------------------------------

struct PathProbe {
  engine::nav::NavPathStatus status;
  float length;
};

// Reduces a path to its status and length, which can be compared between two meshes. The route
// leads from a ground floor room to an upper one, so it is complete only if the mesh joins the two
// floors.
PathProbe probe(const engine::nav::NavMesh& mesh, const tiptoe::test::TwoFloorHouse& house) {
  std::array<engine::Vec3, 64> corners{};
  const engine::nav::NavPathResult r =
      mesh.findPath(house.groundWestRoom, house.upperEastRoom, engine::nav::kAllAreas, corners);
  return {r.status, r.length};
}

/// The two-floor house's navigation input and a cache folder of the test's own.
class NavMeshCache : public ::testing::Test {
 protected:
  // The order of these members matters: the cache needs the folder's path and the input needs the
  // house, and members are initialised from top to bottom. They are destroyed in reverse, so the
  // folder outlives the cache that uses it.
  TempDir dir;
  CacheFolder cache{dir.path.string()};
  const tiptoe::test::TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  const engine::nav::NavMeshBuildInput input = tiptoe::test::houseInput(house);
};

TEST_F(NavMeshCache, ALevelBuiltBeforeIsReadBackAndGivesTheSamePaths) {
  // Two mesh objects, so the second can take nothing from the memory of the first and must get its
  // polygons from the cache.
  engine::nav::NavMesh baked, read;
  ASSERT_TRUE(baked.build(input, {}, &cache));
  EXPECT_FALSE(baked.builtFromCache());
  ASSERT_TRUE(read.build(input, {}, &cache));
  EXPECT_TRUE(read.builtFromCache());
  EXPECT_EQ(read.polygonCount(), baked.polygonCount());
  const PathProbe a = probe(baked, house), b = probe(read, house);
  // The status is pinned to Complete first; otherwise two meshes that both failed to find a path
  // would count as equal.
  EXPECT_EQ(a.status, engine::nav::NavPathStatus::Complete);
  EXPECT_EQ(b.status, a.status);
  EXPECT_FLOAT_EQ(b.length, a.length);
}

TEST_F(NavMeshCache, AChangedLevelOrSettingBakesANewMesh) {
  // One object serves all the builds below. Each build replaces its mesh and its answer to
  // builtFromCache, so the check belongs to the build just before it.
  engine::nav::NavMesh mesh;
  ASSERT_TRUE(mesh.build(input, {}, &cache));

  // A wall moved by a centimetre is another level.
  engine::nav::NavMeshBuildInput moved = input;
  moved.vertices[5].x += 0.01f;
  ASSERT_TRUE(mesh.build(moved, {}, &cache));
  EXPECT_FALSE(mesh.builtFromCache());
  // A box more (a table) too.
  engine::nav::NavMeshBuildInput furnished = input;
  furnished.appendBox({2.0f, 0.4f, 6.0f}, {0.5f, 0.4f, 0.5f});
  ASSERT_TRUE(mesh.build(furnished, {}, &cache));
  EXPECT_FALSE(mesh.builtFromCache());
  // The same level for a wider walker.
  engine::nav::NavMeshSettings wide;
  wide.agentRadius = 0.45f;
  // The input is the one already cached, so a fresh bake here shows that the settings are part of
  // the key too.
  ASSERT_TRUE(mesh.build(input, wide, &cache));
  EXPECT_FALSE(mesh.builtFromCache());
  EXPECT_EQ(mesh.settings().agentRadius, 0.45f);

  // Each of them is kept under its own key.
  for (const engine::nav::NavMeshBuildInput* in : {&input, static_cast<const engine::nav::NavMeshBuildInput*>(&moved), static_cast<const engine::nav::NavMeshBuildInput*>(&furnished)}) {
    // All three are read back after later builds wrote entries of their own, so keeping a new mesh
    // must not push out those of other levels. The wide walker is not among them, as this loop
    // builds with default settings.
    ASSERT_TRUE(mesh.build(*in, {}, &cache));
    EXPECT_TRUE(mesh.builtFromCache());
  }
}

TEST_F(NavMeshCache, ADamagedEntryIsBakedAgainWithALogLine) {
  engine::nav::NavMesh mesh;
  ASSERT_TRUE(mesh.build(input, {}, &cache));
  const int polygons = mesh.polygonCount();
  // The key must come from the same input and settings as the build, or the path would name a
  // different entry and the damage would go unnoticed.
  const std::string path = cache.pathOf("navmesh", engine::nav::NavMesh::cacheKey(input, {}));
  std::string file = readFile(path);
  file[file.size() - 3] = char(file[file.size() - 3] ^ 0x55);
  writeText(path, file);

  const int before = warningsWithId("core.cache_damaged");
  ASSERT_TRUE(mesh.build(input, {}, &cache));
  // The build still succeeds with a damaged entry; only the source of the mesh differs. The
  // polygon count and the path below then show that the new bake equals the first.
  EXPECT_FALSE(mesh.builtFromCache());
  EXPECT_EQ(warningsWithId("core.cache_damaged"), before + 1);
  EXPECT_EQ(mesh.polygonCount(), polygons);
  EXPECT_EQ(probe(mesh, house).status, engine::nav::NavPathStatus::Complete);
  // Written over: the next load reads it.
  ASSERT_TRUE(mesh.build(input, {}, &cache));
  EXPECT_TRUE(mesh.builtFromCache());
}

// --- the sounds -------------------------------------------------------------------------

bool sameSamples(const engine::audio::AudioClip& a, const engine::audio::AudioClip& b) {
  // Samples are compared exactly, with no tolerance. The form of std::equal that takes both ends
  // also compares the lengths, so it cannot read past the shorter clip.
  return a.name() == b.name() && a.channels() == b.channels() && a.frames() == b.frames() &&
         std::equal(a.pcm().begin(), a.pcm().end(), b.pcm().begin(), b.pcm().end());
}

bool sameSounds(const content::GameSounds& a, const content::GameSounds& b) {
  // Checked before the loop, which uses one index for both lists. The other sounds are compared by
  // name below, so a new member of GameSounds is covered only once it is added there.
  if (a.footsteps.size() != b.footsteps.size()) return false;
  for (size_t i = 0; i < a.footsteps.size(); ++i)
    if (!sameSamples(a.footsteps[i], b.footsteps[i])) return false;
  return sameSamples(a.jump, b.jump) && sameSamples(a.land, b.land) && sameSamples(a.throwWhoosh, b.throwWhoosh) &&
         sameSamples(a.door, b.door) && sameSamples(a.unlock, b.unlock) && sameSamples(a.glassBreak, b.glassBreak) &&
         sameSamples(a.eat, b.eat) &&
         sameSamples(a.caught, b.caught);
}

TEST(SoundCache, SoundsReadFromTheCacheAreTheSoundsMadeAndADamagedFileIsMadeAgain) {
  TempDir dir;
  CacheFolder cache(dir.path.string());
  // Made without any cache, this is the reference that the kept, read and repaired sounds are all
  // measured against.
  const content::GameSounds made = content::makeGameSounds();
  const content::GameSounds first = content::loadOrMakeGameSounds(cache);  // makes and keeps them
  const std::string path = cache.pathOf("sounds", content::soundRecipeKey());
  ASSERT_TRUE(fs::exists(path));
  const content::GameSounds second = content::loadOrMakeGameSounds(cache);  // reads them
  EXPECT_TRUE(sameSounds(first, made));
  EXPECT_TRUE(sameSounds(second, made));
  EXPECT_FALSE(second.door == made.door) << "read back, not the same clip objects";

  std::string file = readFile(path);
  const size_t whole = file.size();
  file.resize(whole / 2);
  writeText(path, file);
  const int before = warningsWithId("core.cache_damaged");
  const content::GameSounds again = content::loadOrMakeGameSounds(cache);
  EXPECT_EQ(warningsWithId("core.cache_damaged"), before + 1);
  EXPECT_TRUE(sameSounds(again, made));
  // Half the file was cut away above, so getting the old size back shows that the entry was
  // replaced and not left short.
  EXPECT_EQ(readFile(path).size(), whole) << "written over whole";
}

TEST(SoundCache, APackThatDoesNotAddUpIsRefused) {
  const content::GameSounds made = content::makeGameSounds();
  std::vector<std::byte> bytes = content::packSounds(made);
  content::GameSounds back;
  ASSERT_TRUE(content::unpackSounds(bytes, back));
  EXPECT_TRUE(sameSounds(back, made));
  // The cuts run from nothing at all to just four bytes short, so both a missing start and a
  // barely missing end must be refused.
  for (size_t cut : {size_t(0), size_t(8), size_t(100), bytes.size() - 4}) {
    std::vector<std::byte> shorter(bytes.begin(), bytes.begin() + ptrdiff_t(cut));
    EXPECT_FALSE(content::unpackSounds(shorter, back)) << cut;
    // At the first cut this object still holds the sounds of the successful unpack above, so a
    // refused pack must also empty its target.
    EXPECT_TRUE(back.footsteps.empty() && back.door.empty());
  }
  // These are the complete bytes again with one more at the end: a pack has to be used up exactly,
  // not just contain enough.
  bytes.push_back(std::byte{0});
  EXPECT_FALSE(content::unpackSounds(bytes, back)) << "a byte left over";

  const engine::audio::AudioClip chase = content::makeMusic(content::Music::Chase);
  std::vector<std::byte> one = content::packClip(chase);
  engine::audio::AudioClip clip;
  ASSERT_TRUE(content::unpackClip(one, clip));
  EXPECT_TRUE(sameSamples(clip, chase));
  for (size_t cut : {size_t(0), size_t(8), size_t(30), one.size() - 2}) {
    std::vector<std::byte> shorter(one.begin(), one.begin() + ptrdiff_t(cut));
    EXPECT_FALSE(content::unpackClip(shorter, clip)) << cut;
    EXPECT_TRUE(clip.empty());
  }
  one.push_back(std::byte{0});
  EXPECT_FALSE(content::unpackClip(one, clip)) << "a byte left over";
}

// Each piece of music is an entry of its own. Whatever is wrong with the file (cut
// short, another piece copied over it), the piece is made again with a warning, the
// same samples, and the entry written over whole; an older build's entry of the piece
// goes when it is written.
TEST(SoundCache, EachPieceOfMusicIsKeptOnItsOwnAndABadEntryIsMadeAgain) {
  using content::Music;
  TempDir dir;
  CacheFolder cache(dir.path.string());
  const uint64_t key = content::soundRecipeKey();
  const std::string chasePath = cache.pathOf(content::musicEntryKind(Music::Chase), key);
  const std::string menuPath = cache.pathOf(content::musicEntryKind(Music::Menu), key);
  // Flipping the lowest bit always gives a different key, so this names an entry of the same piece
  // under a key that is not the current one. Its content need not be valid, since the file is to
  // be removed and not read.
  const std::string stalePath = cache.pathOf(content::musicEntryKind(Music::Chase), key ^ 1);
  writeText(stalePath, "an older build's chase");
  const engine::audio::AudioClip made = content::makeMusic(Music::Chase);

  EXPECT_TRUE(sameSamples(content::loadOrMakeMusic(cache, Music::Chase), made));  // makes and keeps it
  ASSERT_TRUE(fs::exists(chasePath));
  EXPECT_FALSE(fs::exists(stalePath)) << "the older entry went";
  EXPECT_FALSE(fs::exists(menuPath)) << "only the piece asked for is made";
  // Kept as the undamaged original: the cases below spoil a copy of it, and each repaired file is
  // compared with it byte for byte.
  const std::string whole = readFile(chasePath);
  // Counted after the first load, so that only the line logged by the read below makes the
  // difference of one.
  const int infos = warningsWithId("content.music_cached");  // an info line: the id is what counts
  EXPECT_TRUE(sameSamples(content::loadOrMakeMusic(cache, Music::Chase), made));  // reads it
  EXPECT_EQ(warningsWithId("content.music_cached"), infos + 1);

  // Puts the menu piece's entry on disk, which the last of the bad cases copies over the chase
  // entry.
  content::loadOrMakeMusic(cache, Music::Menu);
  struct Bad {
    const char* what;
    // A std::function and not a plain pointer, because these lambdas capture the paths and the
    // original bytes.
    std::function<void()> spoil;
    const char* warning;
  };
  // The first two break the file itself and are reported by the cache folder. The menu's file is
  // whole and was written under the same key, so a different warning is expected, from the check
  // that the content is the piece asked for.
  const Bad bad[] = {
      {"cut short", [&] { writeText(chasePath, whole.substr(0, whole.size() / 2)); }, "core.cache_damaged"},
      {"a byte changed", [&] { std::string f = whole; f[f.size() - 100] ^= 0x40; writeText(chasePath, f); }, "core.cache_damaged"},
      {"the menu's entry", [&] { fs::copy_file(menuPath, chasePath, fs::copy_options::overwrite_existing); }, "content.music_damaged"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    // Each case replaces the whole file, so none of them builds on the damage or the repair of the
    // one before.
    b.spoil();
    const int before = warningsWithId(b.warning);
    EXPECT_TRUE(sameSamples(content::loadOrMakeMusic(cache, Music::Chase), made));
    EXPECT_EQ(warningsWithId(b.warning), before + 1);
    EXPECT_EQ(readFile(chasePath), whole) << "written over whole";
  }
}

// --- the game, with and without -------------------------------------------------------------

/// Plays the house route headless; @return its trace.
std::string playRoute(const TempDir& dir, const std::string& name, const std::string& cacheArgs) {
  // The trace and the data folder are both named after the run, so no run starts from what an
  // earlier one saved. Only the cache arguments differ in effect.
  const fs::path trace = dir.path / (name + ".jsonl");
  const std::string command = std::string(TIPTOE_EXE) + " --headless --scene TestHouse --seconds 21 --data-dir " +
                              (dir.path / (name + "-data")).string() + " --script " TIPTOE_ROUTES_DIR
                              "/test_house.jsonl --trace " + trace.string() + " " + cacheArgs + " 2>/dev/null";
  // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
  // function that returns a string. The trace is read even after a failed run.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return readFile(trace);
}

TEST(GameCache, ARunFromTheCacheAndOneWithoutGiveTheSameTrace) {
  TempDir dir;
  // The filling run and the cached run share this folder, and their order matters: the first
  // writes the entries which the second then starts from.
  const std::string cacheArgs = "--cache-dir " + (dir.path / "cache").string();
  const std::string none = playRoute(dir, "none", "--no-cache");
  const std::string filling = playRoute(dir, "filling", cacheArgs);
  EXPECT_TRUE(fs::exists(dir.path / "cache")) << "the first run kept what it made";
  const std::string cached = playRoute(dir, "cached", cacheArgs);
  // Guards the comparisons below, since three empty traces would also be equal. The search for the
  // quit event then shows that the route was played to its end.
  ASSERT_GT(none.size(), 1000u);
  EXPECT_NE(none.find("\"quit\""), std::string::npos);
  EXPECT_EQ(filling, none);
  EXPECT_EQ(cached, none);
}

}  // namespace
