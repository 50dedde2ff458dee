// The courtyard showcase: walkers on the navigation mesh, the follow camera, the
// ragdoll switch, animated and drifting props, the focus marker and the camera effects.

#include <string>
#include <vector>

#include "content/effect_shaders.h"
#include "content/level_builder.h"
#include "content/palette.h"
#include "content/prefabs/menu_kit.h"
#include "content/prefabs/walker.h"
#include "content/showcase_scenes.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "game/characters/animation_script.h"
#include "game/characters/camera_follow.h"
#include "game/characters/dynamic_dof.h"
#include "game/characters/ragdoll_toggle.h"
#include "game/characters/random_movement.h"
#include "game/effects/advanced_ca.h"
#include "game/effects/vintage.h"
#include "game/flow/scene_exit.h"

namespace content {

using namespace engine;
using engine::scene::GameObject;
using engine::scene::World;

namespace {

/// The courtyard's own keys: R is meant for the walker the camera watches, so only
/// that walker's ragdoll switch listens; C and V switch the camera effects, M the
/// colour split's channels.
class CourtyardKeys : public scene::Behaviour {
 public:
  scene::ComponentRef<game::CameraFollow> follow;
  scene::ComponentRef<game::AdvancedCA> split;
  scene::ComponentRef<game::Vintage> vintage;

 protected:
  void update() override {
    const input::Input* in = world().service<input::Input>();
    if (!in || !follow) return;
    if (in->keyDown(input::Key::C)) split->setEnabled(!split->enabled());
    if (in->keyDown(input::Key::V)) vintage->setEnabled(!vintage->enabled());
    if (in->keyDown(input::Key::M))
      split->mode = split->mode == game::ChannelPair::RedBlue ? game::ChannelPair::RedGreen : game::ChannelPair::RedBlue;
    // Made before the walkers, this runs before their switches read R in the frame.
    for (const scene::ObjectRef& t : follow->followTargets)
      if (auto* toggle = t ? t->getComponent<game::RagdollToggle>() : nullptr)
        toggle->setEnabled(t == follow->followTarget);
  }
};

GameObject& prop(World& w, Palette& palette, const char* name, Vec3 at, std::shared_ptr<render::Mesh> mesh,
                 std::string_view material) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = std::move(mesh), .material = palette.material(material)});
  return o;
}

}  // namespace

