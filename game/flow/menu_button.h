#pragma once
// A button that loads a scene, and the back key of the scene it stands in: while the
// back key is held the application quits.

#include <string>

#include "engine/scene/behaviour.h"

namespace game {

class MenuButton : public engine::scene::Behaviour {
 public:
  /// The scene ButtonClick loads (scene content).
  std::string sceneName;

  void ButtonClick();

 protected:
  void update() override;
};

}  // namespace game
