#include "content/prefabs/walker.h"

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

Quat rotX(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecRight); }
Quat yawRot(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }

struct Bone {
  HumanBone bone;
  const char* path;
  Vec3 at;    ///< local position under its parent bone
  Vec3 size;  ///< the box drawn below (limbs) or above (torso) the joint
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

/// A swing about X through `amplitude` degrees round `bias`, a quarter-cycle late by
/// `phase` quarters, over one cycle of `seconds`.
TransformCurveDesc swing(const char* path, float seconds, float bias, float amplitude, int phase = 0) {
  TransformCurveDesc c{.path = path};
  for (int k = 0; k <= 8; ++k) {
    const float t = seconds * float(k) / 8;
    c.rotation.push_back({t, rotX(bias + amplitude * std::sin((float(k) + 2.0f * float(phase)) * kPi / 4))});
  }
  return c;
}

/// A stride: legs and arms swinging in opposition, the hips bobbing twice a cycle;
/// the root walks `speed` forward and turns `turnRate` degrees a second to the left.
ClipPtr strideClip(const char* name, float seconds, float legSwing, float speed, float turnRate) {
  AnimationClipDesc d{.name = name, .length = seconds, .loop = true};
  d.curves = {swing("Hips/LeftUpperLeg", seconds, 0, legSwing), swing("Hips/RightUpperLeg", seconds, 0, legSwing, 2),
              swing("Hips/LeftUpperLeg/LeftLowerLeg", seconds, -legSwing * 0.8f, legSwing * 0.8f, 1),
              swing("Hips/RightUpperLeg/RightLowerLeg", seconds, -legSwing * 0.8f, legSwing * 0.8f, 3),
              swing("Hips/Spine/Chest/LeftUpperArm", seconds, 0, legSwing * 0.8f, 2),
              swing("Hips/Spine/Chest/RightUpperArm", seconds, 0, legSwing * 0.8f),
              swing("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm", seconds, 20, 8, 2),
              swing("Hips/Spine/Chest/RightUpperArm/RightLowerArm", seconds, 20, 8)};
  TransformCurveDesc hips{.path = "Hips"};
  for (int k = 0; k <= 4; ++k)
    hips.position.push_back({seconds * float(k) / 4, {0, k % 2 ? 0.93f : 0.97f, 0}});
  d.curves.push_back(std::move(hips));
  d.rootPosition = {{0, Vec3(0)}, {seconds, Vec3(0, 0, -speed * seconds)}};
  d.rootRotation = {{0, Quat(1, 0, 0, 0)}, {seconds / 2, yawRot(turnRate * seconds / 2)}, {seconds, yawRot(turnRate * seconds)}};
  return AnimationClip::create(std::move(d));
}

ClipPtr idleClip() {
  AnimationClipDesc d{.name = "Idle", .length = 3, .loop = true};
  d.curves = {swing("Hips/Spine", 3, 0, 2), swing("Hips/Spine/Chest/LeftUpperArm", 3, 3, 2),
              swing("Hips/Spine/Chest/RightUpperArm", 3, 3, 2, 2),
              {.path = "Hips", .position = {{0, {0, 0.95f, 0}}, {1.5f, {0, 0.945f, 0}}, {3, {0, 0.95f, 0}}}}};
  return AnimationClip::create(std::move(d));
}

/// A turn on the spot (or, with `speed`, planted mid-stride) through `degrees` to the
/// left in `seconds`, stepping round.
ClipPtr turnClip(const char* name, float degrees, float seconds, float speed) {
  AnimationClipDesc d{.name = name, .length = seconds, .loop = false};
  d.curves = {swing("Hips/LeftUpperLeg", seconds, 0, 15), swing("Hips/RightUpperLeg", seconds, 0, 15, 2)};
  d.rootPosition = {{0, Vec3(0)}, {seconds, Vec3(0, 0, -speed * seconds)}};
  d.rootRotation = {{0, Quat(1, 0, 0, 0)}, {seconds / 2, yawRot(degrees / 2)}, {seconds, yawRot(degrees)}};
  return AnimationClip::create(std::move(d));
}

ClipPtr armClip(const char* name, std::vector<QuatKey> upper, bool loop) {
  return AnimationClip::create({.name = name,
                                .loop = loop,
                                .curves = {{.path = "Hips/Spine/Chest/RightUpperArm", .rotation = std::move(upper)},
                                           {.path = "Hips/Spine/Chest/RightUpperArm/RightLowerArm", .rotation = {{0, rotX(10)}}}}});
}

std::shared_ptr<render::Material> colour(Vec4 c) {
  return render::Material::create(render::MaterialDesc{.baseColor = c, .specular = 0.1f});
}

}  // namespace

