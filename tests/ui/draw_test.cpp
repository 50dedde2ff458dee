// What the UI hands the renderer: the canvases' draw list (order, fill, tint, text)
// and the overlay's list filled from onGUI.

#include <gmock/gmock.h>

#include <cstdio>

#include "tests/support/log_capture.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::test {
namespace {

using engine::ui::DrawCommand;
using engine::ui::Image;
using engine::ui::ImageDesc;
using engine::ui::Label;
using engine::ui::LabelDesc;
using engine::ui::TextAnchor;
using testing::ElementsAre;

// Names what was drawn: "rect:<red>" for rectangles (colour tags them), the text for texts.
std::vector<std::string> drawn(const engine::ui::DrawList& list) {
  // Adding 0.5 before the cut to int rounds to the nearest tenth of red: 0.3 * 10 + 0.5 is about
  // 3.5 and gives "rect:3".
  std::vector<std::string> out;
  for (const DrawCommand& c : list) {
    if (c.kind == DrawCommand::Kind::Text)
      out.push_back(c.text.text);
    else
      out.push_back("rect:" + std::to_string(int(c.rect.color.x * 10 + 0.5f)));
  }
  return out;
}

// Red carries the number for drawn() to read back, so n runs from 0 to 10. Alpha stays 1 because a
// fully transparent image is left out of the list.
Vec4 tag(int n) { return {n / 10.0f, 1, 1, 1}; }

TEST_F(UiFixture, StaminaFillAmountShowsInTheDrawList) {
  Image *bar = nullptr, *gauge = nullptr;
  build([&](World& w, GameObject& c) {
    bar = &placed(w, "StaminaBar", c, {50, 50, 400, 30}).addComponent<Image>(ImageDesc{.color = {0, 1, 0, 1}});
    gauge = &placed(w, "Gauge", c, {50, 100, 30, 300}).addComponent<Image>(ImageDesc{.fillVertical = true});
  });
  bar->setFillAmount(0.37f);
  gauge->setFillAmount(1.7f);  // clamped
  frame();
  const auto& list = ui.drawList();
  // Stops the test if an image is missing, as the indexing below needs both entries: bar first,
  // then gauge, in the order they were made.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FLOAT_EQ(list[0].rect.fill, 0.37f);
  EXPECT_FALSE(list[0].rect.fillVertical);
  EXPECT_FLOAT_EQ(list[0].rect.rect.width, 400);  // the full rectangle; fill says how much shows
  EXPECT_EQ(list[0].rect.color, Vec4(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(list[1].rect.fill, 1.0f);
  EXPECT_TRUE(list[1].rect.fillVertical);
}

TEST_F(UiFixture, ParentsDrawBeforeChildrenInSiblingOrderAndHiddenOnesNot) {
  GameObject* hidden = nullptr;
  build([&](World& w, GameObject& c) {
    GameObject& win = placed(w, "Window", c, {0, 0, 500, 500});
    win.addComponent<Image>(ImageDesc{.color = tag(1)});
    GameObject& a = placed(w, "A", win, {0, 0, 10, 10});
    a.addComponent<Image>(ImageDesc{.color = tag(2)});
    a.addComponent<Label>(LabelDesc{.text = "a"});
    hidden = &placed(w, "Hidden", win, {0, 0, 10, 10});
    hidden->addComponent<Image>(ImageDesc{.color = tag(3)});
    // Were this image drawn despite its alpha of 0, it would show as "rect:10".
    placed(w, "Invisible", win, {0, 0, 10, 10}).addComponent<Image>(ImageDesc{.color = {1, 1, 1, 0}});
    placed(w, "B", c, {0, 0, 10, 10}).addComponent<Image>(ImageDesc{.color = tag(4)});
  });
  frame();
  // Depth first: the whole Window subtree comes before its sibling B, and on one object the Image
  // comes before the Label.
  EXPECT_THAT(drawn(ui.drawList()), ElementsAre("rect:1", "rect:2", "a", "rect:3", "rect:4"));
  hidden->setActive(false);
  frame();
  EXPECT_THAT(drawn(ui.drawList()), ElementsAre("rect:1", "rect:2", "a", "rect:4"));
  hidden->setActive(true);
  // The object is active again and only its Image is off, which must leave the same gap in the
  // list as hiding the object.
  hidden->getComponent<Image>()->setEnabled(false);
  frame();
  EXPECT_THAT(drawn(ui.drawList()), ElementsAre("rect:1", "rect:2", "a", "rect:4"));
}

TEST_F(UiFixture, CanvasesDrawInSortOrderAndTakePointersFrontFirst) {
  engine::ui::Button *under = nullptr, *over = nullptr;
  build([&](World& w, GameObject& c) {
    GameObject& top = w.createObject("Popup");
    top.addComponent<engine::ui::Canvas>(engine::ui::CanvasDesc{.sortOrder = 1});
    // Over is made before Under, so the expected order cannot come from the order of making the
    // buttons; sortOrder puts Over last in the list and first for pointers.
    over = &button(w, "Over", top, {0, 0, 100, 100});
    over->gameObject().getComponent<Image>()->setColor(tag(2));
    under = &button(w, "Under", c, {0, 0, 100, 100});
    under->gameObject().getComponent<Image>()->setColor(tag(1));
  });
  frame();
  EXPECT_THAT(drawn(ui.drawList()), ElementsAre("rect:1", "rect:2"));
  EXPECT_EQ(ui.pointerTarget({50, 50}), over);
}

TEST_F(UiFixture, LabelsScaleWithTheCanvasAndButtonsTintTheirImage) {
  Label* label = nullptr;
  engine::ui::Button* btn = nullptr;
  input.setScreenSize({1280, 720});  // scale 2/3
  build([&](World& w, GameObject& c) {
    GameObject& o = w.createObject("DonutCount", &c.transform());
    o.addComponent<engine::ui::UiRect>(engine::ui::UiRectDesc{.sizeDelta = {300, 90}});
    label = &o.addComponent<Label>(LabelDesc{.text = "0", .fontSize = 60, .alignment = TextAnchor::MiddleCenter});
    GameObject& b = w.createObject("Run", &c.transform());
    b.addComponent<engine::ui::UiRect>();
    b.addComponent<Image>();
    btn = &b.addComponent<engine::ui::Button>();
  });
  label->setText("12");
  frame();
  // Canvas units times 2/3 give pixels: font size 60 becomes 40 and width 300 becomes 200.
  // preferredWidth() below stays in canvas units, two characters at size 60.
  const auto& text = ui.drawList()[0].text;
  EXPECT_EQ(text.text, "12");
  EXPECT_FLOAT_EQ(text.size, 40);
  EXPECT_EQ(text.anchor, TextAnchor::MiddleCenter);
  EXPECT_NEAR(text.rect.width, 200, 1e-3f);
  EXPECT_NEAR(label->preferredWidth(), 2 * 60 * engine::ui::EstimatedTextMetrics::kAdvance, 1e-4f);

  const engine::ui::ButtonColors colors;
  EXPECT_EQ(ui.drawList()[1].rect.color, colors.normal);
  // The middle of the 1280 by 720 screen lies on the button. down() and up() run a frame
  // themselves, while setInteractable() needs the frame() call below to show in the list.
  down(1, {640, 360});
  EXPECT_EQ(ui.drawList()[1].rect.color, colors.pressed);
  up(1, {640, 360});
  btn->setInteractable(false);
  frame();
  EXPECT_EQ(ui.drawList()[1].rect.color, colors.disabled);
}

// The frame-time overlay's way of drawing: text in screen pixels from onGUI.
class FrameTimeText : public engine::scene::Behaviour {
 public:
  void onGUI() override {
    auto* overlay = world().service<engine::ui::Overlay>();
    const Vec2 screen = world().service<engine::ui::UiSystem>()->input().screenSize();
    // Integer arithmetic gives two percent of the screen height in whole pixels: a height of 720
    // gives 1440 / 100 = 14.
    const int s = 2 * int(screen.y) / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", 1000.0 / 60, 60.0);
    overlay->label(Rect{0, 0, screen.x, float(s)}, text, float(s), TextAnchor::UpperLeft, Vec4(1));
    // A centred one-liner, as a pause note would be.
    overlay->label(screen * 0.5f, "Paused", 20, TextAnchor::MiddleCenter, Vec4(1, 0, 0, 1));
  }
};

class Scribbler : public engine::scene::Behaviour {
 public:
  // update() runs outside the onGUI stage, so the overlay drops this text and a check fails.
  void update() override { world().service<engine::ui::Overlay>()->label(Vec2(0, 0), "too early"); }
};

TEST_F(UiFixture, OverlayCollectsTextFromOnGUI) {
  GameObject* fps = nullptr;
  build([&](World& w, GameObject&) {
    fps = &w.createObject("FPS");
    fps->addComponent<FrameTimeText>();
  });
  frame();
  const auto& list = ui.overlay().drawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].text.text, "16.7 ms (60 fps)");
  EXPECT_FLOAT_EQ(list[0].text.size, 21);  // 2 * 1080 / 100, fraction dropped
  EXPECT_FLOAT_EQ(list[0].text.rect.width, 1920);
  EXPECT_EQ(list[0].text.color, Vec4(1));
  // A label placed at a point gets a rectangle sized from its text and, with MiddleCenter, centred
  // on that point, here half of 1920 by 1080.
  const Rect& r = list[1].text.rect;
  EXPECT_FLOAT_EQ(r.x + r.width / 2, 960);
  EXPECT_FLOAT_EQ(r.y + r.height / 2, 540);
  EXPECT_FLOAT_EQ(r.width, 6 * 20 * engine::ui::EstimatedTextMetrics::kAdvance);
  EXPECT_TRUE(ui.drawList().size() == 0);  // the canvas has nothing

  // The overlay's list is filled anew each frame, so without an onGUI call the old texts are gone.
  fps->setActive(false);
  frame();
  EXPECT_EQ(ui.overlay().drawList().size(), 0u);
}

TEST_F(UiFixture, OverlayCallsOutsideOnGUIAreDropped) {
  // Must be alive before the frame: the check handler logs a failed check as an error with this
  // id, which would otherwise fail the test. One update() in one frame makes one line.
  ExpectLog guard("check.failed");
  build([&](World& w, GameObject&) { w.createObject("Bad").addComponent<Scribbler>(); });
  frame();
  EXPECT_EQ(guard.count(), 1);
  EXPECT_EQ(ui.overlay().drawList().size(), 0u);
}

}  // namespace
}  // namespace tiptoe::test
