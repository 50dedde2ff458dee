#pragma once
// The boot scene: the run's services come up (the advertisement manager is built
// with this scene), then the main menu opens kMenuDelay seconds later.

#include "engine/scene/behaviour.h"

namespace game {

class MainMenuLoad : public engine::scene::Behaviour {
 public:
  static constexpr float kMenuDelay = 2.8f;

 protected:
  void awake() override;

 private:
  void LoadMenu();
};

}  // namespace game
