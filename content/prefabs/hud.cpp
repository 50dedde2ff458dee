/*
 * Builds the in-game HUD as one canvas of control groups, indicators and modal windows, then
 * connects its buttons to the player and to the HUD behaviour. A small kit of helpers makes each
 * widget as an object with a rectangle plus the components it needs, so the layout reads as one
 * long list of placed parts. buildHud creates that tree, hands its parts to the two behaviours on
 * the canvas and returns references to the widgets. bindHud runs afterwards, once there is a
 * player, and adds the listeners through those references. Captions are ids of the text table
 * unless marked as symbols.
 */
#include "content/prefabs/hud.h"

#include <algorithm>

#include "content/links.h"
#include "content/texts/texts.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "game/ui/ui_control_script.h"

namespace content {
namespace {

using namespace engine;
using namespace engine::ui;
using engine::scene::GameObject;
using engine::scene::World;

// Corners and edges of the parent, as anchor points.
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f},
    kTop{0.5f, 1};

// The look of the HUD: dark translucent disks and panels, warm light text.
constexpr Vec4 kButtonColor{0.08f, 0.09f, 0.12f, 0.55f};
// Marks the buttons that act on the surroundings, such as hide, pick up, door or eat; movement and
// menu buttons keep kButtonColor.
constexpr Vec4 kActionColor{0.16f, 0.24f, 0.34f, 0.65f};
constexpr Vec4 kPanelColor{0.07f, 0.08f, 0.11f, 1.0f};  // opaque: nothing of the HUD shows through a window
constexpr Vec4 kBackdropColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Vec4 kTextColor{0.95f, 0.92f, 0.85f, 1.0f};
constexpr Vec4 kDimText{0.75f, 0.74f, 0.70f, 1.0f};
// Shared accent: the donut count, the fill of the options sliders and the bar under a look
// scheme's button.
constexpr Vec4 kMarkColor{0.98f, 0.78f, 0.30f, 1.0f};

// Both anchors are the same point, so `size` is the real size and `position` places the centre.
// at(kBottomRight, {-160, 160}, {200, 200}) covers 60 to 260 units from the right and bottom
// edges.
UiRectDesc at(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = {0.5f, 0.5f}, .anchoredPosition = position, .sizeDelta = size};
}
// Spans the part of the parent between `min` and `max`, less `inset` on each side. The size delta
// is relative to that span, hence the minus and the factor 2: an inset of {80, 130} in an 1100 by
// 600 panel leaves 940 by 340.
UiRectDesc stretch(Vec2 min = {0, 0}, Vec2 max = {1, 1}, Vec2 inset = {0, 0}) {
  return {.anchorMin = min, .anchorMax = max, .pivot = {0.5f, 0.5f}, .anchoredPosition = {0, 0}, .sizeDelta = -2.0f * inset};
}

/// What a caption says: a text of the table, in the player's language, or a symbol
/// that reads the same in every language.
struct Caption {
  // A view, not a copy: the characters must outlive the caption. The captions here are made from
  // string literals.
  std::string_view text;
  // When false, the text is shown as it stands and never goes to the text table.
  bool translated = true;
};
// Only tags the id; the table comes into play when label() receives the caption.
Caption tr(std::string_view id) { return {id, true}; }
Caption symbol(std::string_view text) { return {text, false}; }

/// Small building blocks of the HUD, all on objects below `parent`.
class UiKit {
 public:
  // Keeps a reference to the world, so the kit must not outlive it.
  explicit UiKit(World& world) : m_world(world) {}

