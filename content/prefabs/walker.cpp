/*
 * Builds a walking figure out of boxes and the animator controller that moves it. One bone table
 * drives both halves: the builder turns each row into an object with a mesh, and the controller
 * registers the same rows as its rig, so the clips and the ragdoll must use the same paths. The
 * bones have to exist before the ragdoll is built, since it finds them by path. At run time the
 * parameters "Speed", "AngularSpeed" and "Direction" pick and blend the leg clips, while a second
 * layer moves only the right arm. The controller is shared between walkers; materials and the held
 * item's template are made per walker.
 */
#include "content/prefabs/walker.h"

#include "content/prefabs/walker_clips.h"

#include <cmath>
#include <string>

#include "content/prefabs/walker_ragdoll.h"
#include "engine/anim/anim.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/characters/agent.h"
#include "game/characters/ragdoll_toggle.h"

namespace content {

using namespace engine;
using namespace engine::anim;
using engine::scene::GameObject;
using engine::scene::World;

namespace {

// Positive degrees turn left seen from above: a figure facing -Z with a yaw of 90 ends up facing
// -X.
Quat yawRot(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

// One row of the rig. Rows must list a parent before its children, because the builder looks the
// parent up among the objects already made.
struct Bone {
  HumanBone bone;
  // Path from the walker's root; the part after the last slash becomes the object's name. The
  // clips and the ragdoll repeat these strings, so a rename has to be made there too.
  const char* path;
  // Down a leg these offsets add up to the ankle height the clips assume: 0.95 - 0.05 - 0.42 -
  // 0.42 = 0.06.
  Vec3 at;    ///< local position under its parent bone
  Vec3 size;  ///< the box drawn below (limbs) or above (torso) the joint
  // Middle of the box relative to the joint, usually half its length away so that the box starts
  // at the joint. The foot is also shifted 0.05 towards -Z, so it reaches 0.16 ahead of the ankle
  // and 0.06 behind.
  Vec3 centre;
};

// Limbs hang down from their joints; positive turns about X swing them forward.
const Bone kBones[] = {
    {HumanBone::Hips, "Hips", {0, 0.95f, 0}, {0.32f, 0.18f, 0.18f}, {0, 0, 0}},
    {HumanBone::Spine, "Hips/Spine", {0, 0.09f, 0}, {0.30f, 0.25f, 0.17f}, {0, 0.125f, 0}},
    {HumanBone::Chest, "Hips/Spine/Chest", {0, 0.25f, 0}, {0.38f, 0.26f, 0.20f}, {0, 0.13f, 0}},
    {HumanBone::Neck, "Hips/Spine/Chest/Neck", {0, 0.26f, 0}, {0.08f, 0.08f, 0.08f}, {0, 0.04f, 0}},
    {HumanBone::Head, "Hips/Spine/Chest/Neck/Head", {0, 0.08f, 0}, {0.2f, 0.24f, 0.22f}, {0, 0.12f, 0}},
    {HumanBone::LeftUpperArm, "Hips/Spine/Chest/LeftUpperArm", {-0.24f, 0.22f, 0}, {0.09f, 0.28f, 0.09f}, {0, -0.14f, 0}},
    {HumanBone::LeftLowerArm, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm", {0, -0.28f, 0}, {0.08f, 0.26f, 0.08f}, {0, -0.13f, 0}},
    {HumanBone::LeftHand, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", {0, -0.26f, 0}, {0.07f, 0.09f, 0.05f}, {0, -0.045f, 0}},
    {HumanBone::RightUpperArm, "Hips/Spine/Chest/RightUpperArm", {0.24f, 0.22f, 0}, {0.09f, 0.28f, 0.09f}, {0, -0.14f, 0}},
    {HumanBone::RightLowerArm, "Hips/Spine/Chest/RightUpperArm/RightLowerArm", {0, -0.28f, 0}, {0.08f, 0.26f, 0.08f}, {0, -0.13f, 0}},
    {HumanBone::RightHand, "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand", {0, -0.26f, 0}, {0.07f, 0.09f, 0.05f}, {0, -0.045f, 0}},
    {HumanBone::LeftUpperLeg, "Hips/LeftUpperLeg", {-0.1f, -0.05f, 0}, {0.13f, 0.42f, 0.13f}, {0, -0.21f, 0}},
    {HumanBone::LeftLowerLeg, "Hips/LeftUpperLeg/LeftLowerLeg", {0, -0.42f, 0}, {0.11f, 0.42f, 0.11f}, {0, -0.21f, 0}},
    {HumanBone::LeftFoot, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", {0, -0.42f, 0}, {0.1f, 0.06f, 0.22f}, {0, -0.03f, -0.05f}},
    {HumanBone::RightUpperLeg, "Hips/RightUpperLeg", {0.1f, -0.05f, 0}, {0.13f, 0.42f, 0.13f}, {0, -0.21f, 0}},
    {HumanBone::RightLowerLeg, "Hips/RightUpperLeg/RightLowerLeg", {0, -0.42f, 0}, {0.11f, 0.42f, 0.11f}, {0, -0.21f, 0}},
    {HumanBone::RightFoot, "Hips/RightUpperLeg/RightLowerLeg/RightFoot", {0, -0.42f, 0}, {0.1f, 0.06f, 0.22f}, {0, -0.03f, -0.05f}},
};

// Makes a new material on each call, so callers keep the pointer and share it between boxes rather
// than calling once per box.
std::shared_ptr<render::Material> colour(Vec4 c) {
  return render::Material::create(render::MaterialDesc{.baseColor = c, .specular = 0.1f});
}

/// A small dark gun: grip and barrel. The Agent puts it in the right hand turned a
/// quarter about the vertical, so here the barrel runs along -Y and the grip along +X:
/// in the hand, along the pointing arm and down from the fist. The template keeps its
/// meshes (it runs when the walker wakes, after the scene's builder has returned).
scene::Prefab heldItem(Palette& palette) {
  // The captures are evaluated now, while the palette is at hand; the lambda itself never touches
  // the palette. The barrel spans -0.03 to -0.26 along Y and the grip starts at the same -0.03, so
  // their rear faces are flush.
  return [grip = palette.offsetBox({0.1f, 0.04f, 0.035f}, {0.04f, -0.05f, 0}),
          barrel = palette.offsetBox({0.05f, 0.23f, 0.04f}, {-0.01f, -0.145f, 0}),
          dark = colour({0.12f, 0.12f, 0.14f, 1})](World& w) -> GameObject& {
    // The parent carries no mesh, so placing it in the hand moves grip and barrel together.
    GameObject& item = w.createObject("HeldItem");
    w.createObject("Grip", &item.transform())
        .addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = grip, .material = dark});
    w.createObject("Barrel", &item.transform())
        .addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = barrel, .material = dark});
    return item;
  };
}

}  // namespace

ControllerPtr walkerController() {
  // Initialised on the first call and shared from then on, so nothing that differs between walkers
  // may be built into it.
  static const ControllerPtr controller = [] {
    namespace clips = walker_clips;
    // "AngularSpeed" is positive to the right, a turn about +Y positive to the left:
    // the clips at +kTurnAt turn right at kTurnRate.
    constexpr float kTurnAt = 180, kTurnRate = 120;
    // The same speed constant sets the clip's stride, its place in the blend and the agent's
    // speed, which keeps root motion and navigation in step.
    const clips::Gait walk{.name = "Walk", .speed = kWalkerWalkSpeed};
    // With a stance of 0.36 the left foot is down for phases 0 to 0.36 and the right for 0.5 to
    // 0.86, leaving two airborne gaps of 0.14, about 0.1 s each in a 0.7 s cycle.
    const clips::Gait run{.name = "Run", .speed = kWalkerRunSpeed, .cycle = 0.7f, .stance = 0.36f, .lift = 0.2f,
                          .hipHeight = 0.83f, .hipBob = -0.03f, .lean = 12, .armSwing = 32, .elbow = 80};
    // Takes the gait by value, so the straight walk and run stay unchanged. Forward speed is kept,
    // so the curve's radius is speed over turn rate: at 120 degrees a second about 0.57 m walking
    // and 1.43 m running.
    auto turning = [](clips::Gait g, const char* name, float rate) {
      g.name = name;
      g.turnRate = rate;
      return clips::gaitClip(g);
    };
    AnimatorControllerDesc d{.name = "Walker"};
    d.parameters = {{.name = "Speed"}, {.name = "AngularSpeed"}, {.name = "Direction"},
                    {.name = "shoot", .type = ParameterType::Trigger}};
    // Feeding the rig from the builder's own table keeps the two from drifting apart.
    for (const Bone& b : kBones) d.bones.push_back({b.bone, b.path});
    // States with a machine are addressed as "machine.name"; those of the armed layer have none
    // and go by their bare name.
    LayerDesc base{.name = "Base", .defaultState = "Locomotion.Idle"};
    base.states = {
        {.name = "Idle", .machine = "Locomotion", .clip = clips::standClip("Idle", 3)},
        // Standing, walking and running by "Speed"; curving by "AngularSpeed".
        {.name = "WalkRun",
         .machine = "Locomotion",
         .blendParameter = "Speed",
         .blendParameterY = "AngularSpeed",
         .blend = {{.clip = clips::standClip("Stand", 1), .position = {0, 0}},
                   {.clip = clips::stepTurnClip("StepLeft", kTurnRate, 1, true), .position = {0, -kTurnAt}},
                   {.clip = clips::stepTurnClip("StepRight", -kTurnRate, 1, true), .position = {0, kTurnAt}},
                   {.clip = clips::gaitClip(walk), .position = {kWalkerWalkSpeed, 0}},
                   {.clip = turning(walk, "WalkLeft", kTurnRate), .position = {kWalkerWalkSpeed, -kTurnAt}},
                   {.clip = turning(walk, "WalkRight", -kTurnRate), .position = {kWalkerWalkSpeed, kTurnAt}},
                   {.clip = clips::gaitClip(run), .position = {kWalkerRunSpeed, 0}},
                   {.clip = turning(run, "RunLeft", kTurnRate), .position = {kWalkerRunSpeed, -kTurnAt}},
                   {.clip = turning(run, "RunRight", -kTurnRate), .position = {kWalkerRunSpeed, kTurnAt}}}},
        {.name = "TurnOnSpot", .machine = "Locomotion", .blendParameter = "Direction",
         .blend = {{clips::stepTurnClip("TurnLeft", 90, 0.8f, false), -90}, {clips::stepTurnClip("TurnRight", -90, 0.8f, false), 90}}},
        {.name = "PlantNTurnLeft", .machine = "Locomotion", .clip = clips::stepTurnClip("PlantLeft", 150, 0.9f, false, 0.5f)},
        {.name = "PlantNTurnRight", .machine = "Locomotion", .clip = clips::stepTurnClip("PlantRight", -150, 0.9f, false, 0.5f)},
    };
    using C = ConditionMode;
    // Starting needs "Speed" above 0.2 and stopping needs it below 0.1, so a value of 0.15 keeps
    // the current state instead of flickering. From Idle, "Direction" 90 with "Speed" 1 meets both
    // the turn and the walk conditions; the turns are listed first. While moving, a turn must
    // exceed 130 to be planted, and anything smaller is left to the curving clips. The turn states
    // have no conditions and leave by exit time.
    base.transitions = {
        {.from = "Locomotion.Idle", .to = "Locomotion.TurnOnSpot", .conditions = {{"Direction", C::Greater, 60}, {"Speed", C::Greater, 0.1f}}, .duration = 0.15f},
        {.from = "Locomotion.Idle", .to = "Locomotion.TurnOnSpot", .conditions = {{"Direction", C::Less, -60}, {"Speed", C::Greater, 0.1f}}, .duration = 0.15f},
        {.from = "Locomotion.Idle", .to = "Locomotion.WalkRun", .conditions = {{"Speed", C::Greater, 0.2f}}, .duration = 0.25f},
        {.from = "Locomotion.TurnOnSpot", .to = "Locomotion.Idle", .duration = 0.15f, .exitTime = 0.9f},
        {.from = "Locomotion.WalkRun", .to = "Locomotion.PlantNTurnRight", .conditions = {{"Direction", C::Greater, 130}}, .duration = 0.15f},
        {.from = "Locomotion.WalkRun", .to = "Locomotion.PlantNTurnLeft", .conditions = {{"Direction", C::Less, -130}}, .duration = 0.15f},
        {.from = "Locomotion.WalkRun", .to = "Locomotion.Idle", .conditions = {{"Speed", C::Less, 0.1f}}, .duration = 0.3f},
        {.from = "Locomotion.PlantNTurnLeft", .to = "Locomotion.WalkRun", .duration = 0.2f, .exitTime = 0.9f},
        {.from = "Locomotion.PlantNTurnRight", .to = "Locomotion.WalkRun", .duration = 0.2f, .exitTime = 0.9f},
    };
    // The carried item: the right arm held up over whatever the legs do; "shoot" kicks it.
    LayerDesc armed{.name = "Armed", .defaultWeight = 0, .defaultState = "Hold"};
    // Both clips have curves for the right upper arm, forearm and hand only. The shot begins and
    // ends in the hold pose, so going between them does not make the arm jump.
    armed.states = {{.name = "Hold", .clip = clips::holdClip()}, {.name = "Shoot", .clip = clips::shootClip()}};
    // The blend in has to be short: the kick peaks at 0.15 of a 0.3 s clip, 0.045 s after it
    // starts, and a slow blend would swallow it.
    armed.transitions = {{.from = "Hold", .to = "Shoot", .conditions = {{"shoot", C::If}}, .duration = 0.04f},
                         {.from = "Shoot", .to = "Hold", .duration = 0.08f, .exitTime = 0.9f}};
    d.layers = {std::move(base), std::move(armed)};
    return AnimatorController::create(d);
  }();
  return controller;
}

GameObject& buildWalker(World& world, Palette& palette, const WalkerDesc& desc) {
  GameObject& root = world.createObject("Walker");
  // The bones are placed in local space under the root, so this one transform positions and turns
  // the whole figure.
  root.transform().setPositionAndRotation(desc.position, yawRot(desc.yaw));
  const auto body = colour(desc.colour);
  const auto skin = colour({0.85f, 0.7f, 0.58f, 1});
  for (const Bone& b : kBones) {
    std::string_view p(b.path);
    const size_t slash = p.rfind('/');
    // "Hips/Spine/Chest" is split into the parent "Hips/Spine" and the name "Chest"; "Hips" has no
    // slash and hangs from the root itself.
    scene::Transform* parent = slash == std::string_view::npos ? &root.transform() : root.transform().find(p.substr(0, slash));
    GameObject& o = world.createObject(std::string(p.substr(slash == std::string_view::npos ? 0 : slash + 1)), parent);
    o.transform().setLocalPosition(b.at);
    // Head and hands get the skin colour, the other fourteen boxes the overalls.
    const bool bare = b.bone == HumanBone::Head || b.bone == HumanBone::LeftHand || b.bone == HumanBone::RightHand;
    o.addComponent<render::MeshRenderer>(
        render::MeshRendererDesc{.mesh = palette.offsetBox(b.size, b.centre), .material = bare ? skin : body});
  }
  // Must follow the loop: a part whose bone is not found is logged and left out of the ragdoll.
  buildWalkerRagdoll(root);

  // A runner's agent asks for run speed: its "Speed" then blends the run.
  root.addComponent<nav::NavAgent>(nav::NavAgentDesc{.speed = desc.runs ? kWalkerRunSpeed : kWalkerWalkSpeed,
                                                     .acceleration = desc.runs ? 8.0f : 6.0f,
                                                     .stoppingDistance = 0.6f, .radius = 0.35f, .height = 1.7f});
  root.addComponent<Animator>(walkerController());
  auto& agent = root.addComponent<game::Agent>();
  // Set after the component is added, which is early enough because the template runs only when
  // the walker wakes.
  agent.heldItemTemplate = heldItem(palette);
  root.addComponent<game::RagdollToggle>().setEnabled(false);
  return root;
}

}  // namespace content