ControllerPtr walkerController() {
  static const ControllerPtr controller = [] {
    // Heading is positive to the right, a turn about +Y positive to the left.
    const ClipPtr walkLeft = strideClip("WalkLeft", 1.0f, 25, kWalkerWalkSpeed, 90);
    const ClipPtr walk = strideClip("Walk", 1.0f, 25, kWalkerWalkSpeed, 0);
    const ClipPtr walkRight = strideClip("WalkRight", 1.0f, 25, kWalkerWalkSpeed, -90);
    const ClipPtr run = strideClip("Run", 0.7f, 45, 3.5f, 0);
    AnimatorControllerDesc d{.name = "Walker"};
    d.parameters = {{.name = "Speed"}, {.name = "AngularSpeed"}, {.name = "Direction"},
                    {.name = "shoot", .type = ParameterType::Trigger}};
    for (const Bone& b : kBones) d.bones.push_back({b.bone, b.path});
    LayerDesc base{.name = "Base", .defaultState = "Locomotion.Idle"};
    base.states = {
        {.name = "Idle", .machine = "Locomotion", .clip = idleClip()},
        // Steered by the turn rate; the nav agent's speed keeps it at a walk.
        {.name = "WalkRun", .machine = "Locomotion", .blendParameter = "AngularSpeed",
         .blend = {{walkRight, 450}, {walk, 0}, {walkLeft, -450}}},
        {.name = "TurnOnSpot", .machine = "Locomotion", .blendParameter = "Direction",
         .blend = {{turnClip("TurnLeft", 90, 0.8f, 0), -90}, {turnClip("TurnRight", -90, 0.8f, 0), 90}}},
        {.name = "PlantNTurnLeft", .machine = "Locomotion", .clip = turnClip("PlantLeft", 150, 0.9f, 0.5f)},
        {.name = "PlantNTurnRight", .machine = "Locomotion", .clip = turnClip("PlantRight", -150, 0.9f, 0.5f)},
        {.name = "Run", .machine = "Locomotion", .clip = run},
    };
    using C = ConditionMode;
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
    LayerDesc armed{.name = "Armed", .defaultWeight = 0, .defaultState = "Hold"};
    armed.states = {{.name = "Hold", .clip = armClip("Hold", {{0, rotX(75)}}, true)},
                    {.name = "Shoot", .clip = armClip("Shoot", {{0, rotX(75)}, {0.08f, rotX(95)}, {0.3f, rotX(75)}}, false)}};
    armed.transitions = {{.from = "Hold", .to = "Shoot", .conditions = {{"shoot", C::If}}, .duration = 0.05f},
                         {.from = "Shoot", .to = "Hold", .duration = 0.05f, .exitTime = 0.95f}};
    d.layers = {std::move(base), std::move(armed)};
    return AnimatorController::create(d);
  }();
  return controller;
}

GameObject& buildWalker(World& world, Palette& palette, const WalkerDesc& desc) {
  GameObject& root = world.createObject("Walker");
  root.transform().setPositionAndRotation(desc.position, yawRot(desc.yaw));
  const auto body = colour(desc.colour);
  const auto skin = colour({0.85f, 0.7f, 0.58f, 1});
  for (const Bone& b : kBones) {
    std::string_view p(b.path);
    const size_t slash = p.rfind('/');
    scene::Transform* parent = slash == std::string_view::npos ? &root.transform() : root.transform().find(p.substr(0, slash));
    GameObject& o = world.createObject(std::string(p.substr(slash == std::string_view::npos ? 0 : slash + 1)), parent);
    o.transform().setLocalPosition(b.at);
    const bool bare = b.bone == HumanBone::Head || b.bone == HumanBone::LeftHand || b.bone == HumanBone::RightHand;
    o.addComponent<render::MeshRenderer>(
        render::MeshRendererDesc{.mesh = palette.offsetBox(b.size, b.centre), .material = bare ? skin : body});
  }
  buildWalkerRagdoll(root);

  root.addComponent<nav::NavAgent>(nav::NavAgentDesc{.speed = kWalkerWalkSpeed, .acceleration = 6.0f,
                                                     .stoppingDistance = 0.6f, .radius = 0.35f, .height = 1.7f});
  root.addComponent<Animator>(walkerController());
  auto& agent = root.addComponent<game::Agent>();
  agent.heldItemTemplate = [mesh = palette.offsetBox({0.05f, 0.08f, 0.3f}, {0, -0.04f, -0.1f}),
                              dark = colour({0.12f, 0.12f, 0.14f, 1})](World& w) -> GameObject& {
    GameObject& item = w.createObject("HeldItem");
    item.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = mesh, .material = dark});
    return item;
  };
  root.addComponent<game::RagdollToggle>().setEnabled(false);
  return root;
}

}  // namespace content