  // An object with a rectangle and no image. It serves as a container that can be shown or hidden
  // as a whole, and by default it fills its parent.
  GameObject& group(const char* name, GameObject& parent, UiRectDesc rect = stretch()) {
    GameObject& o = m_world.createObject(name, &parent.transform());
    o.addComponent<UiRect>(rect);
    return o;
  }
  // `blocks` decides whether the image catches pointers. Decoration passes false, so that a touch
  // on it still reaches the control it lies on or above.
  GameObject& panel(const char* name, GameObject& parent, UiRectDesc rect, Vec4 color, float radius = 0,
                    bool blocks = true) {
    GameObject& o = group(name, parent, rect);
    o.addComponent<Image>(ImageDesc{.color = color, .cornerRadius = radius, .raycastTarget = blocks});
    return o;
  }
  // A plain literal such as "0" selects this overload, because it converts to std::string but not
  // to Caption; such a text is not translated.
  Label& label(const char* name, GameObject& parent, UiRectDesc rect, std::string text, float size,
               TextAnchor align = TextAnchor::MiddleCenter, Vec4 color = kTextColor) {
    GameObject& o = group(name, parent, rect);
    return o.addComponent<Label>(LabelDesc{.text = std::move(text), .fontSize = size, .color = color, .alignment = align});
  }
  /// A label whose ten texts come from the text table.
  Label& label(const char* name, GameObject& parent, UiRectDesc rect, Caption caption, float size,
               TextAnchor align = TextAnchor::MiddleCenter, Vec4 color = kTextColor) {
    // The label first holds the raw id; the object is then handed to the text table. A symbol
    // skips that second step and keeps its text.
    Label& l = label(name, parent, rect, std::string(caption.text), size, align, color);
    if (caption.translated) texts::localize(l.gameObject(), caption.text);
    return l;
  }
  /// A round button with its caption as first child.
  Button& button(const char* name, GameObject& parent, UiRectDesc rect, Caption caption, Vec4 color = kButtonColor,
                 float textSize = 40) {
    // Half the shorter side as radius turns a square into a disk: 200 by 200 gets 100. This needs
    // a rectangle from at(), since a stretched one has no real size in sizeDelta.
    GameObject& o = panel(name, parent, rect, color, std::min(rect.sizeDelta.x, rect.sizeDelta.y) * 0.5f);
    // Each button follows the virtual button of its own name (the desktop keys).
    Button& b = o.addComponent<Button>(ButtonDesc{.inputButton = name});
    // Made straight away so that it is the first child; whatever a caller adds to the button, such
    // as a count or a mark, comes after it.
    label("Caption", o, stretch(), caption, textSize);
    return b;
  }
  /// A rectangular button for windows.
  Button& textButton(const char* name, GameObject& parent, UiRectDesc rect, Caption caption) {
    // Unlike button(), the corner radius is fixed, so the size may be any rectangle that leaves
    // room for radius 14.
    GameObject& o = panel(name, parent, rect, {0.22f, 0.26f, 0.33f, 1}, 14);
    Button& b = o.addComponent<Button>(ButtonDesc{.inputButton = name});
    label("Caption", o, stretch(), caption, 40);
    return b;
  }
  /// A slider with a track, a fill and (when draggable) a handle.
  Slider& slider(const char* name, GameObject& parent, UiRectDesc rect, SliderDesc desc, Vec4 fillColor, bool handle) {
    // The track catches pointers only when the slider is interactable, so a bar that merely
    // displays a value does not swallow touches. The radius comes from sizeDelta.y, which is 0 for
    // a stretched rectangle.
    GameObject& o = panel(name, parent, rect, {0.15f, 0.16f, 0.2f, 0.9f}, rect.sizeDelta.y * 0.5f, desc.interactable);
    Slider& s = o.addComponent<Slider>(desc);
    GameObject& fill = panel("Fill", o, stretch(), fillColor, rect.sizeDelta.y * 0.5f, false);
    if (handle) {
      // Exactly one kind of fill is set: the fill's rectangle for a slider with a handle, the
      // fill's image for a plain bar.
      s.setFillRect(fill.getComponent<UiRect>());
      // The knob is 1.6 times the track height and its radius half of that, which makes it round:
      // a track of 28 gets a knob of 44.8 with radius 22.4. It lets pointers through to the track,
      // which carries the Slider.
      GameObject& knob = panel("Handle", o, at(kCentre, {0, 0}, {rect.sizeDelta.y * 1.6f, rect.sizeDelta.y * 1.6f}),
                               {0.9f, 0.88f, 0.82f, 1}, rect.sizeDelta.y * 0.8f, false);
      s.setHandleRect(knob.getComponent<UiRect>());
    } else {
      s.setFillImage(fill.getComponent<Image>());
    }
    return s;
  }
  /// A window: a backdrop that blocks the game behind it, a panel, a title and a
  /// close button at the panel's top right. @return the backdrop (the window object).
  GameObject& window(const char* name, GameObject& parent, Caption title, Vec2 size, GameObject** body) {
    // The backdrop fills the parent and catches pointers itself. `body` must not be null: it
    // receives the inner panel, to which the caller adds the content, including a close button if
    // the window is to have one.
    GameObject& w = panel(name, parent, stretch(), kBackdropColor);
    // Nothing under an open window takes a pointer, a key or a click.
    w.addComponent<ModalPanel>();
    GameObject& p = panel("Panel", w, at(kCentre, {0, 0}, size), kPanelColor, 24);
    // Stretched along the panel's top edge, 24 below it and 40 in from each side: a 1200 wide
    // panel gives a title box 1120 wide.
    label("Title", p, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -24}, .sizeDelta = {-80, 80}},
          title, 60);
    *body = &p;
    return w;
  }
  // The pivot is the button's own top right corner, so the offset is the gap between the two
  // corners: the button covers 20 to 110 units from the panel's top and right edges. The win and
  // game over windows do without one and are left through their own buttons.
  Button& closeButton(GameObject& panel, const char* name) {
    return textButton(name, panel, {.anchorMin = kTopRight, .anchorMax = kTopRight, .pivot = {1, 1}, .anchoredPosition = {-20, -20}, .sizeDelta = {90, 90}},
                      symbol("X"));
  }
  // Expects a square rectangle, as the radius is half the width. The knob takes 0.42 of the size
  // and 0.21 as radius, so a stick of 340 has a round knob of 142.8. The knob lets pointers
  // through, so a drag starts on the base that carries the Joystick.
  Joystick& stick(const char* name, GameObject& parent, UiRectDesc rect, JoystickDesc desc) {
    GameObject& o = panel(name, parent, rect, {0.1f, 0.11f, 0.14f, 0.35f}, rect.sizeDelta.x * 0.5f);
    Joystick& j = o.addComponent<Joystick>(std::move(desc));
    GameObject& knob = panel("Knob", o, at(kCentre, {0, 0}, rect.sizeDelta * 0.42f), {0.85f, 0.85f, 0.85f, 0.55f},
                             rect.sizeDelta.x * 0.21f, false);
    j.setKnob(knob.getComponent<UiRect>());
    return j;
  }

 private:
  World& m_world;
};

