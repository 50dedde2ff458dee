#include "content/prefabs/enemy.h"

#include "content/prefabs/minimap.h"

#include "content/enemy_sounds.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/characters/baby_control.h"

namespace content {
namespace {

using namespace engine;
using namespace engine::anim;
using engine::scene::GameObject;
using engine::scene::World;

// The figure, in metres above the feet and from the hips.
constexpr float kHipHeight = 0.46f;
constexpr float kLegLength = 0.44f;
constexpr float kShoulder = 0.37f;   // above the hips
constexpr float kNeck = 0.42f;       // above the hips
constexpr float kHeadRadius = 0.15f;
// The catch face: this far in front of the player's eyes, and this big.
constexpr float kCatchFaceDistance = 0.55f;
constexpr float kCatchFaceRadius = 0.3f;

Quat rotX(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecRight); }
Quat rotZ(float degrees) { return glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1)); }
Quat yawRotation(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

struct Looks {
  std::shared_ptr<render::Material> skin, gown, hair, eyes, mouth;
  /// The face at the catch, a hand's breadth from the torch: mostly its own glow, so
  /// the torch does not burn a white spot into it.
  std::shared_ptr<render::Material> closeSkin;
};

Looks makeLooks() {
  using render::Material;
  using render::MaterialDesc;
  // Pale and faintly glowing, so the figure reads in a dark corridor before its
  // features do; the eyes and mouth stay black whatever light falls on them.
  return {.skin = Material::create(MaterialDesc{.baseColor = {0.93f, 0.90f, 0.86f, 1}, .emissive = {0.10f, 0.10f, 0.115f}, .specular = 0.15f}),
          .gown = Material::create(MaterialDesc{.baseColor = {0.80f, 0.82f, 0.80f, 1}, .emissive = {0.06f, 0.065f, 0.075f}, .specular = 0.05f}),
          .hair = Material::create(MaterialDesc{.baseColor = {0.10f, 0.08f, 0.07f, 1}, .specular = 0.2f}),
          .eyes = Material::create(MaterialDesc{.baseColor = {0.01f, 0.01f, 0.012f, 1}, .unlit = true}),
          .mouth = Material::create(MaterialDesc{.baseColor = {0.14f, 0.03f, 0.03f, 1}, .unlit = true}),
          .closeSkin = Material::create(MaterialDesc{.baseColor = {0.30f, 0.29f, 0.28f, 1}, .emissive = {0.42f, 0.42f, 0.45f}})};
}

GameObject& part(World& world, const char* name, GameObject& parent, Vec3 at) {
  GameObject& o = world.createObject(name, &parent.transform());
  o.transform().setLocalPosition(at);
  return o;
}

GameObject& shape(World& world, const char* name, GameObject& parent, Vec3 at, std::shared_ptr<render::Mesh> mesh,
                  std::shared_ptr<render::Material> material, Vec3 scale = Vec3(1)) {
  GameObject& o = part(world, name, parent, at);
  if (scale != Vec3(1)) o.transform().setLocalScale(scale);
  o.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = std::move(mesh), .material = std::move(material)});
  return o;
}

/// A head of `radius` centred on `head`'s origin, face towards -Z: a skull a little
/// too tall, hair over the top and back, eyes of flat black, a small dark mouth.
void buildFace(World& world, Palette& palette, const Looks& looks, GameObject& head, float radius, bool closeUp) {
  const float r = radius;
  const bool mouthOpen = closeUp;
  shape(world, "Skull", head, {0, 0, 0}, palette.sphere(r), closeUp ? looks.closeSkin : looks.skin, {1.0f, 1.12f, 0.98f});
  shape(world, "Hair", head, {0, 0.03f * r / kHeadRadius, 0.03f * r / kHeadRadius}, palette.sphere(r * 1.035f), looks.hair,
        {1.02f, 1.08f, 1.0f});
  for (float side : {-1.0f, 1.0f}) {
    shape(world, side < 0 ? "EyeL" : "EyeR", head, {side * 0.34f * r, 0.1f * r, -0.91f * r}, palette.sphere(0.15f * r), looks.eyes,
          {1.0f, 1.35f, 0.5f});
  }
  if (mouthOpen)
    shape(world, "Mouth", head, {0, -0.42f * r, -0.89f * r}, palette.sphere(0.12f * r), looks.mouth, {1.0f, 1.3f, 0.35f});
  else
    shape(world, "Mouth", head, {0, -0.5f * r, -0.87f * r}, palette.box({0.33f * r, 0.07f * r, 0.07f * r}), looks.mouth);
}