void buildCourtyardScene(World& world) {
  registerEffectShaders();
  nameGameLayers(world);
  Palette palette;
  if (auto* r = world.service<render::RenderSystem>()) {
    r->environment().ambient = Vec3(0.32f, 0.33f, 0.36f);
    r->environment().fog = false;
  }
  GameObject& sun = world.createObject("Sun");
  sun.transform().setRotation(glm::quatLookAt(glm::normalize(Vec3(0.4f, -1.0f, -0.3f)), kVecUp));
  sun.addComponent<render::Light>(render::LightDesc{.type = render::LightType::Directional, .color = {1, 0.96f, 0.88f}, .intensity = 0.9f});

  // The yard, its walls and four planters the walkers go round.
  buildStaticBox(world, {.name = "Yard", .center = {0, -0.1f, 0}, .size = {50, 0.2f, 50}, .material = "concrete"}, palette);
  const float half = 25;
  buildStaticBox(world, {.name = "WallN", .center = {0, 1.5f, -half}, .size = {50, 3, 0.4f}, .material = "brick"}, palette);
  buildStaticBox(world, {.name = "WallS", .center = {0, 1.5f, half}, .size = {50, 3, 0.4f}, .material = "brick"}, palette);
  buildStaticBox(world, {.name = "WallW", .center = {-half, 1.5f, 0}, .size = {0.4f, 3, 50}, .material = "brick"}, palette);
  buildStaticBox(world, {.name = "WallE", .center = {half, 1.5f, 0}, .size = {0.4f, 3, 50}, .material = "brick"}, palette);
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 9.0f : -9.0f, z = i / 2 ? 9.0f : -9.0f;
    buildStaticBox(world, {.name = "Planter" + std::to_string(i), .center = {x, 0.4f, z}, .size = {3, 0.8f, 3}, .material = "darkwood"},
                   palette);
  }

  // The walkers, in a loose ring, half in blue overalls and half in green; every
  // fourth one runs.
  std::vector<scene::ObjectRef> walkers;
  for (int i = 0; i < kCourtyardWalkers; ++i) {
    const float angle = float(i) * 360.0f / float(kCourtyardWalkers);
    const Vec3 at = glm::angleAxis(angle * kDegToRad, kVecUp) * Vec3(0, 0, 5.0f + float(i % 4) * 3.0f);
    const Vec4 colour = i % 2 ? Vec4(0.25f, 0.55f, 0.3f, 1) : Vec4(0.25f, 0.4f, 0.7f, 1);
    GameObject& w = buildWalker(world, palette, {.position = at, .yaw = angle, .colour = colour, .runs = i % 4 == 1});
    w.setName("Walker" + std::to_string(i));
    walkers.push_back(w.ref());
  }

  // Props: a spinning ring, a sign bobbing to and fro, a pulsing ball, and two
  // balloons drifting round in circles (they spin, and drift along their own axes).
  {
    GameObject& ring = prop(world, palette, "SpinningRing", {0, 2.2f, 0}, palette.torus(0.9f, 0.15f), "brass");
    auto& a = ring.addComponent<game::AnimationScript>();
    a.animateEnabled = a.spinEnabled = true;
    a.spinAngles = {40, 90, 0};
    a.spinSpeed = 1;
    GameObject& sign = prop(world, palette, "BobbingSign", {-4, 1.2f, -2}, palette.box({1.2f, 0.8f, 0.1f}), "plastic");
    auto& b = sign.addComponent<game::AnimationScript>();
    b.animateEnabled = b.bobEnabled = true;
    b.bobStep = 0.02f;
    b.bobPeriod = 1.5f;
    GameObject& ball = prop(world, palette, "PulsingBall", {4, 1.0f, -2}, palette.sphere(0.5f), "toy");
    ball.transform().setLocalScale(Vec3(0.6f));
    auto& c = ball.addComponent<game::AnimationScript>();
    c.animateEnabled = c.pulseEnabled = true;
    c.pulseScaleA = Vec3(0.6f);
    c.pulseScaleB = Vec3(1.4f);
    c.pulseRate = 3;
    c.pulsePeriod = 1;
    for (int i = 0; i < 2; ++i) {
      GameObject& balloon = prop(world, palette, i ? "BalloonB" : "BalloonA", {i ? 6.0f : -6.0f, 4.5f, 6}, palette.sphere(0.45f),
                                 i ? "plastic" : "toy");
      auto& s = balloon.addComponent<game::AnimationScript>();
      s.animateEnabled = s.spinEnabled = true;
      s.spinAngles = {0, i ? -30.0f : 30.0f, 0};
      s.spinSpeed = 1;
      balloon.addComponent<game::Random_movement>();
    }
  }

  // The follow camera with its effects (off until switched on) and the focus marker.
  GameObject& camera = world.createObject("Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({0, 6, 14});
  camera.addComponent<render::Camera>(render::CameraDesc{.fieldOfView = 60.0f, .nearClip = 0.1f, .farClip = 120.0f});
  auto& follow = camera.addComponent<game::CameraFollow>();
  follow.followTargets = walkers;
  follow.followDistance = 6;
  follow.followHeight = 3;
  auto& split = camera.addComponent<game::AdvancedCA>();
  split.amount = 4;
  split.setEnabled(false);
  auto& vintage = camera.addComponent<game::Vintage>();
  vintage.yellowLevel = 0.25f;
  vintage.cyanLevel = 0.08f;
  vintage.magentaLevel = 0.1f;
  vintage.setEnabled(false);

  GameObject& focus = prop(world, palette, "FocusMarker", {0, 0, 0}, palette.sphere(0.12f), "lamp");
  auto& dof = camera.addComponent<game::DynamicDOF>();
  dof.viewSource = camera.ref();
  dof.focusObject = focus.ref();

  GameObject& director = world.createObject("Showcase");
  auto& keys = director.addComponent<CourtyardKeys>();
  keys.follow = &follow;
  keys.split = &split;
  keys.vintage = &vintage;
  director.addComponent<game::SceneExit>();

  menu::Kit kit(world);
  GameObject& canvas = kit.canvas("ShowcaseCanvas");
  kit.text("Keys", canvas, menu::at({0.5f, 0}, {0, 50}, {1800, 70}), "showcase.courtyard_keys", 34,
           ui::TextAnchor::MiddleCenter, menu::kText);
}

}  // namespace content
