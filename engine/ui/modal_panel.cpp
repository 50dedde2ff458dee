/*
 * Tells the UI system when the panel goes live and when it stops being so.
 */
#include "engine/ui/modal_panel.h"

#include "engine/ui/ui_system.h"

namespace engine::ui {

void ModalPanel::onEnable() {
  if (UiSystem* ui = system()) ui->modalLive(*this, true);
}

void ModalPanel::onDisable() {
  if (UiSystem* ui = system()) ui->modalLive(*this, false);
}

}  // namespace engine::ui