void buildFigure(World& world, Palette& palette, const Looks& looks, GameObject& root) {
  GameObject& body = part(world, "Body", root, {0, kHipHeight, 0});
  for (float side : {-1.0f, 1.0f}) {
    GameObject& leg = part(world, side < 0 ? "LegL" : "LegR", body, {side * 0.075f, 0, 0});
    shape(world, "Shin", leg, {0, -kLegLength * 0.5f, 0}, palette.cylinder(0.05f, kLegLength), looks.skin);
    shape(world, "Foot", leg, {0, -kLegLength + 0.02f, -0.025f}, palette.box({0.08f, 0.04f, 0.13f}), looks.skin);
  }
  GameObject& torso = shape(world, "Torso", body, {0, 0.2f, 0}, palette.cylinder(0.14f, 0.42f), looks.gown);
  shape(world, "Hem", torso, {0, -0.22f, 0}, palette.cylinder(0.18f, 0.22f), looks.gown);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& arm = part(world, side < 0 ? "ArmL" : "ArmR", body, {side * 0.18f, kShoulder, 0});
    shape(world, "Sleeve", arm, {0, -0.08f, 0}, palette.cylinder(0.05f, 0.16f), looks.gown);
    shape(world, "Forearm", arm, {0, -0.2f, 0}, palette.cylinder(0.035f, 0.3f), looks.skin);
    shape(world, "Hand", arm, {0, -0.37f, 0}, palette.sphere(0.042f), looks.skin);
  }
  GameObject& neck = part(world, "Head", body, {0, kNeck, 0});
  shape(world, "Neck", neck, {0, 0.02f, 0}, palette.cylinder(0.04f, 0.07f), looks.skin);
  GameObject& head = part(world, "Face", neck, {0, 0.15f, 0});
  buildFace(world, palette, looks, head, kHeadRadius, false);
}

// --- animation ----------------------------------------------------------------------------

TransformCurveDesc swingX(const char* path, float seconds, float bias, float amplitude, float phase = 0) {
  // Five keys a cycle: forward, middle, back, middle, forward again.
  TransformCurveDesc c{.path = path};
  for (int k = 0; k <= 4; ++k) {
    const float u = float(k) / 4.0f;
    const float s = k % 2 ? 0.0f : (k == 2 ? -1.0f : 1.0f);
    c.rotation.push_back({u * seconds, rotX(bias + amplitude * s * (phase ? -1.0f : 1.0f))});
  }
  return c;
}

TransformCurveDesc bob(float seconds, float low, float high, int bounces, float leanDegrees = 0) {
  TransformCurveDesc c{.path = "Body"};
  for (int k = 0; k <= bounces * 2; ++k) {
    const float t = seconds * float(k) / float(bounces * 2);
    c.position.push_back({t, {0, k % 2 ? high : low, 0}});
    c.rotation.push_back({t, rotX(leanDegrees)});
  }
  return c;
}

TransformCurveDesc headTilt(float seconds, float from, float to) {
  return {.path = "Body/Head", .rotation = {{0, rotZ(from)}, {seconds * 0.5f, rotZ(to)}, {seconds, rotZ(from)}}};
}

