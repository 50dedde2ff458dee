// The draw list is kept from frame to frame while nothing it is made from changes.
// Each case changes one thing the drawing reads and checks, after one frame, that the
// list is the one a fresh layout makes, and that it shows the change.

#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::DrawCommand;
using engine::ui::Image;
using engine::ui::ImageDesc;
using engine::ui::Label;
using engine::ui::LabelDesc;
using engine::ui::Slider;
using engine::ui::UiRect;

// Every field of every command, so two lists compare equal only when they draw alike.
std::vector<std::string> contents(const engine::ui::DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCommand& c : list) {
    // Holds one command as text. snprintf writes at most 512 bytes with the terminator, and %g
    // prints six significant digits, so two lists are compared as finely as these lines print.
    char line[512];
    // The kind tells which of text and rect holds the command's data, so only that member is read.
    if (c.kind == DrawCommand::Kind::Text) {
      std::snprintf(line, sizeof line, "text '%s' %g %g %g %g size %g colour %g %g %g %g anchor %d wrap %d",
                    c.text.text.c_str(), c.text.rect.x, c.text.rect.y, c.text.rect.width, c.text.rect.height,
                    c.text.size, c.text.color.x, c.text.color.y, c.text.color.z, c.text.color.w, int(c.text.anchor),
                    int(c.text.wrap));
    } else {
      const auto& r = c.rect;
      std::snprintf(line, sizeof line, "rect %g %g %g %g colour %g %g %g %g texture %u fill %g %d corner %g",
                    r.rect.x, r.rect.y, r.rect.width, r.rect.height, r.color.x, r.color.y, r.color.z, r.color.w,
                    unsigned(r.texture), r.fill, int(r.fillVertical), r.cornerRadius);
    }
    out.emplace_back(line);
  }
  return out;
}

// Pointers into the objects that SetUp builds, handed to each case so it can change one of them.
// They own nothing. The Destroyed case leaves other pointing at an object that is gone, so the
// test body does not use the Hud after the change has run.
struct Hud {
  GameObject* panel = nullptr;
  GameObject* other = nullptr;
  Image* bar = nullptr;
  Label* label = nullptr;
  Slider* slider = nullptr;
  engine::ui::Button* button = nullptr;
};

// KeptCase names KeptDrawing in its function's signature, while KeptDrawing takes KeptCase as its
// parameter type. The forward declaration breaks that circle.
class KeptDrawing;
struct KeptCase {
  const char* name;
  // Runs once, after SetUp's frames and before the frames that are compared. It must alter
  // something visible, or the test's last check fails.
  std::function<void(KeptDrawing& f, World& w, Hud& hud)> change;
};

// The helpers and hud are public because the cases are plain lambdas, which, unlike the TEST_P
// body, do not derive from the fixture.
class KeptDrawing : public UiFixture, public testing::WithParamInterface<KeptCase> {
 protected:
  void SetUp() override {
    build([this](World& w, GameObject& c) {
      // Bar and Count are children of the panel, so a change to the panel can reach their drawing
      // too, while Other stands beside it and can be moved under it.
      hud.panel = &placed(w, "Panel", c, {100, 100, 600, 300});
      hud.panel->addComponent<Image>(ImageDesc{.color = {0.2f, 0.2f, 0.2f, 1}});
      hud.bar = &placed(w, "Bar", *hud.panel, {120, 120, 400, 30}).addComponent<Image>(ImageDesc{.color = {0, 1, 0, 1}});
      hud.label = &placed(w, "Count", *hud.panel, {120, 200, 200, 40}).addComponent<Label>(LabelDesc{.text = "3"});
      GameObject& sliderObject = placed(w, "Stamina", c, {100, 500, 400, 20});
      hud.slider = &sliderObject.addComponent<Slider>();
      // No image is added to the slider object itself, so the SliderValue case relies on this fill
      // to make the new value show.
      Image& fill = placed(w, "Fill", sliderObject, {100, 500, 400, 20}).addComponent<Image>();
      hud.slider->setFillImage(&fill);
      hud.button = &button(w, "PickButton", c, {800, 800, 100, 100});
      hud.other = &placed(w, "Other", c, {1000, 100, 300, 300});
      hud.other->addComponent<Image>(ImageDesc{.color = {0, 0, 1, 1}});
    });
    // The second frame finds nothing changed since the first, so a test starts from a list that
    // the UI has had the chance to keep.
    frame();
    frame();
  }

 public:
  Hud hud;
  // Pointer 0 goes down and is not lifted, so the button is still held while the compared frames
  // are drawn.
  void press(Vec2 at) { down(0, at); }
  GameObject& add(World& w, std::string name, GameObject& parent, Rect px) { return placed(w, std::move(name), parent, px); }
  engine::ui::Canvas& theCanvas() { return *canvas->getComponent<engine::ui::Canvas>(); }
  void resize(Vec2 screen) { input.setScreenSize(screen); }
};

