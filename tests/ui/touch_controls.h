#pragma once
// The HUD's touch controls as the tests (and the benchmark) lay them out on a
// 1920x1080 reference canvas: a stick in the bottom-left corner, the look area over
// the right half, and a jump button in front of the look area.

#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace tiptoe::test {

struct TouchControls {
  engine::ui::Joystick* stick = nullptr;
  engine::ui::UiRect* knob = nullptr;
  engine::ui::TouchLookArea* look = nullptr;
  engine::ui::Button* jump = nullptr;
};

inline TouchControls buildTouchControls(engine::scene::World& w, engine::scene::GameObject& canvas) {
  using namespace engine::ui;
  TouchControls t;
  engine::scene::GameObject& look = w.createObject("LookArea", &canvas.transform());
  look.addComponent<UiRect>(UiRectDesc{.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  t.look = &look.addComponent<TouchLookArea>(TouchLookAreaDesc{.sensitivity = 0.5f});

  engine::scene::GameObject& stick = w.createObject("Joystick", &canvas.transform());
  stick.addComponent<UiRect>(UiRectDesc{.anchorMin = {0, 0},
                                        .anchorMax = {0, 0},
                                        .pivot = {0, 0},
                                        .anchoredPosition = {100, 100},
                                        .sizeDelta = {300, 300}});
  stick.addComponent<Image>(ImageDesc{.color = {1, 1, 1, 0.4f}});
  t.stick = &stick.addComponent<Joystick>();
  engine::scene::GameObject& knob = w.createObject("Knob", &stick.transform());
  t.knob = &knob.addComponent<UiRect>(UiRectDesc{.sizeDelta = {100, 100}});
  knob.addComponent<Image>();
  t.stick->setKnob(t.knob);

  engine::scene::GameObject& jump = w.createObject("JumpButton", &canvas.transform());
  jump.addComponent<UiRect>(UiRectDesc{.anchorMin = {1, 0},
                                       .anchorMax = {1, 0},
                                       .pivot = {1, 0},
                                       .anchoredPosition = {-120, 180},
                                       .sizeDelta = {200, 200}});
  jump.addComponent<Image>();
  t.jump = &jump.addComponent<Button>();
  return t;
}

}  // namespace tiptoe::test