ClipPtr idleClip() {
  const float len = 2.6f;
  return AnimationClip::create({.name = "EnemyIdle",
                                .length = len,
                                .loop = true,
                                .curves = {bob(len, kHipHeight, kHipHeight + 0.006f, 1), headTilt(len, 7, 11),
                                           swingX("Body/ArmL", len, 0, 2), swingX("Body/ArmR", len, 0, 2, 1),
                                           swingX("Body/LegL", len, 0, 0), swingX("Body/LegR", len, 0, 0)}});
}

ClipPtr walkClip() {
  // At 2 m/s: a step every 0.4 s, arms against the legs, the head held crooked.
  const float len = 0.8f;
  return AnimationClip::create({.name = "EnemyWalk",
                                .length = len,
                                .loop = true,
                                .curves = {bob(len, kHipHeight, kHipHeight + 0.018f, 2), headTilt(len, 8, 10),
                                           swingX("Body/LegL", len, 0, 28), swingX("Body/LegR", len, 0, 28, 1),
                                           swingX("Body/ArmL", len, 0, 18, 1), swingX("Body/ArmR", len, 0, 18)}});
}

ClipPtr runClip() {
  // At 5 m/s: leaning in, short quick strides, both arms reaching out in front.
  const float len = 0.5f;
  return AnimationClip::create({.name = "EnemyRun",
                                .length = len,
                                .loop = true,
                                .curves = {bob(len, kHipHeight, kHipHeight + 0.035f, 2, -10), headTilt(len, 4, 6),
                                           swingX("Body/LegL", len, -5, 42), swingX("Body/LegR", len, -5, 42, 1),
                                           swingX("Body/ArmL", len, 70, 12, 1), swingX("Body/ArmR", len, 70, 12)}});
}

ClipPtr dizzyClip() {
  // Reeling on the spot: the body circles, the head lolls against it, the arms hang
  // out to the sides.
  const float len = 1.6f;
  TransformCurveDesc body{.path = "Body"};
  TransformCurveDesc head{.path = "Body/Head"};
  const float sway[5][2] = {{-10, 0}, {0, 6}, {10, 0}, {0, -6}, {-10, 0}};
  for (int k = 0; k <= 4; ++k) {
    const float t = len * float(k) / 4.0f;
    body.position.push_back({t, {0, kHipHeight - 0.02f, 0}});
    body.rotation.push_back({t, rotZ(sway[k][0]) * rotX(sway[k][1])});
    head.rotation.push_back({t, rotZ(-1.8f * sway[k][0]) * rotX(-1.5f * sway[k][1])});
  }
  return AnimationClip::create(
      {.name = "EnemyDizzy",
       .length = len,
       .loop = true,
       .curves = {body, head,
                  {.path = "Body/ArmL", .rotation = {{0, rotZ(-32)}, {len * 0.5f, rotZ(-40)}, {len, rotZ(-32)}}},
                  {.path = "Body/ArmR", .rotation = {{0, rotZ(40)}, {len * 0.5f, rotZ(32)}, {len, rotZ(40)}}},
                  swingX("Body/LegL", len, 0, 6), swingX("Body/LegR", len, 0, 6, 1)}});
}

}  // namespace

ControllerPtr enemyController() {
  static const ControllerPtr controller = AnimatorController::create({
      .name = "Enemy",
      .parameters = {{.name = "WalkSpeed", .type = ParameterType::Float}, {.name = "Dizzy", .type = ParameterType::Bool}},
      .layers = {{
          .name = "Base",
          .defaultState = "Locomotion",
          .states = {{.name = "Locomotion",
                      .blendParameter = "WalkSpeed",
                      .blend = {{idleClip(), 0}, {walkClip(), game::BabyControl::kRoamSpeed}, {runClip(), game::BabyControl::kChaseSpeed}}},
                     {.name = "Dizzy", .clip = dizzyClip()}},
          .transitions = {{.from = "", .to = "Dizzy", .conditions = {{"Dizzy", ConditionMode::If}}, .duration = 0.2f},
                          {.from = "Dizzy", .to = "Locomotion", .conditions = {{"Dizzy", ConditionMode::IfNot}}, .duration = 0.4f}},
      }},
  });
  return controller;
}

