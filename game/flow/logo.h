#pragma once
// The splash screen: shows the game's name until the application has run
// kMenuFrame frames (counted from the start of the program, not of the scene), then
// opens the main menu.

#include "engine/scene/behaviour.h"
#include "engine/scene/sequence.h"

namespace game {

class Logo : public engine::scene::Behaviour {
 public:
  static constexpr uint64_t kMenuFrame = 180;

 protected:
  void start() override;

 private:
  engine::scene::Sequence WaitForMenu();
};

}  // namespace game
