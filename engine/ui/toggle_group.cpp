/*
 * Membership is a list of weak component references in joining order, so a destroyed toggle reads
 * as null until add() or remove() sweeps it out. Toggle calls in here when it joins, leaves or
 * turns on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

Toggle* ToggleGroup::activeToggle() const {
  for (const auto& ref : m_toggles)
    if (Toggle* t = ref.get(); t && t->isOn()) return t;
  return nullptr;
}

int ToggleGroup::memberCount() const {
  return int(std::count_if(m_toggles.begin(), m_toggles.end(), [](const auto& r) { return bool(r); }));
}

void ToggleGroup::add(Toggle* t) {
  std::erase_if(m_toggles, [](const auto& r) { return !r; });
  for (const auto& ref : m_toggles)
    if (ref.get() == t) return;
  m_toggles.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
  std::erase_if(m_toggles, [t](const auto& r) { return !r || r.get() == t; });
}

void ToggleGroup::turnOthersOff(Toggle* on) {
  // Index loop: a listener may add or remove members.
  for (size_t i = 0; i < m_toggles.size(); ++i) {
    Toggle* t = m_toggles[i].get();
    if (!t || t == on || !t->isOn()) continue;
    // Written directly because set(false) could refuse: with A on and B just turned on,
    // activeToggle() may still return A. Listeners of these members run even when the new one was
    // set without notifying.
    t->m_desc.isOn = false;
    t->updateGraphic();
    t->onValueChanged.invoke(false);
  }
}

}  // namespace engine::ui
