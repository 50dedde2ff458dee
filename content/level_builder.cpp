/*
 * Turns parsed level data into live scene objects and hands back references to the ones the game
 * needs later. buildLevel drives everything: it sets up layer names and fog, gathers boxes, wall
 * pieces and stair steps into one list, and passes each entry to buildStaticBox. Windows, lights,
 * volumes, roam points, doors and items follow, and the enemy comes last because it takes the
 * references of the roam points made before it. The world and the palette are shared by the
 * helpers, which add objects straight to the world, so calling buildLevel twice adds a second set.
 */
#include "content/level_builder.h"

#include <algorithm>

#include "content/play_options.h"
#include "content/prefabs/door.h"
#include "content/prefabs/enemy.h"
#include "content/prefabs/items.h"
#include "content/prefabs/window.h"
#include "engine/nav/nav_geometry.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "game/world/floor_surface.h"
#include "game/characters/floor_check.h"

namespace content {
namespace {

using namespace engine;
using engine::scene::GameObject;
using engine::scene::World;

Quat yawRotation(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

void applyEnvironment(World& world, const LevelData& level) {
  auto* renderer = world.service<render::RenderSystem>();
  if (!renderer) return;
  render::Environment& env = renderer->environment();
  env.ambient = level.ambient;
  env.fogColor = level.fogColor;
  // A density of 0 switches fog off and leaves the start and end distances as they were, which
  // also keeps the divisions below from dividing by zero.
  env.fog = level.fogDensity > 0;
  // The level file speaks of a density; the renderer's fog is linear: start where
  // exponential fog of that density would have taken a fifth, end at about 80 %.
  if (level.fogDensity > 0) {
    // The default density of 0.04 gives a start of 5.5 m and an end of 40 m. The constants come
    // from exp(-0.22), about 0.8, and exp(-1.6), about 0.2.
    env.fogStart = 0.22f / level.fogDensity;
    env.fogEnd = 1.6f / level.fogDensity;
  }
}

// The moonlight is made even when the level lists no lights, so such a level still gets one
// directional light besides the ambient colour.
void buildLights(World& world, const LevelData& level, Palette& palette, GameObject& root) {
  GameObject& lights = world.createObject("Lights", &root.transform());
  // Moonlight through the windows: dim, cold, from high up in the south-west.
  GameObject& moon = world.createObject("Moonlight", &lights.transform());
  // A directional light shines the same way everywhere, so only its rotation matters and no
  // position is set.
  moon.transform().setRotation(quatFromEulerDegrees({-35, 200, 0}));
  moon.addComponent<render::Light>(
      render::LightDesc{.type = render::LightType::Directional, .color = {0.55f, 0.62f, 0.9f}, .intensity = 0.22f});
  for (size_t i = 0; i < level.lights.size(); ++i) {
    const LevelLight& l = level.lights[i];
    GameObject& lamp = world.createObject("Lamp" + std::to_string(i), &lights.transform());
    lamp.transform().setPosition(l.position);
    lamp.addComponent<render::Light>(render::LightDesc{.color = l.color, .intensity = l.intensity, .range = l.range});
    // The bulb itself, so a lit room shows where its light comes from.
    GameObject& bulb = world.createObject("Bulb", &lamp.transform());
    // The bulb is a child of the lamp with no offset of its own, so it sits exactly where the
    // light does.
    bulb.addComponent<render::MeshRenderer>(
        render::MeshRendererDesc{.mesh = palette.sphere(0.07f), .material = palette.material("lamp")});
  }
}

void buildVolumes(World& world, const LevelData& level, GameObject& root) {
  for (const LevelVolume& v : level.volumes) {
    GameObject& o = world.createObject(v.name, &root.transform());
    // A volume may enclose whole rooms, so it goes on the layer meant to be ignored by raycasts;
    // otherwise a ray could stop at a trigger instead of the thing behind it.
    o.setLayer(physics::kIgnoreRaycastLayer);
    o.transform().setPosition(v.center);
    o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = v.size, .isTrigger = true});
    // This tests whether a floor was given, not its value, so floor 0 also gets its FloorCheck.
    if (v.floor) o.addComponent<game::FloorCheck>().floorNumber = *v.floor;
  }
}

// The references come back in data order. Without points the list is empty and no "RoamPoints"
// parent is made.
std::vector<scene::ObjectRef> buildRoamPoints(World& world, const LevelData& level, GameObject& root) {
  std::vector<scene::ObjectRef> refs;
  if (level.roamPoints.empty()) return refs;
  GameObject& points = world.createObject("RoamPoints", &root.transform());
  for (size_t i = 0; i < level.roamPoints.size(); ++i) {
    GameObject& p = world.createObject("RoamPoint" + std::to_string(i), &points.transform());
    p.transform().setPosition(level.roamPoints[i]);
    refs.push_back(p.ref());
  }
  return refs;
}

GameObject& buildLevelEnemy(World& world, Palette& palette, const LevelEnemy& enemy,
                            std::vector<scene::ObjectRef> roamPoints) {
  const auto* play = world.service<PlayOptions>();
  // The two hold-still flags are joined with "or": the run's options can hold an enemy the level
  // lets move, but cannot release one the level holds. Without a PlayOptions service the level's
  // flag decides alone.
  return buildEnemy(world, palette,
                    EnemyDesc{.position = enemy.position,
                              .yaw = enemy.yaw,
                              .still = enemy.still || (play && play->enemyStill),
                              .roamPoints = std::move(roamPoints)});
}

}  // namespace

