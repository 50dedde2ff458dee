/*
 * Keeps the controller's footstep clips matched to the floor under the player. Each update adds up
 * frame time until a look is due, then casts a ray straight down and reads the floor's surface
 * kind. The controller's clips are replaced only when that kind differs from the last one, so the
 * clips it starts with stay until the first change from wood.
 */
#include "game/player/footstep_surface.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/first_person_controller.h"

namespace game {

namespace {

/// How far below the player's centre a floor still counts (a step down the stairs).
constexpr float kFloorReach = 1.6f;

}  // namespace

void FootstepSurface::start() {
  m_Player = gameObject().getComponent<FirstPersonController>();
  m_Current = FloorSurface::Kind::Wood;
  m_SinceLook = kLookInterval;  // look at once
}

// A tile or carpet set left empty falls back to the wood steps.
const FootstepSurface::Clips& FootstepSurface::clipsOf(FloorSurface::Kind kind) const {
  if (kind == FloorSurface::Kind::Tiles && !tileSteps.empty()) return tileSteps;
  if (kind == FloorSurface::Kind::Carpet && !carpetSteps.empty()) return carpetSteps;
  return woodSteps;
}

void FootstepSurface::update() {
  m_SinceLook += world().deltaTime();
  if (m_SinceLook < kLookInterval) return;
  m_SinceLook = 0;
  FirstPersonController* player = m_Player.get();
  auto* physics = world().service<engine::physics::PhysicsWorld>();
  if (!player || !physics) return;
  const auto hit = physics->raycast(transform().position(), {0, -1, 0}, kFloorReach);
  engine::scene::GameObject* floor = hit ? hit->object.get() : nullptr;
  if (!floor) return;  // in the air: the last floor's steps
  const FloorSurface* surface = floor->getComponent<FloorSurface>();
  const FloorSurface::Kind kind = surface ? surface->kind : FloorSurface::Kind::Wood;
  if (kind == m_Current) return;
  m_Current = kind;
  const Clips& clips = clipsOf(kind);
  // A set of fewer than two clips is not handed over; the controller keeps the clips it has.
  if (clips.size() >= 2) player->m_FootstepSounds.assign(clips.begin(), clips.end());
}

}  // namespace game