GameObject& buildEnemy(World& world, Palette& palette, const EnemyDesc& desc) {
  const Looks looks = makeLooks();
  GameObject& root = world.createObject("Enemy");
  root.setTag("Enemy");
  root.transform().setPositionAndRotation(desc.position, yawRotation(desc.yaw));

  // What door zones and floor volumes meet: a kinematic capsule that follows the
  // agent. Loose objects bounce off it; the player's capsule is not stopped by it.
  root.addComponent<physics::CapsuleCollider>(physics::CapsuleColliderDesc{
      .center = {0, kEnemyHeight * 0.5f, 0}, .radius = kEnemyRadius, .height = kEnemyHeight, .walkable = false});
  root.addComponent<physics::Rigidbody>(physics::RigidbodyDesc{.mass = 20.0f, .useGravity = false, .isKinematic = true});
  root.addComponent<nav::NavAgent>(nav::NavAgentDesc{.speed = game::BabyControl::kRoamSpeed,
                                                     .acceleration = 10.0f,
                                                     .angularSpeed = 360.0f,
                                                     .stoppingDistance = kEnemyStoppingDistance,
                                                     .radius = 0.25f,
                                                     .height = kEnemyHeight});
  root.addComponent<Animator>(enemyController());
  // Heard from where it is: faint from the far end of the house, to the side it is on.
  root.addComponent<audio::AudioSource>(audio::AudioSourceDesc{
      .clip = enemyVoice(), .volume = 0.8f, .spatialBlend = 1.0f, .minDistance = 1.5f, .maxDistance = 25.0f});

  buildFigure(world, palette, looks, root);

  GameObject& hit = world.createObject("HitVolume", &root.transform());
  hit.setLayer(physics::kIgnoreRaycastLayer);
  hit.addComponent<physics::CapsuleCollider>(physics::CapsuleColliderDesc{
      .center = {0, kEnemyHeight * 0.5f, 0}, .radius = kEnemyRadius + 0.3f, .height = kEnemyHeight + 0.3f, .isTrigger = true});

  GameObject& anchor = part(world, "MarkerAnchor", root, {0, kEnemyHeight + 0.6f, 0});

  // The catch object: the face seen close up, mouth open. It waits in front of the
  // enemy's own face until attachCatchView hangs it before the player's eyes.
  GameObject& catchFace = part(world, "CatchFace", root, {0, kHipHeight + kNeck + 0.15f, -kCatchFaceDistance});
  buildFace(world, palette, looks, catchFace, kCatchFaceRadius, true);
  catchFace.setActive(false);

  auto& baby = root.addComponent<game::BabyControl>();
  baby.sightRange = desc.sightRange;
  baby.roamPoints = desc.roamPoints;
  baby.markerAnchor = anchor.ref();
  const FloorMarkerObjects markers = buildFloorMarkers(world, palette);
  baby.aboveMarker = markers.above;
  baby.belowMarker = markers.below;
  baby.catchObject = catchFace.ref();
  baby.moveClip = enemyVoice();
  if (desc.still) baby.setEnabled(false);
  return root;
}

void attachCatchView(GameObject& enemy, GameObject& player) {
  auto* baby = enemy.getComponent<game::BabyControl>();
  GameObject* face = baby ? baby->catchObject.get() : nullptr;
  engine::scene::Transform* hold = player.transform().find("Camera/HoldPoint");
  if (!face || !hold) return;
  // Straight ahead of the eyes, looking back at them.
  const Quat toHold = glm::inverse(hold->localRotation());
  face->transform().setParent(hold, false);
  face->transform().setLocalPosition(toHold * (Vec3(0, 0, -kCatchFaceDistance) - hold->localPosition()));
  face->transform().setLocalRotation(toHold * yawRotation(180));
}

}  // namespace content
