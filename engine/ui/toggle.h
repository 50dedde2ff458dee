#pragma once
// An on/off switch (the music mute); in a group, turning one on turns the others off.

#include "engine/scene/object_ref.h"
#include "engine/ui/pointer_id.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class ToggleGroup;

struct ToggleDesc {
  bool isOn = false;
  bool interactable = true;
};

class Toggle : public Widget {
 public:
  explicit Toggle(const ToggleDesc& desc = {}) : m_desc(desc) {}

  /// Runs when isOn changes, with the new state.
  UiEvent<bool> onValueChanged;

  bool isOn() const { return m_desc.isOn; }
  /// Notifies when it changed; in a group that does not allow all off, switching the
  /// only one that is on off is refused.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  bool interactable() const { return m_desc.interactable; }
  void setInteractable(bool on) { m_desc.interactable = on; }

  /// An object shown while on and hidden while off (the check mark).
  void setGraphic(scene::GameObject* graphic);
  /// Null leaves the group. Joining it with isOn set turns the group's others off.
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return m_group.get(); }

  bool handlesPointer() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void updateGraphic();
  ToggleDesc m_desc;
  scene::ObjectRef m_graphic;
  scene::ComponentRef<ToggleGroup> m_group;
  int m_pointerId = kNoPointer;
};

}  // namespace engine::ui
