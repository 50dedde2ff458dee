#pragma once
// A world with input and the UI system, a canvas named "Canvas" and helpers that
// place widgets by screen pixels and drive pointers frame by frame, as the platform
// would: events land between frames, each frame starts a new input frame after it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace tiptoe::test {

using engine::Vec2;
using engine::Vec4;
using engine::scene::GameObject;
using engine::scene::Transform;
using engine::scene::World;
using engine::ui::Rect;

class UiFixture : public ::testing::Test {
 protected:
  engine::input::Input input;
  engine::ui::UiSystem ui{input};
  World world;  // after the UI system, which must outlive it
  GameObject* canvas = nullptr;

  explicit UiFixture(Vec2 screen = {1920, 1080}) {
    ui.attach(world);
    input.setScreenSize(screen);
  }

  /// Builds the scene: a canvas with `desc` and whatever `fill` adds below it.
  void build(std::function<void(World&, GameObject& canvas)> fill, engine::ui::CanvasDesc desc = {}) {
    world.addScene("S", [this, fill, desc](World& w) {
      canvas = &w.createObject("Canvas");
      canvas->addComponent<engine::ui::Canvas>(desc);
      fill(w, *canvas);
    });
    world.loadSceneNow("S");
  }

  /// An object whose rectangle covers `px` (screen pixels, y down) on a canvas whose
  /// scale is 1 and whose parent covers the whole screen.
  GameObject& placed(World& w, std::string name, GameObject& parent, Rect px) {
    GameObject& o = w.createObject(std::move(name), &parent.transform());
    const float screenH = input.screenSize().y;
    o.addComponent<engine::ui::UiRect>(engine::ui::UiRectDesc{
        .anchorMin = {0, 0},
        .anchorMax = {0, 0},
        .pivot = {0, 0},
        .anchoredPosition = {px.x, screenH - px.y - px.height},
        .sizeDelta = {px.width, px.height},
    });
    return o;
  }

  engine::ui::Button& button(World& w, std::string name, GameObject& parent, Rect px) {
    GameObject& o = placed(w, std::move(name), parent, px);
    o.addComponent<engine::ui::Image>();
    return o.addComponent<engine::ui::Button>();
  }

  void frame() {
    world.frame(0.02f);
    input.newFrame();
  }
  void down(int id, Vec2 p) {
    input.pointerDown(id, p);
    frame();
  }
  void move(int id, Vec2 p) {
    input.pointerMove(id, p);
    frame();
  }
  void up(int id, Vec2 p) {
    input.pointerUp(id, p);
    frame();
  }
  void tap(int id, Vec2 p) {
    down(id, p);
    up(id, p);
  }
};

/// Records what listeners saw, in order.
struct Events : std::vector<std::string> {
  std::function<void()> add(std::string what) {
    return [this, what] { push_back(what); };
  }
};

}  // namespace tiptoe::test
