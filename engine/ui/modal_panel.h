#pragma once
// A modal panel: while it is live, everything drawn under it (earlier canvases, and
// the objects before it in its own canvas) is out of reach, wherever on the screen
// a pointer goes down: a press on the panel or beside it reaches nothing behind it,
// a finger that held a stick or a look area under it is let go (the stick back to
// rest), buttons under it refuse clicks, presses and the keys that follow them
// (Button::click returns false), and key bindings can ask the UI system whether
// the control they stand for is covered. Only the panel's own children, and what is
// drawn after it, take pointers. Put it on the backdrop of a window; it draws nothing.

#include "engine/ui/widget.h"

namespace engine::ui {

class ModalPanel : public Widget {
 public:
  ModalPanel() = default;
  bool isRaycastTarget() const override { return true; }
  bool blocksEverythingBehind() const override { return true; }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine::ui
