#pragma once
// A button: a click is a press and a release of the same pointer on it. Hold buttons
// (run, throw) listen to the press and the release instead. A button that is not
// interactable still blocks pointers from what lies behind it but does nothing.
// A button can also follow a virtual button of the standard input (one that a key is
// bound to): the virtual button going down presses it and coming up releases it, as
// a thumb would, in the UI's pass of the frame's input stage.

#include <string>

#include "engine/scene/object_ref.h"
#include "engine/ui/pointer_id.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Image;

/// Colours multiplied into the target image for each state.
struct ButtonColors {
  Vec4 normal{1, 1, 1, 1};
  Vec4 pressed{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

struct ButtonDesc {
  bool interactable = true;
  ButtonColors colors;
  /// The standard input's virtual button that presses this one; empty for none.
  std::string inputButton;
};

class Button : public Widget {
 public:
  explicit Button(const ButtonDesc& desc = {}) : m_desc(desc) {}

  /// Click listeners; change them at any time, also from inside a click.
  UiEvent<> onClick;
  /// A pointer went down on the button (or press() ran).
  UiEvent<> onPress;
  /// That pointer came up, wherever it is then (or release() ran).
  UiEvent<> onRelease;

  bool interactable() const { return m_desc.interactable; }
  void setInteractable(bool on);
  bool isPressed() const { return m_pressed; }
  const std::string& inputButton() const { return m_desc.inputButton; }

  /// The image tinted by the state: the image on the button's own object unless set.
  void setTargetGraphic(Image* image);
  Image* targetGraphic() const { return m_target.get(); }

  /// Runs the click listeners as a pointer click would, for keyboard shortcuts and
  /// scripts. @return false (and runs nothing) when not live, not interactable, or
  /// under a live modal panel (see modal_panel.h).
  bool click();
  /// Press and release as a pointer would; a release after a press is also a click.
  /// @return false when not live or not interactable (press) or not pressed (release).
  bool press();
  bool release();

  bool handlesPointer() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void applyTint();
  bool coveredByModal() const;
  ButtonDesc m_desc;
  scene::ComponentRef<Image> m_target;
  bool m_pressed = false;
  int m_pointerId = kNoPointer;
};

}  // namespace engine::ui
