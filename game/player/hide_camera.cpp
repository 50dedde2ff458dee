/*
 * Runs the view of a hiding place. At start the first child is remembered as the view and switched
 * off; the controller's Hide and UnHide then switch it on and off. Each frame the horizontal look
 * input is added to a stored rotation, which is written back to the view.
 */
#include "game/player/hide_camera.h"

#include "engine/core/check.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/mouse_look.h"
#include "game/ui/change_control_script.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace game {

void HideCamera::start() {
  engine::scene::Transform& place = transform();
  ENGINE_CHECK(place.childCount() > 0);  // the content gives every hiding place its view
  if (place.childCount() == 0) return;
  engine::scene::GameObject& view = place.child(0)->gameObject();
  m_ViewObject = view;
  m_ViewRotation = view.transform().localRotation();
  view.setActive(false);
}

void HideCamera::ActivateHideCamera() {
  if (engine::scene::GameObject* view = m_ViewObject.get()) view->setActive(true);
  // Read at each hide, so a changed setting takes effect the next time the player hides.
  m_Sensitivity = settings::getFloat(world(), SettingsKeys::kSensitivity);
}

void HideCamera::DisActivateHideCamera() {
  if (engine::scene::GameObject* view = m_ViewObject.get()) view->setActive(false);
}

void HideCamera::update() {
  engine::scene::GameObject* view = m_ViewObject.get();
  if (!view) return;
  const engine::input::Input* input = world().service<engine::input::Input>();
  float yaw = 0;
  if (input) {
    const int scheme = ChangeControlScript::controlType;
    const engine::input::VirtualInput& source = scheme != 0 ? input->standard() : input->touchPad();
    yaw = source.axis("Horizontal1") * m_Sensitivity;
    // Example: a swipe of 10 at sensitivity 2 gives 20, and 20 / 20 turns the view by 1 degree
    // this frame.
    if (scheme == 0) yaw /= MouseLook::kSwipeDivisor;
  }
  // Positive input turns right, as the player's own look does: a negative turn about +Y.
  m_ViewRotation = m_ViewRotation * glm::angleAxis(-yaw * engine::kDegToRad, engine::Vec3(0, 1, 0));
  view->transform().setLocalRotation(m_ViewRotation);
}

}  // namespace game