/// The crosshair: a dot in the middle of the screen on a canvas of its own, copied
/// once into the level by the HUD when it is created.
GameObject& buildCrosshair(World& world) {
  // Has no parent: it is a root object with its own canvas, sorted below canvases of order 0 and
  // up.
  GameObject& root = world.createObject("Crosshair");
  root.addComponent<Canvas>(CanvasDesc{.sortOrder = -1});
  // A dark rim under the dot keeps it in sight on a wall the torch lights up close.
  GameObject& rim = world.createObject("Rim", &root.transform());
  // Rim and dot share one centre, and each radius is half the size, so both are circles; 16
  // against 10 leaves a dark ring 3 units wide.
  rim.addComponent<UiRect>(at(kCentre, {0, 0}, {16, 16}));
  // Neither circle catches pointers, otherwise a touch in the middle of the screen would stop at
  // the crosshair.
  rim.addComponent<Image>(ImageDesc{.color = {0, 0, 0, 0.45f}, .cornerRadius = 8, .raycastTarget = false});
  GameObject& dot = world.createObject("Dot", &root.transform());
  dot.addComponent<UiRect>(at(kCentre, {0, 0}, {10, 10}));
  dot.addComponent<Image>(ImageDesc{.color = {1, 1, 1, 0.7f}, .cornerRadius = 5, .raycastTarget = false});
  return root;
}

// Right-thumb grid: columns from the right edge, rows from the bottom.
constexpr float kColA = -160, kColB = -380, kColC = -590;
// These are centres, so the steps must exceed the button sizes. Jump (200 wide at column A) ends
// 260 from the right edge and run (170 wide at column B) starts at 295, a gap of 35. Enlarging a
// button eats into such gaps.
constexpr float kRow0 = 160, kRow1 = 390, kRow2 = 620;

}  // namespace

