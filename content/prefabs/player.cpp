#include "content/prefabs/player.h"

#include "content/level_builder.h"
#include "content/music.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "game/player/first_person_controller.h"
#include "game/player/footstep_surface.h"
#include "game/ui/sounds_control.h"

namespace content {

using namespace engine;
using engine::scene::GameObject;
using engine::scene::World;

namespace {

void tune(game::FirstPersonController& fpc, const GameSounds& sounds) {
  // Strides: a step every 0.6 s walking and 0.35 s running.
  fpc.m_IsWalking = false;
  fpc.m_RunstepLenghten = 0.7f;
  fpc.m_StepInterval = 4.2f;
  // A hop of about 0.6 m: enough for a sofa, not for the banister.
  fpc.m_JumpSpeed = 5.0f;
  fpc.m_GravityMultiplier = 2.0f;
  fpc.m_StickToGroundForce = 10.0f;
  // A gentle bob: a few centimetres, up and down twice per side-to-side sway, so each
  // footstep lands at the bottom of a dip.
  fpc.m_UseHeadBob = true;
  fpc.m_HeadBob.HorizontalBobRange = 0.035f;
  fpc.m_HeadBob.VerticalBobRange = 0.045f;
  fpc.m_HeadBob.VerticaltoHorizontalRatio = 2.0f;
  fpc.m_JumpBob.BobDuration = 0.16f;
  fpc.m_JumpBob.BobAmount = 0.07f;
  fpc.m_MouseLook.clampVerticalRotation = true;
  fpc.m_MouseLook.MinimumX = -85.0f;
  fpc.m_MouseLook.MaximumX = 85.0f;
  fpc.m_MouseLook.smooth = false;
  fpc.m_MouseLook.smoothTime = 5.0f;

  fpc.m_FootstepSounds = sounds.footsteps;
  fpc.m_JumpSound = sounds.jump;
  fpc.m_LandSound = sounds.land;
  fpc.throwSound = sounds.throwWhoosh;
  fpc.doorSound = sounds.door;
  fpc.unlockSound = sounds.unlock;
  fpc.eatSound = sounds.eat;
  fpc.caughtSound = sounds.caught;
}

}  // namespace

GameObject& buildPlayer(World& world, Vec3 feet, float yaw, Music levelMusic) {
  const GameSounds& sounds = gameSounds();

  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  player.transform().setPositionAndRotation(feet + Vec3(0, kPlayerHeight * 0.5f + 0.02f, 0),
                                            glm::angleAxis(yaw * kDegToRad, kVecUp));
  player.addComponent<physics::CharacterController>(physics::CharacterControllerDesc{
      .radius = kPlayerRadius, .height = kPlayerHeight, .stepOffset = 0.35f, .slopeLimit = 45.0f, .skinWidth = 0.02f});
  player.addComponent<audio::AudioSource>();

  // The camera is the player's first child and has the hold point as its only child:
  // a carried object becomes the camera's second child.
  GameObject& camera = world.createObject("Camera", &player.transform());
  camera.setTag("MainCamera");
  camera.transform().setLocalPosition({0, kEyeHeight, 0});
  // Everything but the minimap's markers.
  camera.addComponent<render::Camera>(render::CameraDesc{
      .fieldOfView = 65.0f, .nearClip = 0.05f, .farClip = 80.0f, .cullingMask = ~(1u << kMinimapLayer)});
  camera.addComponent<audio::AudioListener>();  // the enemy is heard from where the eyes are
  camera.addComponent<render::Light>(render::LightDesc{.type = render::LightType::Spot,
                                                        .color = {1.0f, 0.93f, 0.8f},
                                                        .intensity = 0.8f,  // a pale wall a step away stays short of white
                                                        .range = 10.0f,
                                                        .spotAngle = 55.0f,
                                                        .innerSpotAngle = 30.0f});
  GameObject& hold = world.createObject("HoldPoint", &camera.transform());
  hold.transform().setLocalPosition({0, -0.28f, -0.9f});

  GameObject& music = world.createObject("Music", &player.transform());
  music.addComponent<audio::AudioSource>(audio::AudioSourceDesc{.loop = true});
  auto& soundsControl = music.addComponent<game::SoundsControl>();
  soundsControl.musicClip = sceneMusic(levelMusic);
  soundsControl.catchClip = sceneMusic(Music::Chase);

  auto& fpc = player.addComponent<game::FirstPersonController>();
  tune(fpc, sounds);
  auto& steps = player.addComponent<game::FootstepSurface>();
  steps.woodSteps = sounds.footsteps;
  steps.tileSteps = sounds.tileFootsteps;
  steps.carpetSteps = sounds.carpetFootsteps;
  fpc.holdPoint = hold.ref();
  return player;
}

}  // namespace content
