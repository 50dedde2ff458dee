#pragma once
// The game's scenes as the game builds them (content's build list), with every engine
// part they use: input, preferences in memory, the platform without a window (its
// addresses recorded), physics, navigation, animation, silent audio and the UI. The
// test steps the frames and puts fingers on the screen itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/ads.h"
#include "content/scenes.h"
#include "engine/ads/ads.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/ui/change_control_script.h"
#include "game/ui/menu_script.h"
#include "game/ui/text_trans_script.h"
#include "tests/support/count_text.h"
#include "tests/support/engine_parts.h"

namespace tiptoe::test {

class MenuFixture : public ::testing::Test, protected EngineParts {
 protected:
  static constexpr float kFrame = 0.02f;

  engine::ads::LocalAdNetwork adNetwork;  // attached by useAdNetwork
  std::unique_ptr<engine::platform::Platform> platformPtr;  // made once the world exists, outlives it
  engine::scene::World world;  // after every part it uses, which must outlive it
  engine::platform::Platform& platform;
  std::vector<std::string> openedUrls;

  MenuFixture()
      : platformPtr(nullptr),
        platform(*(platformPtr = std::make_unique<engine::platform::Platform>(
                       world, input, nullptr, engine::platform::PlatformDesc{.headlessScreenSize = {1280, 720}}))) {
    game::ChangeControlScript::controlType = 0;
    game::MenuScript::selectedLevel = 0;
    game::ADSManager::adsSwitchedOff = false;
    input.setScreenSize({1280, 720});
    world.addSystem(&platform);
    world.setService(&platform);
    platform.setUrlLauncher([this](std::string_view url) {
      openedUrls.emplace_back(url);
      return true;
    });
    attach(world, {.inputStage = false, .traceInMemory = true});
    content::registerScenes(world);
  }

  /// The house ads as a run shows them (a banner over the menus, interstitials that
  /// frame() closes): before the first scene with the advertisement manager loads.
  void useAdNetwork() {
    content::defineAdPlacements(adNetwork);
    adNetwork.attach(world);
  }

  void load(std::string_view scene) { ASSERT_TRUE(world.loadSceneNow(scene)); }
  void frame() {
    world.frame(kFrame);
    input.newFrame();
    // A player closes an advertisement (or skips a video) as soon as it lets them.
    for (const char* name : {"AdClose", "AdSkip"})
      if (engine::ui::Button* b = ui.findButton(name); b && b->interactable()) b->click();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  /// Every object of the scene with that name, shown or not.
  engine::scene::GameObject* object(std::string_view name) const {
    for (engine::scene::GameObject* o : world.objects())
      if (o && o->name() == name) return o;
    return nullptr;
  }
  template <class T>
  T& component(std::string_view name) {
    engine::scene::GameObject* o = object(name);
    EXPECT_NE(o, nullptr) << name;
    T* t = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  game::MenuScript& menu() { return component<game::MenuScript>("Menu"); }

  /// A finger taps the middle of the named widget: down in one frame, up in the next.
  void tap(std::string_view name) {
    engine::scene::GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    auto* rect = o->getComponent<engine::ui::UiRect>();
    ASSERT_NE(rect, nullptr);
    const engine::ui::Rect r = rect->computeScreenRect();
    const engine::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    input.pointerDown(1, centre);
    frame();
    input.pointerUp(1, centre);
    frame();
  }

  /// The text a label on the named object shows now.
  std::string labelText(engine::scene::GameObject& parent, std::string_view child = "Caption") {
    for (int i = 0; i < parent.transform().childCount(); ++i) {
      engine::scene::GameObject& c = parent.transform().child(i)->gameObject();
      if (c.name() == child)
        if (auto* l = c.getComponent<engine::ui::Label>()) return l->text();
    }
    ADD_FAILURE() << parent.name() << " has no label " << child;
    return {};
  }
  std::string labelText(std::string_view parent, std::string_view child = "Caption") {
    engine::scene::GameObject* o = object(parent);
    if (!o) {
      ADD_FAILURE() << "no object " << parent;
      return {};
    }
    return labelText(*o, child);
  }

  /// The text of the label on the named object itself.
  std::string ownText(std::string_view name) {
    engine::scene::GameObject* o = object(name);
    auto* l = o ? o->getComponent<engine::ui::Label>() : nullptr;
    if (!l) {
      ADD_FAILURE() << "no label on " << name;
      return {};
    }
    return l->text();
  }

  int traced(const std::string& text) { return countText(world.trace().memory(), text); }
};

}  // namespace tiptoe::test