// Returns an id of the text table, not the text itself, so a caller has to pass it through tr() or
// texts::localize.
const char* helpTouchText() { return "hud.help_touch"; }
const char* helpDesktopText() { return "hud.help_desktop"; }

// The references taken along the way are used until the last line, so this relies on objects and
// components staying where they are while more are created. The returned widgets still need
// bindHud before the player's buttons do anything.
HudWidgets buildHud(World& world, const HudDesc& desc) {
  UiKit ui(world);
  HudWidgets out;

  GameObject& canvas = world.createObject("Canvas");
  canvas.setLayer(5);  // "UI"
  // Every size and position below is in units of a 1920 by 1080 screen; the factor 0.5 weighs
  // width and height equally when the real screen has another shape.
  canvas.addComponent<Canvas>(CanvasDesc{.referenceResolution = {1920, 1080}, .matchWidthOrHeight = 0.5f});
  out.canvas = canvas.ref();
  // The HUD behaviours go on first so the control groups and windows below exist by
  // the time they wake; their fields are filled in at the end.
  auto& hud = canvas.addComponent<game::UIControlScript>();
  auto& scheme = canvas.addComponent<game::ChangeControlScript>();

  // --- view: the look controls of both schemes, hide, options (stays while hidden) ---
  GameObject& view = ui.group("ViewControls", canvas);
  GameObject& swipe = ui.group("SwipeControls", view);
  // Covers the right half of the screen and leaves the left half to the move stick. The buttons on
  // the right are built later, over this area.
  GameObject& lookArea = ui.group("LookArea", swipe, stretch({0.5f, 0}, {1, 1}));
  lookArea.addComponent<TouchLookArea>(TouchLookAreaDesc{.sensitivity = 1.0f});
  GameObject& joystickControls = ui.group("JoystickControls", view);
  joystickControls.setActive(false);  // the scheme switch shows it when the stick is chosen
  // Uses its own pair of axes, apart from the move stick's, so both thumbs can work at once. Its
  // right edge lies 710 from the screen's right edge, clear of column C, whose widest button
  // starts at 670.
  ui.stick("LookStick", joystickControls, at(kBottomRight, {-860, 230}, {300, 300}),
           {.horizontalAxis = "Horizontal1", .verticalAxis = "Vertical1", .source = AxisSource::Standard, .deadZone = 0.08f});
  // Hide and unhide take the same spot and are meant to be shown one at a time; the HUD receives
  // both objects so that it can switch them.
  out.hide = &ui.button("HideButton", view, at(kBottomRight, {kColA, kRow2}, {150, 150}), tr("hud.hide"), kActionColor, 34);
  out.unhide = &ui.button("UnhideButton", view, at(kBottomRight, {kColA, kRow2}, {150, 150}), tr("hud.unhide"), kActionColor, 34);
  out.options = &ui.button("OptionsButton", view, at(kTopRight, {-70, -70}, {100, 100}), symbol("II"), kButtonColor, 40);

  // --- movement ---
  GameObject& move = ui.group("MoveControls", canvas);
  out.moveStick = &ui.stick("MoveStick", move, at(kBottomLeft, {260, 260}, {340, 340}),
           {.horizontalAxis = "Horizontal", .verticalAxis = "Vertical", .source = AxisSource::Standard, .deadZone = 0.05f});

  // --- run and jump ---
  GameObject& runJump = ui.group("RunJump", canvas);
  out.jump = &ui.button("JumpButton", runJump, at(kBottomRight, {kColA, kRow0}, {200, 200}), tr("hud.jump"));
  out.run = &ui.button("RunButton", runJump, at(kBottomRight, {kColB, kRow0}, {170, 170}), tr("hud.run"));

  // --- hands: pick up, throw and its gauge ---
  GameObject& hands = ui.group("HandControls", canvas);
  // Pick up and throw also share one spot. bindHud adds listeners to the throw button only; the
  // pick button is handed to the HUD, as are the door and lock buttons.
  Button& pick = ui.button("PickButton", hands, at(kBottomRight, {kColA, kRow1}, {170, 170}), tr("hud.pick"), kActionColor, 36);
  Button& drop = ui.button("DropButton", hands, at(kBottomRight, {kColA, kRow1}, {170, 170}), tr("hud.throw"), kActionColor, 34);
  out.pick = &pick;
  out.drop = &drop;
  // Sits just above the throw button: that ends at 390 + 85 = 475 and the gauge covers 480 to 510,
  // still below the hide button, which starts at 545.
  Slider& gauge = ui.slider("ThrowGauge", hands, at(kBottomRight, {kColA, 495}, {220, 30}),
                            {.minValue = 0, .maxValue = 2.3f, .interactable = false}, {0.95f, 0.55f, 0.2f, 1}, false);
  gauge.gameObject().setActive(false);  // shown only while the throw button is held

  // --- indicators: stamina, key, item ---
  GameObject& indicators = ui.group("Indicators", canvas);
  GameObject& staminaBar = ui.group("StaminaBar", indicators, at(kTopLeft, {270, -55}, {460, 34}));
  // The size of 460 by 34 comes from StaminaBar. As this rectangle is stretched, slider() works
  // out a corner radius of 0 and the bar has square corners. It starts full.
  Slider& stamina = ui.slider("StaminaSlider", staminaBar, stretch(),
                              {.minValue = 0, .maxValue = 1, .value = 1, .interactable = false}, {0.35f, 0.8f, 0.45f, 1}, false);
  // Wide enough for the longest caption (German's "SCHLÜSSEL").
  GameObject& keyIcon = ui.panel("KeyIcon", indicators, at(kTopLeft, {115, -130}, {170, 70}), {0.85f, 0.66f, 0.25f, 0.9f}, 14, false);
  ui.label("Caption", keyIcon, stretch(), tr("hud.key"), 28, TextAnchor::MiddleCenter, {0.15f, 0.1f, 0.02f, 1});
  GameObject& itemIcon = ui.panel("ItemIcon", indicators, at(kTopLeft, {300, -130}, {170, 70}), {0.45f, 0.75f, 0.95f, 0.9f}, 14, false);
  ui.label("Caption", itemIcon, stretch(), tr("hud.item"), 28, TextAnchor::MiddleCenter, {0.03f, 0.1f, 0.18f, 1});

  // --- world buttons: door, lock, eat, activate, deactivate ---
  GameObject& worldButtons = ui.group("WorldButtons", canvas);
  // The world buttons take the five grid cells the other groups leave free, so all of them can be
  // visible together without overlapping.
  Button& door = ui.button("DoorButton", worldButtons, at(kBottomRight, {kColB, kRow1}, {160, 160}), tr("hud.door"), kActionColor, 34);
  Button& lock = ui.button("LockButton", worldButtons, at(kBottomRight, {kColC, kRow1}, {160, 160}), tr("hud.lock"), kActionColor, 34);
  Button& eat = ui.button("DonutButton", worldButtons, at(kBottomRight, {kColC, kRow0}, {150, 150}), tr("hud.eat"), kActionColor, 34);
  // A child of the eat button, so it disappears with it. The 60 unit box is centred 10 in from the
  // corner and therefore sticks out by 20. The number is plain text that the HUD gets as
  // donutCountText.
  Label& donutCount = ui.label("DonutCount", eat.gameObject(),
                               {.anchorMin = kTopRight, .anchorMax = kTopRight, .pivot = {0.5f, 0.5f}, .anchoredPosition = {-10, -10}, .sizeDelta = {60, 60}},
                               "0", 36, TextAnchor::MiddleCenter, kMarkColor);
  Button& activate = ui.button("ActivateButton", worldButtons, at(kBottomRight, {kColB, kRow2}, {150, 150}), tr("hud.activate"), kActionColor, 34);
  Button& deactivate = ui.button("DeactivateButton", worldButtons, at(kBottomRight, {kColC, kRow2}, {150, 150}), tr("hud.deactivate"), kActionColor, 34);
  out.door = &door;
  out.lock = &lock;
  out.eat = &eat;
  out.activate = &activate;
  out.deactivate = &deactivate;

  // --- menu buttons ---
  GameObject& menu = ui.group("MenuButtons", canvas);
  // Continues the top right row at steps of 120, which leaves 20 between buttons of 100. The
  // options button at -70 belongs to the view group instead, so hiding this group leaves it in
  // place.
  out.tasks = &ui.button("TasksButton", menu, at(kTopRight, {-190, -70}, {100, 100}), symbol("!"), kButtonColor, 44);
  out.help = &ui.button("HelpButton", menu, at(kTopRight, {-310, -70}, {100, 100}), symbol("?"), kButtonColor, 44);

  // Lets pointers through, so the hint never gets in the way of the look area beneath it.
  GameObject& hint = ui.panel("StartHint", canvas, at(kTop, {0, -170}, {1000, 90}), {0, 0, 0, 0.45f}, 20, false);
  ui.label("Text", hint, stretch(), tr("hud.start_hint"), 36);

  // An empty point without size in the middle of the canvas, given to the HUD along with the
  // crosshair's builder.
  GameObject& spawnPoint = ui.group("SpawnPoint", canvas, at(kCentre, {0, 0}, {0, 0}));

  // --- windows ---
  GameObject* body = nullptr;
  // `body` is overwritten by each window() call, so everything inside one window has to be added
  // before the next window is built.
  GameObject& options = ui.window("OptionsWindow", canvas, tr("menu.options"), {1200, 820}, &body);
  out.optionsClose = &ui.closeButton(*body, "OptionsClose");
  struct Row {
    const char* name;
    Caption caption;
    float y;
    SliderDesc desc;
  };
  // The order is fixed: the sliders are handed to the HUD by index, 0 for look speed, 1 for sounds
  // and 2 for music. The y values count upwards from the panel's centre.
  const Row rows[] = {{"SensitivitySlider", tr("hud.look_speed"), 180, {.minValue = 0.5f, .maxValue = 40, .value = 4.9f}},
                      {"VolumeSlider", tr("hud.sounds"), 60, {.minValue = 0, .maxValue = 1, .value = 1}},
                      {"MusicSlider", tr("menu.music"), -60, {.minValue = 0, .maxValue = 1, .value = 1}}};
  Slider* sliders[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The right-aligned caption ends at -330 + 180 = -150 and the slider starts at 170 - 280 =
    // -110, which leaves 40 between them in each row.
    ui.label("Caption", *body, at(kCentre, {-330, rows[i].y}, {360, 70}), rows[i].caption, 42, TextAnchor::MiddleRight, kDimText);
    sliders[i] = &ui.slider(rows[i].name, *body, at(kCentre, {170, rows[i].y}, {560, 28}), rows[i].desc, kMarkColor, true);
  }
  ui.label("SchemeCaption", *body, at(kCentre, {-330, -200}, {360, 70}), tr("hud.look_with"), 42, TextAnchor::MiddleRight, kDimText);
  Button& swipeButton = ui.textButton("SwipeButton", *body, at(kCentre, {20, -200}, {280, 100}), tr("menu.swipe"));
  Button& joystickButton = ui.textButton("JoystickButton", *body, at(kCentre, {330, -200}, {280, 100}), tr("menu.joystick"));
  // Runs after textButton() has made the captions, which is what puts the mark second. On a button
  // 280 wide the bar spans 10% to 90%, so it is 224 wide.
  for (Button* b : {&swipeButton, &joystickButton}) {
    // The second child is the selection mark: a bar under the caption.
    ui.panel("Mark", b->gameObject(), {.anchorMin = {0.1f, 0}, .anchorMax = {0.9f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 10}, .sizeDelta = {0, 10}},
             kMarkColor, 5, false);
  }

  GameObject& tasks = ui.window("TasksWindow", canvas, tr("hud.task_title"), {1100, 600}, &body);
  out.tasksClose = &ui.closeButton(*body, "TasksClose");
  Label& task = ui.label("TaskText", *body, stretch({0, 0}, {1, 1}, {80, 130}), std::string(), 44, TextAnchor::MiddleCenter);
  // The first entry decides for the whole set: if it is empty, the default task is used in every
  // language, even when later entries hold text.
  if (desc.taskTexts[0].empty()) texts::localize(task.gameObject(), "hud.default_task");
  else texts::localize(task.gameObject(), desc.taskTexts);

  GameObject& help = ui.window("HelpWindow", canvas, tr("hud.help_title"), {1700, 900}, &body);
  out.helpClose = &ui.closeButton(*body, "HelpClose");
  // The left half of the 1700 by 900 panel: 850 - 80 = 770 wide and 740 high. Shifted down by 50,
  // the text starts 130 below the panel's top, clear of the title, which ends at 104.
  ui.label("TouchText", *body, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .anchoredPosition = {20, -50}, .sizeDelta = {-80, -160}},
           tr(helpTouchText()), 34, TextAnchor::UpperLeft);
  ui.label("DesktopText", *body, {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .anchoredPosition = {0, -50}, .sizeDelta = {-80, -160}},
           tr(helpDesktopText()), 34, TextAnchor::UpperLeft);

  GameObject& win = ui.window("WinWindow", canvas, tr("hud.win_title"), {1100, 560}, &body);
  // Three buttons of 300 at steps of 340 leave gaps of 40; the rate button stands in a row of its
  // own above them.
  out.continueGame = &ui.textButton("ContinueButton", *body, at(kCentre, {-340, -110}, {300, 110}), tr("hud.next"));
  out.restartWin = &ui.textButton("RestartButton", *body, at(kCentre, {0, -110}, {300, 110}), tr("hud.again"));
  out.menuWin = &ui.textButton("MenuButton", *body, at(kCentre, {340, -110}, {300, 110}), tr("hud.menu"));
  out.rate = &ui.textButton("RateButton", *body, at(kCentre, {0, 60}, {300, 90}), tr("menu.rate"));

  GameObject& lost = ui.window("GameOverWindow", canvas, tr("hud.caught_title"), {1000, 560}, &body);
  // The names RestartButton and MenuButton occur in both end windows, so the buttons of both
  // follow the same virtual buttons. The separate fields in `out` tell them apart.
  out.restartLost = &ui.textButton("RestartButton", *body, at(kCentre, {-190, -110}, {320, 110}), tr("hud.try_again"));
  out.menuLost = &ui.textButton("MenuButton", *body, at(kCentre, {190, -110}, {320, 110}), tr("hud.menu"));

  out.optionsWindow = options.ref();
  out.tasksWindow = tasks.ref();
  out.helpWindow = help.ref();

  // --- the HUD's references, in the order the HUD declares them ---
  hud.sensitivitySlider = sliders[0];
  hud.volumeSlider = sliders[1];
  hud.musicSlider = sliders[2];
  hud.staminaSlider = &stamina;
  hud.staminaBar = staminaBar.ref();
  hud.throwGauge = &gauge;
  // Captures nothing and takes the world as an argument, so the HUD can call it at any later time
  // without depending on this function's locals.
  hud.spawnTemplate = [](World& w) -> GameObject& { return buildCrosshair(w); };
  hud.spawnPoint = spawnPoint.ref();
  hud.optionsWindow = options.ref();
  hud.tasksWindow = tasks.ref();
  hud.helpWindow = help.ref();
  hud.startHint = hint.ref();
  // The seven hudControl fields carry no hint of their content, so these assignments alone say
  // which group is which; swapping two would make the HUD switch the wrong group.
  hud.hudControl1 = move.ref();
  hud.hudControl2 = runJump.ref();
  hud.hudControl3 = hands.ref();
  hud.gameOverWindow = lost.ref();
  hud.winWindow = win.ref();
  hud.itemIcon = itemIcon.ref();
  hud.donutButton = eat.gameObject().ref();
  hud.keyIcon = keyIcon.ref();
  hud.lockButton = lock.gameObject().ref();
  hud.hideButton = out.hide->gameObject().ref();
  hud.unhideButton = out.unhide->gameObject().ref();
  hud.doorButton = door.gameObject().ref();
  hud.pickButton = &pick;
  hud.dropButton = &drop;
  hud.activateButton = activate.gameObject().ref();
  hud.deactivateButton = deactivate.gameObject().ref();
  hud.hudControl4 = indicators.ref();
  hud.hudControl5 = view.ref();
  hud.hudControl6 = worldButtons.ref();
  hud.hudControl7 = menu.ref();
  hud.donutCountText = &donutCount;
  hud.storePage = storePageAddress(world);

  scheme.joystickButton = &joystickButton;
  scheme.swipeButton = &swipeButton;
  scheme.swipeControls = swipe.ref();
  scheme.joystickControls = joystickControls.ref();
  return out;
}

