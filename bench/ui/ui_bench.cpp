// The HUD of a level (about 30 widgets: touch controls, action buttons, indicators,
// the options window's sliders and toggle) under two moving fingers and a tapping
// third: routing the pointers, filling the draw list, and the whole frame. Heap
// allocations are counted with a replaced operator new and reported per frame.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <new>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "tests/support/alloc_counter.h"



namespace {

using namespace engine;
using namespace engine::ui;
using scene::GameObject;
using scene::World;

// Parents the new object on creation and gives it its UiRect before returning it, so callers can
// add widgets and fetch the rect straight away.
GameObject& node(World& w, const char* name, GameObject& parent, UiRectDesc r) {
  GameObject& o = w.createObject(name, &parent.transform());
  o.addComponent<UiRect>(r);
  return o;
}

// Using one point for both anchors and the pivot makes pos the gap between that corner of the
// parent and the same corner of the widget. With anchor {1, 0} and pos {-40, 40}, the right edge
// sits 40 in from the parent's right and the bottom edge 40 up.
UiRectDesc corner(Vec2 anchor, Vec2 pos, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .anchoredPosition = pos, .sizeDelta = size};
}

// Filled by buildHud and driven by HudFixture::events. The pointers refer to components the
// world's objects hold, so they are good only while that scene is loaded.
struct Hud {
  Label* donuts = nullptr;
  Slider* stamina = nullptr;
  Slider* gauge = nullptr;
  long clicks = 0;
};

// Counts components rather than objects: an object with two components derived from Widget adds
// two. Empty slots in the object list are skipped.
int countWidgets(const World& w) {
  int n = 0;
  for (GameObject* o : w.objects())
    if (o)
      for (const auto& c : o->components()) n += dynamic_cast<const Widget*>(c.get()) ? 1 : 0;
  return n;
}

