// Named virtual axes and buttons with many names (a script may name thousands): one
// frame sets and reads every axis and presses and releases every button by name,
// then the input stage applies the key bindings and the next frame begins. The time
// per name should stay flat as the names grow; allocations are counted per frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::input::Input;
using engine::input::Key;

void BM_NamedAxesAndButtons(benchmark::State& state) {
  const int n = int(state.range(0));
  Input input;
  std::vector<std::string> names;
  names.reserve(size_t(n));
  for (int i = 0; i < n; ++i) names.push_back("Axis" + std::to_string(i));
  for (const std::string& name : names) {
    input.standard().setAxis(name, 0);
    input.standard().releaseButton(name);
  }
  input.bindAxis(input.standard(), "Vertical", {Key::S, Key::Down}, {Key::W, Key::Up});
  input.bindButton(input.standard(), "Jump", {Key::Space, Key::None});
  input.setKey(Key::W, true);

  float sum = 0;
  const long long before = tiptoe::alloc::count();
  for (auto _ : state) {
    for (const std::string& name : names) {
      input.standard().setAxis(name, 0.5f);
      sum += input.standard().axis(name);
      input.standard().pressButton(name);
      input.standard().releaseButton(name);
    }
    input.applyBindings();
    input.newFrame();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs/frame"] = benchmark::Counter(double(tiptoe::alloc::count() - before) / double(state.iterations()));
  state.counters["per name"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_NamedAxesAndButtons)->Arg(16)->Arg(1000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
