#include "content/prefabs/window.h"

#include <cmath>

#include "content/level_builder.h"
#include "content/sounds.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/world/break_window.h"

namespace content {
namespace {

using namespace engine;
using engine::scene::GameObject;
using engine::scene::World;

Quat yawRotation(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

/// The shards a broken pane leaves in its frame: teeth along the bottom, slivers
/// down the sides and a few hanging from the top, each a thin sliver of glass
/// leaning at its own angle. Positions are in fractions of the pane (-0.5..0.5).
struct Shard {
  float u, v;         // where along the width and the height
  float w, h;         // size in fractions of the pane's width and height
  float tiltDegrees;  // about the pane's normal
};
constexpr Shard kShards[] = {
    {-0.42f, -0.42f, 0.14f, 0.22f, 18},  {-0.22f, -0.44f, 0.10f, 0.16f, -25}, {0.02f, -0.40f, 0.12f, 0.26f, 9},
    {0.24f, -0.45f, 0.09f, 0.14f, 31},   {0.41f, -0.40f, 0.15f, 0.24f, -14},  {-0.46f, -0.05f, 0.06f, 0.35f, 6},
    {-0.45f, 0.22f, 0.08f, 0.22f, -11},  {0.46f, 0.05f, 0.07f, 0.30f, -7},    {0.45f, -0.18f, 0.06f, 0.18f, 15},
    {-0.30f, 0.45f, 0.16f, 0.12f, -20},  {0.12f, 0.44f, 0.10f, 0.14f, 24},    {0.36f, 0.42f, 0.12f, 0.18f, -33},
};

}  // namespace

GameObject& buildWindow(World& world, Palette& palette, const LevelWindow& w, GameObject* parent) {
  const std::string name = w.name.empty() ? "Window" : w.name;
  if (!w.breakable) {
    LevelBox pane{.name = name, .center = w.center, .size = w.size, .yaw = w.yaw, .material = "glass", .walkable = false};
    return buildStaticBox(world, pane, palette, parent);
  }

  GameObject& window = world.createObject(name, parent ? &parent->transform() : nullptr);
  window.setLayer(physics::kIgnoreRaycastLayer);
  window.transform().setPositionAndRotation(w.center, yawRotation(w.yaw));
  window.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{
      .size = {w.size.x + 0.1f, w.size.y + 0.1f, w.size.z + 2 * kWindowReach}, .isTrigger = true});
  auto glass = palette.material("glass");

  GameObject& pane = world.createObject("Pane", &window.transform());
  pane.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = w.size, .walkable = false});
  pane.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = palette.box(w.size), .material = glass});

  GameObject& broken = world.createObject("BrokenGlass", &window.transform());
  for (const Shard& s : kShards) {
    GameObject& shard = world.createObject("Shard", &broken.transform());
    shard.transform().setLocalPosition({s.u * w.size.x, s.v * w.size.y, 0});
    shard.transform().setLocalRotation(glm::angleAxis(s.tiltDegrees * kDegToRad, Vec3(0, 0, 1)));
    const Vec3 size{s.w * w.size.x, s.h * w.size.y, w.size.z};
    shard.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = palette.box(size), .material = glass});
  }

  auto& behaviour = window.addComponent<game::BreakWindow>();
  behaviour.breakClip = gameSounds().glassBreak;
  return window;
}

}  // namespace content
