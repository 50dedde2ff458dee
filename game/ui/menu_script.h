#pragma once
// The main menu. For now only the level number that travels to the loading screen.

namespace game {

class MenuScript {
 public:
  /// Number of the level the loading screen loads next; lives for the process.
  static inline int selectedLevel = 0;
};

}  // namespace game
