#pragma once
// The back key in a showcase-style scene: a press goes back to "SchoolSceneMenu".

#include "engine/scene/behaviour.h"

namespace game {

class SceneExit : public engine::scene::Behaviour {
 protected:
  void update() override;
};

}  // namespace game
