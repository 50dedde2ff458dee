/*
 * Picks the stored language's text and puts it into the label whenever the object is enabled.
 * onEnable looks the label up first, because UpdateLang does nothing without one.
 */
#include "game/ui/text_trans_script.h"

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace game {

const std::string* TextTransScript::text(int index) const {
  // Shares the switch below, which only takes a member's address and changes nothing; the caller
  // gets a pointer to const again.
  return const_cast<TextTransScript*>(this)->text(index);
}

std::string* TextTransScript::text(int index) {
  // Spelled out case by case because the members are declared with text2 before text1, so their
  // position does not give the index.
  switch (index) {
    case 0: return &text0;
    case 1: return &text1;
    case 2: return &text2;
    case 3: return &text3;
    case 4: return &text4;
    case 5: return &text5;
    case 6: return &text6;
    case 7: return &text7;
    case 8: return &text8;
    case 9: return &text9;
    default: return nullptr;
  }
}

void TextTransScript::onEnable() {
  label = gameObject().getComponent<engine::ui::Label>();
  UpdateLang();
}

void TextTransScript::UpdateLang() {
  const std::string* chosen = text(settings::getInt(world(), SettingsKeys::kLanguage));
  if (engine::ui::Label* l = label.get(); l && chosen) l->setText(*chosen);
}

}  // namespace game