void nameGameLayers(World& world) {
  world.setLayerName(kDoorLayer, "DoorMainLayer");
  world.setLayerName(kLockLayer, "LockLayer");
  world.setLayerName(kMinimapLayer, "Minimap");
}

GameObject& buildStaticBox(World& world, const LevelBox& box, Palette& palette, GameObject* parent) {
  GameObject& o = world.createObject(box.name.empty() ? "Box" : box.name, parent ? &parent->transform() : nullptr);
  o.transform().setPositionAndRotation(box.center, yawRotation(box.yaw));
  if (box.solid) {
    o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = box.size, .walkable = box.walkable});
    // A solid box that is not walkable still gets a NavGeometry, marked as a not-walkable area, so
    // navigation is told about walls as well as floors.
    o.addComponent<nav::NavGeometry>(nav::NavGeometryDesc{
        .size = box.size, .walkable = box.walkable, .area = box.walkable ? nav::kWalkableArea : nav::kNotWalkableArea});
  }
  if (box.solid && box.walkable) {
    // Steps sound like the floor: tiles and stone ring, carpet muffles, the rest is wood.
    const std::string_view m = box.material;
    // Tiles, carpets and rugs match by prefix, so a material called "tilesBath" counts as hard,
    // while "concrete" has to match exactly. No name can begin both ways, so hard and soft exclude
    // each other. Other materials, such as the default "plaster", get no FloorSurface.
    const bool hard = m.starts_with("tiles") || m == "concrete";
    const bool soft = m.starts_with("carpet") || m.starts_with("rug");
    if (hard || soft)
      o.addComponent<game::FloorSurface>().kind = hard ? game::FloorSurface::Kind::Tiles : game::FloorSurface::Kind::Carpet;
  }
  if (box.visible) {
    o.addComponent<render::MeshRenderer>(render::MeshRendererDesc{
        .mesh = palette.box(box.size), .material = palette.material(box.material), .isStatic = true});
  }
  return o;
}