TEST_P(KeptDrawing, ShowsTheChangeAsAFreshLayoutWould) {
  // The commands are copied out as strings, so the frames that follow cannot alter what was
  // recorded.
  const std::vector<std::string> before = contents(ui.drawList());
  ASSERT_FALSE(before.empty());
  GetParam().change(*this, world, hud);
  frame();
  frame();  // a destruction lands at the end of the first
  const std::vector<std::string> kept = contents(ui.drawList());
  ui.noteChange();  // whatever was kept, lay out afresh
  frame();
  const std::vector<std::string> fresh = contents(ui.drawList());
  // The two checks catch different failures. A stale list equals before but not fresh, so both
  // fail. A change that never reaches the drawing leaves all three lists equal, and only the
  // second one notices.
  EXPECT_EQ(kept, fresh);
  EXPECT_NE(kept, before) << "the change shows";
}

// The name function at the end labels each test with its case's name. GoogleTest wants these names
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptDrawing,
    testing::Values(
        KeptCase{"LabelText", [](KeptDrawing&, World&, Hud& h) { h.label->setText("4"); }},
        KeptCase{"LabelColour", [](KeptDrawing&, World&, Hud& h) { h.label->setColor({1, 0, 0, 1}); }},
        KeptCase{"LabelSize", [](KeptDrawing&, World&, Hud& h) { h.label->setFontSize(12); }},
        KeptCase{"ImageColour", [](KeptDrawing&, World&, Hud& h) { h.bar->setColor({1, 1, 0, 1}); }},
        KeptCase{"ImageFill", [](KeptDrawing&, World&, Hud& h) { h.bar->setFillAmount(0.25f); }},
        KeptCase{"ImageTint", [](KeptDrawing&, World&, Hud& h) { h.bar->setTint({0.5f, 0.5f, 0.5f, 1}); }},
        KeptCase{"SliderValue", [](KeptDrawing&, World&, Hud& h) { h.slider->setValue(0.3f); }},
        KeptCase{"ButtonHeldDown", [](KeptDrawing& f, World&, Hud&) { f.press({850, 850}); }},
        KeptCase{"RectMoved",
                 [](KeptDrawing&, World&, Hud& h) { h.panel->getComponent<UiRect>()->setAnchoredPosition({10, 10}); }},
        KeptCase{"RectResized", [](KeptDrawing&, World&, Hud& h) { h.panel->getComponent<UiRect>()->setSizeDelta({50, 50}); }},
        KeptCase{"RectAnchors",
                 [](KeptDrawing&, World&, Hud& h) { h.panel->getComponent<UiRect>()->setAnchors({0.5f, 0.5f}, {1, 1}); }},
        KeptCase{"RectDesc", [](KeptDrawing&, World&, Hud& h) { h.other->getComponent<UiRect>()->setDesc({}); }},
        KeptCase{"Hidden", [](KeptDrawing&, World&, Hud& h) { h.panel->setActive(false); }},
        KeptCase{"WidgetDisabled", [](KeptDrawing&, World&, Hud& h) { h.bar->setEnabled(false); }},
        KeptCase{"Reparented",
                 [](KeptDrawing&, World&, Hud& h) { h.other->transform().setParent(&h.panel->transform(), false); }},
        KeptCase{"Destroyed", [](KeptDrawing&, World& w, Hud& h) { w.destroy(*h.other); }},
        KeptCase{"ObjectAdded",
                 [](KeptDrawing& f, World& w, Hud& h) {
                   f.add(w, "New", *h.panel, {300, 300, 20, 20}).addComponent<Image>(ImageDesc{.color = {1, 0, 1, 1}});
                 }},
        KeptCase{"CanvasScaled",
                 [](KeptDrawing& f, World&, Hud&) {
                   // The new description replaces the whole old one, so fields not named here take
                   // their defaults.
                   f.theCanvas().setDesc({.referenceResolution = {1280, 720}});
                 }},
        KeptCase{"ScreenSize", [](KeptDrawing& f, World&, Hud&) { f.resize({1280, 720}); }}),
    [](const testing::TestParamInfo<KeptCase>& i) { return std::string(i.param.name); });

// The counterpart to the cases above: each setter is given the value its object already has, and
// the list must come out the same after each round.
TEST_F(UiFixture, SettingTheSameValuesKeepsTheDrawing) {
  Image* bar = nullptr;
  Label* label = nullptr;
  build([&](World& w, GameObject& c) {
    bar = &placed(w, "Bar", c, {0, 0, 100, 10}).addComponent<Image>(ImageDesc{.fillAmount = 0.5f});
    label = &placed(w, "Count", c, {0, 20, 100, 10}).addComponent<Label>(LabelDesc{.text = "7"});
  });
  frame();
  const std::vector<std::string> before = contents(ui.drawList());
  // A HUD sets its values every frame; what did not change must not cost a layout,
  // and what is kept is still right.
  for (int i = 0; i < 3; ++i) {
    bar->setFillAmount(0.5f);
    label->setText("7");
    world.find("Bar")->setActive(true);
    frame();
  }
  EXPECT_EQ(contents(ui.drawList()), before);
}

}  // namespace
}  // namespace tiptoe::test
