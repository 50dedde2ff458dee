// Main-thread cost of a preference write, with the writer thread saving behind it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"

namespace {

using engine::prefs::Preferences;
using engine::prefs::PreferencesDesc;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiptoe-prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

/// A store shaped like the game's: a few dozen keys, the volume among them.
void fillLikeTheGame(Preferences& p) {
  for (int i = 0; i < 40; ++i) p.setInt("level" + std::to_string(i) + "Unlocked", i % 2);
  p.setFloat("musicVolume", 0.5f);
  p.setFloat("soundVolume", 1.0f);
  p.flush();
}

// A slider being dragged: a new volume every call, saved behind the scenes.
void BM_SetChangedFloat(benchmark::State& state) {
  BenchFolder folder;
  Preferences p(PreferencesDesc{.folder = folder.path()});
  fillLikeTheGame(p);
  float volume = 0.0f;
  for (auto _ : state) {
    volume = volume >= 1.0f ? 0.0f : volume + 1.0f / 1024.0f;
    p.setFloat("musicVolume", volume);
  }
  p.flush();
  state.counters["fileWrites"] = double(p.fileWrites());
}
BENCHMARK(BM_SetChangedFloat);

// A menu writing the volume it already holds every frame.
void BM_SetUnchangedFloat(benchmark::State& state) {
  BenchFolder folder;
  Preferences p(PreferencesDesc{.folder = folder.path()});
  fillLikeTheGame(p);
  uint64_t writesBefore = p.fileWrites();
  for (auto _ : state) p.setFloat("musicVolume", 0.5f);
  p.flush();
  state.counters["fileWrites"] = double(p.fileWrites() - writesBefore);
}
BENCHMARK(BM_SetUnchangedFloat);

void BM_GetFloat(benchmark::State& state) {
  Preferences p;
  fillLikeTheGame(p);
  for (auto _ : state) benchmark::DoNotOptimize(p.getFloat("musicVolume"));
}
BENCHMARK(BM_GetFloat);

}  // namespace

BENCHMARK_MAIN();