void buildHud(World& w, Hud& hud) {
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  // Touch controls.
  GameObject& look = node(w, "LookArea", canvas, {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  // The anchors span x from 0.5 to 1 with no extra size, so this area is the right half of the
  // canvas and lies under the same screen points as the action buttons.
  look.addComponent<TouchLookArea>();
  GameObject& stick = node(w, "Joystick", canvas, corner({0, 0}, {100, 100}, {300, 300}));
  stick.addComponent<Image>();
  Joystick& js = stick.addComponent<Joystick>();
  GameObject& knob = node(w, "Knob", stick, {.sizeDelta = {100, 100}});
  knob.addComponent<Image>();
  js.setKnob(knob.getComponent<UiRect>());
  // Action buttons down the right side.
  const char* names[] = {"JumpButton", "RunButton",   "DoorButton",    "LockButton",  "PickButton", "DropButton",
                         "HideButton", "DonutButton", "OptionsButton", "TasksButton", "HelpButton"};
  for (int i = 0; i < 11; ++i) {
    // Three columns counted from the right edge, rows going up, 170 apart. Button 4 is in column
    // 1, row 1, at offset {-210, 210}; the integer division i / 3 picks the row.
    GameObject& b =
        node(w, names[i], canvas, corner({1, 0}, {-40.0f - 170 * (i % 3), 40.0f + 170 * (i / 3)}, {150, 150}));
    b.addComponent<Image>();
    Button& button = b.addComponent<Button>();
    // The listener keeps a reference to hud, so the Hud must stay at its address for as long as
    // the buttons can be clicked.
    button.onClick.addListener([&hud] { ++hud.clicks; });
  }
  // Indicators.
  for (const char* name : {"KeyIcon", "ItemIcon", "StartHint"}) {
    node(w, name, canvas, corner({0, 1}, {40, -40}, {120, 120})).addComponent<Image>();
  }
  GameObject& count = node(w, "DonutCountText", canvas, corner({0, 1}, {200, -40}, {200, 80}));
  hud.donuts = &count.addComponent<Label>(LabelDesc{.text = "0", .fontSize = 48});
  GameObject& bar = node(w, "StaminaBar", canvas, corner({0.5f, 1}, {0, -30}, {600, 40}));
  Image& barBg = bar.addComponent<Image>(ImageDesc{.color = {0, 0, 0, 0.5f}});
  (void)barBg;
  // Not interactable: its value comes from setValue in events(), not from a finger.
  hud.stamina =
      &bar.addComponent<Slider>(SliderDesc{.minValue = 0, .maxValue = 100, .value = 100, .interactable = false});
  GameObject& fill = node(w, "Fill", bar, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  // This fill is handed over as an Image and the gauge's below as a UiRect, so the HUD uses both
  // ways of showing a slider's value.
  hud.stamina->setFillImage(&fill.addComponent<Image>(ImageDesc{.color = {0, 1, 0, 1}}));
  GameObject& gauge = node(w, "ThrowGauge", canvas, corner({0.5f, 0}, {0, 200}, {40, 300}));
  // The range leaves room for what events() sets, which peaks at 0.07 * 32 = 2.24.
  hud.gauge = &gauge.addComponent<Slider>(
      SliderDesc{.minValue = 0, .maxValue = 2.3f, .direction = SliderDirection::BottomToTop});
  GameObject& gfill = node(w, "Fill", gauge, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  gfill.addComponent<Image>();
  hud.gauge->setFillRect(gfill.getComponent<UiRect>());
  // The options window, open: title, three sliders, a toggle.
  GameObject& win = node(w, "OptionsWindow", canvas, {.sizeDelta = {900, 700}});
  win.addComponent<Image>(ImageDesc{.color = {0.1f, 0.1f, 0.1f, 0.9f}});
  node(w, "Title", win, corner({0.5f, 1}, {0, -20}, {600, 80}))
      .addComponent<Label>(LabelDesc{.text = "Options", .fontSize = 56});
  for (int i = 0; i < 3; ++i) {
    // The rows hang from the window's top edge at -150, -270 and -390.
    GameObject& s = node(w, "Slider", win, corner({0.5f, 1}, {0, -150.0f - 120 * i}, {700, 40}));
    s.addComponent<Image>();
    s.addComponent<Slider>(SliderDesc{.minValue = 0, .maxValue = 40, .value = 5});
    GameObject& h = node(w, "Handle", s, {.sizeDelta = {40, 60}});
    h.addComponent<Image>();
    s.getComponent<Slider>()->setHandleRect(h.getComponent<UiRect>());
    node(w, "Caption", s, corner({0, 1}, {0, 40}, {300, 40})).addComponent<Label>(LabelDesc{.text = "Sensitivity"});
  }
  GameObject& mute = node(w, "MuteToggle", win, corner({0.5f, 0}, {0, 60}, {80, 80}));
  mute.addComponent<Image>();
  mute.addComponent<Toggle>();
}

// The declaration order matters: ui is constructed from input, so input has to come first.
// Building the fixture leaves a loaded, warmed-up HUD with two fingers held down, which the
// benchmarks then drive through frame() or its separate parts.
class HudFixture {
 public:
  input::Input input;
  UiSystem ui{input};
  World world;
  Hud hud;
  int frameNo = 0;
  char text[16] = {};

  HudFixture() {
    ui.attach(world);
    input.setScreenSize({1920, 1080});
    world.addScene("Level", [this](World& w) { buildHud(w, hud); });
    world.loadSceneNow("Level");
    // Pointer y runs down the screen while the layout's y runs up. The stick's centre is 100 + 150
    // = 250 from the left and from the bottom, which gives {250, 1080 - 250} = {250, 830}. Neither
    // this finger nor the next is lifted again, so both drags last the whole run.
    input.pointerDown(1, {250, 830});       // the stick
    input.pointerDown(2, {1200, 400});      // the look area
    for (int i = 0; i < 200; ++i) frame();  // warm: every buffer has grown to size
  }

  /// Events of one frame, as the platform would deliver them.
  void events() {
    // Climbs from 0 to 59/60 and snaps back, so the stick's finger drifts about 98 right and 49 up
    // before jumping home.
    const float t = float(frameNo % 60) / 60.0f;
    input.newFrame();
    input.pointerMove(1, {250 + 100 * t, 830 - 50 * t});
    input.pointerMove(2, {1200 + 3.0f * float(frameNo % 7), 400});
    // Down on frames 0, 10, 20 and up five frames later, one tap per ten frames. The jump button
    // covers x 1730 to 1880 and y 890 to 1040, so the point falls inside it.
    if (frameNo % 10 == 0) input.pointerDown(3, {1800, 1000});  // tap the jump button
    if (frameNo % 10 == 5) input.pointerUp(3, {1800, 1000});
    hud.stamina->setValue(float(frameNo % 100));
    hud.gauge->setValue(0.07f * float(frameNo % 33));
    // Formats at most three digits into the fixture's own buffer, without a heap string. to_chars
    // writes no terminator, so the label's text is cut by length, end - text.
    auto [end, ec] = std::to_chars(text, text + sizeof text, frameNo % 1000);
    (void)ec;
    hud.donuts->setText(std::string_view(text, size_t(end - text)));
    // Advanced last, so all the values of one frame come from the same number.
    ++frameNo;
  }
  void frame() {
    events();
    world.frame(0.02f);
  }
};

// Call it after the timing loop, when iterations() is the number of frames run; before must be
// read once the fixture is built, or the warm-up would be counted too.
void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/frame"] = benchmark::Counter(double(tiptoe::alloc::count() - before) / double(state.iterations()));
}

void BM_HudFrame(benchmark::State& state) {
  HudFixture f;
  // Set before the allocation count is read, because adding an entry to the counters map
  // allocates.
  state.counters["widgets"] = countWidgets(f.world);
  const long before = tiptoe::alloc::count();
  const long clicksBefore = f.hud.clicks;
  for (auto _ : state) f.frame();
  reportAllocations(state, before);
  state.counters["clicks/frame"] = double(f.hud.clicks - clicksBefore) / double(state.iterations());
  state.counters["draw commands"] = double(f.ui.drawList().size());
}
BENCHMARK(BM_HudFrame);

// The time includes events() itself, with its slider and label updates, as well as the routing in
// beginFrame; the world's frame is not run.
void BM_RoutePointers(benchmark::State& state) {
  HudFixture f;
  const long before = tiptoe::alloc::count();
  for (auto _ : state) {
    f.events();
    f.ui.beginFrame(f.world);
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_RoutePointers);

// No events arrive between passes, so the list is refilled from the state the last warm-up frame
// left.
void BM_FillDrawList(benchmark::State& state) {
  HudFixture f;
  const long before = tiptoe::alloc::count();
  for (auto _ : state) {
    f.ui.render(f.world);
    benchmark::DoNotOptimize(f.ui.drawList().size());
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_FillDrawList);

}  // namespace

BENCHMARK_MAIN();