// No parent is passed, so unlike the static pieces a task target does not hang below "Level"; code
// that walks the level's root will not meet it.
GameObject& buildTaskTarget(World& world, Palette& palette, const LevelItem& item) {
  GameObject& o = world.createObject(item.name.empty() ? item.kind : item.name);
  o.transform().setPositionAndRotation(item.position, yawRotation(item.yaw));
  o.addComponent<render::MeshRenderer>(
      render::MeshRendererDesc{.mesh = palette.box(item.size), .material = palette.material(item.material)});
  // Its glow reaches the room around it, so switching it is seen from the doorway.
  const render::Material& m = *palette.material(item.material);
  // The floor of 0.2 applies per channel: an emissive colour of (1, 0.1, 0) gives light of (1,
  // 0.2, 0.2), and a material that emits nothing still gives a dim grey glow.
  const Vec3 glow = glm::max(m.desc().emissive, Vec3(0.2f));
  GameObject& light = world.createObject(o.name() + "Glow", &o.transform());
  light.addComponent<render::Light>(render::LightDesc{.color = glow, .intensity = 0.9f, .range = 3.5f});
  return o;
}

BuiltLevel buildLevel(World& world, const LevelData& level, Palette& palette) {
  nameGameLayers(world);
  applyEnvironment(world, level);

  BuiltLevel built;
  built.playerStart = level.playerStart;
  built.playerYaw = level.playerYaw;
  built.taskText = level.taskText;
  GameObject& root = world.createObject("Level");
  built.root = root.ref();

  // Static pieces: the boxes as given, walls cut around their openings, stair steps.
  std::vector<LevelBox> pieces = level.boxes;
  // Walls and stairs append to the copy of the level's own boxes, so the level data stays
  // unchanged and all three kinds go through the same buildStaticBox loop.
  for (const LevelWall& w : level.walls) wallPieces(w, pieces);
  for (const LevelStairs& s : level.stairs) stairSteps(s, pieces);
  GameObject& house = world.createObject("House", &root.transform());
  for (const LevelBox& b : pieces) buildStaticBox(world, b, palette, &house);
  built.staticPieces = int(pieces.size());

  if (!level.windows.empty()) {
    GameObject& windows = world.createObject("Windows", &root.transform());
    for (const LevelWindow& w : level.windows) buildWindow(world, palette, w, &windows);
  }

  buildLights(world, level, palette, root);
  buildVolumes(world, level, root);
  // The points are created whether or not the level has an enemy; without one, the objects stay
  // and only this list of references is dropped.
  std::vector<scene::ObjectRef> roamPoints = buildRoamPoints(world, level, root);

  for (const LevelDoor& d : level.doors) {
    GameObject& zone = buildDoor(world, palette,
                                 DoorDesc{.name = d.name.empty() ? "Door" : d.name,
                                          .hinge = d.hinge,
                                          .yaw = d.yaw,
                                          .width = d.width,
                                          .height = d.height,
                                          .openAngle = d.openAngle,
                                          .locked = d.locked});
    // One reference per level door, pushed in order, so doors[i] belongs to level.doors[i]. It
    // refers to the zone that buildDoor returns.
    built.doors.push_back(zone.ref());
  }
  for (const LevelItem& item : level.items) {
    // The three task kinds are picked out here and any other kind goes to buildItem. If a kind
    // appears twice, both objects are built but BuiltLevel refers to the later one. Only the end
    // scene is deactivated here; the other two targets are left as created.
    if (item.kind == "activationTarget") built.activationTarget = buildTaskTarget(world, palette, item).ref();
    else if (item.kind == "deactivationTarget") built.deactivationTarget = buildTaskTarget(world, palette, item).ref();
    else if (item.kind == "endScene") {
      GameObject& scene = buildTaskTarget(world, palette, item);
      scene.setActive(false);
      built.endSceneObject = scene.ref();
    } else buildItem(world, palette, item);
  }
  // This is the last use of roamPoints, so the list can be moved out. A use added below this line
  // would find it emptied.
  if (level.enemy) built.enemy = buildLevelEnemy(world, palette, *level.enemy, std::move(roamPoints)).ref();
  return built;
}

}  // namespace content
