/*
 * Turns one record of level data into a small tree of scene objects, with buildItem choosing the
 * builder from the record's kind. Pick objects are solid bodies that rays can hit; the key, donut,
 * bed and generic items are triggers on the ignore-raycast layer, so rays pass them by and
 * touching them is what counts. Those triggers keep collider and name or tag on the root and put
 * what is seen, or seen through, on children, so the volume can be larger than the thing drawn.
 * Meshes and materials come from the shared palette, and each builder returns the root.
 */
#include "content/prefabs/items.h"

#include <algorithm>

#include "content/level_builder.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/player/hide_camera.h"

namespace content {
namespace {

using namespace engine;
using engine::scene::GameObject;
using engine::scene::World;

// Both pointers are taken by value and moved on, so a fresh palette result passes straight through
// while a reused one, like the key's brass, is copied.
void addRenderer(GameObject& o, std::shared_ptr<render::Mesh> mesh, std::shared_ptr<render::Material> material) {
  o.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = std::move(mesh), .material = std::move(material)});
}

// glm wants radians, hence the conversion; a positive yaw turns counter-clockwise seen from above.
Quat yawRotation(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

/// Height of the hiding view above the floor, metres.
constexpr float kHideViewHeight = 0.3f;

}  // namespace

// The position is used as it stands, not raised by half the height as in buildTriggerItem. The
// root stays off the ignore-raycast layer, because the player's rays have to find it. Collider and
// mesh take the same measurements in each branch; change them together.
GameObject& buildPickObject(World& world, Palette& palette, const LevelItem& item) {
  GameObject& o = world.createObject(item.name.empty() ? "Pick" : item.name);
  o.setTag("Pick");
  o.transform().setPositionAndRotation(item.position, yawRotation(item.yaw));
  const Vec3 s = item.size;
  if (item.shape == "sphere") {
    // The largest side sets the diameter: a size of 0.2 x 0.3 x 0.25 gives a radius of 0.15.
    const float r = std::max({s.x, s.y, s.z}) * 0.5f;
    o.addComponent<physics::SphereCollider>(physics::SphereColliderDesc{.radius = r});
    addRenderer(o, palette.sphere(r), palette.material(item.material));
  } else if (item.shape == "cylinder") {
    // Collided as a box: a can that rolls away under the furniture helps nobody.
    const float r = std::max(s.x, s.z) * 0.5f;
    // The footprint is square even if x and z differ: 0.08 x 0.12 x 0.1 gives r = 0.05 and a box
    // of 0.1 x 0.12 x 0.1.
    o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = {2 * r, s.y, 2 * r}});
    addRenderer(o, palette.cylinder(r, s.y), palette.material(item.material));
  } else {
    // Any other shape name lands here, an empty or misspelt one included.
    o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = s});
    addRenderer(o, palette.box(s), palette.material(item.material));
  }
  o.addComponent<physics::Rigidbody>(physics::RigidbodyDesc{.mass = item.mass, .drag = 0.05f, .angularDrag = 0.05f});
  return o;
}

GameObject& buildKey(World& world, Palette& palette, Vec3 position, float yaw) {
  // The volume is tall and wide enough that walking over the key always touches it.
  GameObject& key = world.createObject("Key");
  key.setLayer(physics::kIgnoreRaycastLayer);
  key.transform().setPositionAndRotation(position, yawRotation(yaw));
  // Centred at 0.6 with a height of 1.2, the volume stands exactly on the key's position and
  // reaches 0.45 to each side.
  key.addComponent<physics::BoxCollider>(
      physics::BoxColliderDesc{.center = {0, 0.6f, 0}, .size = {0.9f, 1.2f, 0.9f}, .isTrigger = true});
  auto brass = palette.material("brass");
  GameObject& bow = world.createObject("KeyBow", &key.transform());
  bow.transform().setLocalPosition({-0.06f, 0.012f, 0});
  addRenderer(bow, palette.torus(0.035f, 0.01f), brass);
  GameObject& blade = world.createObject("KeyBlade", &key.transform());
  blade.transform().setLocalPosition({0.04f, 0.01f, 0});
  addRenderer(blade, palette.box({0.13f, 0.015f, 0.02f}), brass);
  // The bit runs from 0.075 to 0.105 along x, flush with the blade's tip (0.04 + 0.065), and from
  // 0.005 in z, inside the blade's edge at 0.01, so no gap shows.
  GameObject& bit = world.createObject("KeyBit", &key.transform());
  bit.transform().setLocalPosition({0.09f, 0.01f, 0.02f});
  addRenderer(bit, palette.box({0.03f, 0.015f, 0.03f}), brass);
  // A faint glow so the key can be found in a dark room.
  GameObject& glow = world.createObject("KeyGlow", &key.transform());
  glow.transform().setLocalPosition({0, 0.25f, 0});
  glow.addComponent<render::Light>(render::LightDesc{.color = {1.0f, 0.8f, 0.4f}, .intensity = 0.6f, .range = 1.6f});
  return key;
}