// Meant to run once per HUD, since a second call goes through every addListener again. A widget
// whose reference is empty is skipped, and the rest are still connected.
void bindHud(World& world, const HudWidgets& hud, game::FirstPersonController& player) {
  using Fpc = game::FirstPersonController;
  using Hud = game::UIControlScript;
  // Every listener that reaches into a behaviour is owned by it, so a listener whose
  // behaviour went first is dropped, never called.
  GameObject* canvas = hud.canvas.get();
  // Null when the canvas is gone or lacks the behaviour. The player's buttons are connected all
  // the same; only the window and menu buttons at the end depend on it.
  Hud* ui = canvas ? canvas->getComponent<Hud>() : nullptr;
  World* w = &world;  // the world outlives every button in it
  // Jump goes through the virtual button "Jump" rather than a method of the player, so the touch
  // button and other sources of that input end up in the same place. The input service is looked
  // up at each press, and without one the press does nothing.
  auto pressJump = [w] {
    if (auto* input = w->service<input::Input>()) input->standard().pressButton("Jump");
  };
  auto releaseJump = [w] {
    if (auto* input = w->service<input::Input>()) input->standard().releaseButton("Jump");
  };

  // Run, jump and throw act for as long as they are held, so they need a press and a release
  // listener; the buttons further down react to a click.
  if (Button* b = hud.run.get()) {
    b->onPress.addListener(player, &Fpc::RunButtonDown);
    b->onRelease.addListener(player, &Fpc::RunButtonUp);
  }
  if (Button* b = hud.jump.get()) {
    b->onPress.addListener(pressJump);
    b->onRelease.addListener(releaseJump);
  }
  if (Button* b = hud.drop.get()) {
    b->onPress.addListener(player, &Fpc::DropButtonDown);
    b->onRelease.addListener(player, &Fpc::DropButtonUp);
  }
  // The player's own buttons: eat, hide and come out, activate and deactivate.
  const std::pair<const HudWidgets::Ref<Button>*, void (Fpc::*)()> playerClicks[] = {
      {&hud.eat, &Fpc::EatFood},           {&hud.hide, &Fpc::Hide},
      {&hud.unhide, &Fpc::UnHide},         {&hud.activate, &Fpc::ActivateObject},
      {&hud.deactivate, &Fpc::DisActivateObject}};
  // The table holds pointers to the references in `hud`, which are resolved here only, while `hud`
  // is certainly alive; the listener itself keeps none of them.
  for (const auto& [button, op] : playerClicks)
    if (Button* b = button->get()) b->onClick.addListener(player, op);

  // Has to come after the player's buttons and before the loop below, which dereferences `ui`.
  if (!ui) return;
  const std::pair<const HudWidgets::Ref<Button>*, void (Hud::*)()> clicks[] = {
      {&hud.options, &Hud::OpenOptionsWindow},  {&hud.optionsClose, &Hud::CloseOptionsWindow},
      {&hud.tasks, &Hud::OpenCurrentTasksWindow}, {&hud.tasksClose, &Hud::CloseTasks},
      {&hud.help, &Hud::OpenHelpWindow},        {&hud.helpClose, &Hud::CloseHelpWindow},
      {&hud.continueGame, &Hud::ContinueGame},  {&hud.restartWin, &Hud::RestartGame},
      {&hud.menuWin, &Hud::ExitToMenu},         {&hud.rate, &Hud::RateAppLink},
      {&hud.restartLost, &Hud::RestartGame},
      {&hud.menuLost, &Hud::ExitToMenu}};
  // Owned by the HUD behaviour instead of the player. The win and game over windows lead to the
  // same restart and menu methods.
  for (const auto& [button, op] : clicks)
    if (Button* b = button->get()) b->onClick.addListener(*ui, op);
}

}  // namespace content
