#pragma once
// Toggles of which at most one is on (exactly one unless allowSwitchOff).

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public scene::Component {
 public:
  explicit ToggleGroup(bool allowSwitchOff = false) : m_allowSwitchOff(allowSwitchOff) {}

  bool allowSwitchOff() const { return m_allowSwitchOff; }
  void setAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
  /// The first member that is on, or null.
  Toggle* activeToggle() const;
  /// Members that still exist.
  int memberCount() const;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  /// `on` was switched on: every other member goes off (notifying).
  void turnOthersOff(Toggle* on);
  std::vector<scene::ComponentRef<Toggle>> m_toggles;
  bool m_allowSwitchOff;
};

}  // namespace engine::ui