// The position is the centre of the volume, not a point on the floor as for the key, so level data
// has to give the floating height.
GameObject& buildDonut(World& world, Palette& palette, Vec3 position) {
  GameObject& donut = world.createObject("Donut");
  donut.setTag("Donut");
  donut.setLayer(physics::kIgnoreRaycastLayer);
  donut.transform().setPosition(position);
  donut.addComponent<physics::SphereCollider>(physics::SphereColliderDesc{.radius = 0.45f, .isTrigger = true});
  GameObject& ring = world.createObject("DonutRing", &donut.transform());
  // This angle is already in radians, about 20 degrees; it tilts only the drawn ring.
  ring.transform().setLocalRotation(glm::angleAxis(0.35f, kVecRight));
  addRenderer(ring, palette.torus(0.09f, 0.04f), palette.material("donut"));
  return donut;
}

// The volume has a minimum of 0.9 x 1.2 x 0.9 so that small things are still met by walking over
// them, while the box drawn keeps its true size. An item of 0.3 x 0.2 x 0.3 gets the full minimum
// centred at 0.6, with its box centred at 0.1: both rest on the item's position.
GameObject& buildTriggerItem(World& world, Palette& palette, const LevelItem& item) {
  GameObject& o = world.createObject(item.name.empty() ? item.kind : item.name);
  o.setLayer(physics::kIgnoreRaycastLayer);
  o.transform().setPositionAndRotation(item.position, yawRotation(item.yaw));
  o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{
      .center = {0, std::max(item.size.y, 1.2f) * 0.5f, 0},
      .size = {std::max(item.size.x, 0.9f), std::max(item.size.y, 1.2f), std::max(item.size.z, 0.9f)},
      .isTrigger = true});
  GameObject& look = world.createObject(o.name() + "Look", &o.transform());
  look.transform().setLocalPosition({0, item.size.y * 0.5f, 0});
  addRenderer(look, palette.box(item.size), palette.material(item.material));
  return o;
}

GameObject& buildBed(World& world, const LevelItem& item) {
  GameObject& bed = world.createObject("Bed");
  bed.setLayer(physics::kIgnoreRaycastLayer);
  // The volume stays square to the house; only the view turns to face item.yaw.
  bed.transform().setPosition(item.position);
  // Unlike buildTriggerItem this applies no minimum, so the level data alone decides how large the
  // hiding place is.
  bed.addComponent<physics::BoxCollider>(
      physics::BoxColliderDesc{.center = {0, item.size.y * 0.5f, 0}, .size = item.size, .isTrigger = true});
  bed.addComponent<game::HideCamera>();
  // The view from under the covers: a hand above the floor, a little wider than the
  // player's eyes, drawn after (over) the main camera.
  GameObject& view = world.createObject("HideView", &bed.transform());
  // Keep the view as the bed's first child; the header promises that order.
  view.transform().setLocalPosition({0, kHideViewHeight, 0});
  view.transform().setLocalRotation(yawRotation(item.yaw));
  view.addComponent<render::Camera>(
      render::CameraDesc{.fieldOfView = 75.0f, .nearClip = 0.05f, .farClip = 80.0f, .depth = 1.0f,
                         .cullingMask = ~(1u << kMinimapLayer)});
  return bed;
}

// Kinds are matched exactly, case included. The key and donut take only placement from the record,
// so its size, material and name have no effect on them, and the donut drops the yaw too.
GameObject& buildItem(World& world, Palette& palette, const LevelItem& item) {
  if (item.kind == "pick") return buildPickObject(world, palette, item);
  if (item.kind == "key") return buildKey(world, palette, item.position, item.yaw);
  if (item.kind == "donut") return buildDonut(world, palette, item.position);
  if (item.kind == "bed") return buildBed(world, item);
  return buildTriggerItem(world, palette, item);
}

}  // namespace content
