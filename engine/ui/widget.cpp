/*
 * Ties a widget to its object's UiRect and the world's UiSystem: awake caches both, onDestroy
 * unlinks the rectangle, and the accessors cope with either being null.
 */
#include "engine/ui/widget.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Rect Widget::screenRect() const { return m_rect ? m_rect->screenRect() : Rect{}; }

void Widget::changed() const {
  if (m_system) m_system->noteChange();
}

void Widget::awake() {
  m_system = world().service<UiSystem>();
  m_rect = gameObject().getComponent<UiRect>();
  if (!m_rect) m_rect = &gameObject().addComponent<UiRect>();
  m_rect->linkWidget(this);
}

void Widget::onDestroy() {
  if (m_rect) m_rect->unlinkWidget(this);
  // With the link gone, screenRect() gives a default Rect.
  m_rect = nullptr;
}

input::Input* Widget::input() const { return m_system ? &m_system->input() : nullptr; }

}  // namespace engine::ui
