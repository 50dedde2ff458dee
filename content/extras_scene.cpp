// "SchoolSceneMenu", the extras menu: where the back key of a showcase scene leads,
// and the way back to the main menu.

#include "content/menu_scenes.h"
#include "content/prefabs/menu_kit.h"
#include "content/showcase_scenes.h"
#include "engine/scene/scene.h"
#include "game/flow/menu_button.h"

namespace content {

using engine::scene::GameObject;
using engine::scene::World;
using engine::ui::TextAnchor;
using namespace menu;

void buildExtrasScene(World& world) {
  Kit kit(world);
  GameObject& canvas = kit.canvas("ExtrasCanvas");
  GameObject& back = kit.panel("Backdrop", canvas, stretch(), {0.02f, 0.02f, 0.04f, 1});
  kit.text("Title", back, at({0.5f, 1}, {0, -130}, {1400, 120}), "menu.extras", 90, TextAnchor::MiddleCenter, kAccent);

  // One button per showcase scene goes into this grid (each with a MenuButton whose
  // sceneName is the showcase, bound to ButtonClick); a showcase scene carries a
  // SceneExit, so its back key returns here.
  GameObject& showcases = kit.group("Showcases", back, at(kCentre, {0, 20}, {1500, 560}));
  struct Showcase {
    const char* button;
    const char* textId;
    const char* scene;
  };
  const Showcase list[] = {{"CourtyardButton", "menu.courtyard", kCourtyardScene}};
  float y = 180;
  for (const Showcase& s : list) {
    engine::ui::Button& b = kit.button(s.button, showcases, at({0.5f, 1}, {0, -y}, {640, 120}), s.textId);
    auto& load = b.gameObject().addComponent<game::MenuButton>();
    load.sceneName = s.scene;
    engine::scene::ComponentRef<game::MenuButton> loadRef(&load);
    b.onClick.addListener([loadRef] {
      if (game::MenuButton* m = loadRef.get()) m->ButtonClick();
    });
    y += 150;
  }
  kit.text("Soon", showcases, at({0.5f, 0}, {0, 60}, {1500, 80}), "menu.extras_soon", 40, TextAnchor::MiddleCenter, kDimText);

  // Bottom right: the banner takes the bottom left.
  engine::ui::Button& backButton = kit.button("BackButton", back, at({1, 0}, {-220, 90}, {320, 100}), "menu.back");
  auto& toMenu = backButton.gameObject().addComponent<game::MenuButton>();
  toMenu.sceneName = kMainMenuScene;
  engine::scene::ComponentRef<game::MenuButton> ref(&toMenu);
  backButton.onClick.addListener([ref] {
    if (game::MenuButton* b = ref.get()) b->ButtonClick();
  });
}

}  // namespace content
