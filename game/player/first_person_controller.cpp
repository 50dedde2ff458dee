// Start-up, the frame and physics-step order, movement, look, stamina, camera bob,
// sounds and settings of the player. Interaction is in first_person_interaction.cpp,
// the end of a level in first_person_level_end.cpp.

#include "game/player/first_person_controller.h"

#include <charconv>

#include "engine/core/check.h"

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ui/change_control_script.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"
#include "game/ui/sounds_control.h"
#include "game/ui/ui_control_script.h"

namespace game {

namespace {

using engine::scene::setShown;

using engine::Vec2;
using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::ObjectRef;
namespace physics = engine::physics;

// Vectors this short or shorter count as zero, which avoids dividing by a length of zero or close
// to it.
constexpr float kNormaliseEpsilon = 1e-5f;
/// The next footstep after a landing, in step-progress units.
constexpr float kLandStepDelay = 0.5f;
/// Share of the controller's velocity given as an impulse to a body it walks into.
constexpr float kPushFactor = 0.1f;

template <class V>
V normalisedOrZero(V v) {
  const float length = glm::length(v);
  return length > kNormaliseEpsilon ? v / length : V(0);
}

// Index 8 gives the mask 256. A negative index gives 0, which selects no layer and avoids a
// negative shift.
uint32_t singleLayerMask(const engine::scene::World& world, std::string_view name) {
  const int layer = world.layer(name);
  return layer >= 0 ? 1u << unsigned(layer) : 0u;
}

// The player's own "Camera" child wins; the tag search through the world is the fallback.
GameObject* findMainCamera(engine::scene::Transform& player) {
  if (engine::scene::Transform* t = player.find("Camera")) return &t->gameObject();
  return player.gameObject().world().findWithTag("MainCamera");
}

}  // namespace

// --- start-up ----------------------------------------------------------------------------

void FirstPersonController::start() {
  engine::scene::World& w = world();

  isChased = false;
  donutCount = 0;

  const std::string& scene = w.activeSceneName();
  int parsed = 0;
  auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), parsed);
  // The whole name has to be a number: "12" gives level 12, while "12b" or "MainMenu" leaves
  // levelNumber as it was.
  if (error == std::errc() && end == scene.data() + scene.size()) levelNumber = parsed;

  if (GameObject* canvas = w.find("Canvas")) m_Hud = canvas->getComponent<UIControlScript>();
  ENGINE_CHECK(m_Hud);
  UIControlScript* hud = m_Hud.get();
  if (hud) {
    m_StaminaSlider = hud->staminaSlider;
    m_StaminaBar = hud->staminaBar;
    m_SensitivitySlider = hud->sensitivitySlider;
    m_VolumeSlider = hud->volumeSlider;
    m_MusicSlider = hud->musicSlider;
    m_ThrowGauge = hud->throwGauge;
  }
  // Only the maximum is fixed by code; the minimum stays as the content set it. The other sliders
  // are handled the same way.
  if (m_ThrowGauge) m_ThrowGauge->setRange(m_ThrowGauge->minValue(), kThrowGaugeMax);

  m_Sounds = gameObject().getComponentInChildren<SoundsControl>();
  if (hud)
    if (GameObject* b = hud->doorButton.get()) m_DoorButton = b->getComponent<engine::ui::Button>();
  setShown(m_StaminaBar, false);
  CheckStartSettings();
  if (m_StaminaSlider) m_StaminaSlider->setRange(m_StaminaSlider->minValue(), 1.0f);
  stamina = m_MaxStamina;
  if (hud)
    if (GameObject* b = hud->lockButton.get()) m_LockButton = b->getComponent<engine::ui::Button>();

  gameOver = false;
  m_ObjectActivated = m_ObjectDeactivated = false;
  m_HasActivationItem = m_HasDeactivationItem = m_HasLoot = false;

  setShown(activationTarget, false);
  if (hud && hud->dropButton) hud->dropButton->gameObject().setActive(false);
  m_IsCarrying = false;

  m_Controller = gameObject().getComponent<physics::CharacterController>();
  m_Camera = findMainCamera(transform());
  GameObject* camera = m_Camera.get();
  ENGINE_CHECK(m_Controller && camera);
  // Read before any bob moves the camera, because ApplyCameraBob returns to this height whenever
  // the player stands still or is in the air. The head bob takes its own rest position from the
  // same untouched camera.
  if (camera) m_CameraRestPosition = camera->transform().localPosition();
  if (camera) m_HeadBob.Setup(camera->transform(), m_StepInterval);

  m_IsJumping = false;
  m_StepProgress = 0;
  m_NextStepAt = 0;
  m_EffectsSource = gameObject().getComponent<engine::audio::AudioSource>();
  if (camera) m_MouseLook.InitLook(transform(), camera->transform());
  // The order matters: this call loads the stored volumes into the sliders, and
  // UpdateSensitOptions then writes the slider values back to the store. Swapped, the sliders'
  // initial values would overwrite the player's saved volumes. CheckStartSettings has already done
  // the same for the sensitivity.
  ApplyStoredVolumes();
  UpdateSensitOptions();

  m_doorMask = singleLayerMask(w, "DoorMainLayer");
  m_lockMask = singleLayerMask(w, "LockLayer");
}

void FirstPersonController::CheckStartSettings() {
  // The ranges are set before any stored value goes into a slider, so the values meet their final
  // limits.
  if (m_SensitivitySlider) m_SensitivitySlider->setRange(m_SensitivitySlider->minValue(), kMaxSensitivity);
  if (m_VolumeSlider) m_VolumeSlider->setRange(m_VolumeSlider->minValue(), 1.0f);
  if (m_MusicSlider) m_MusicSlider->setRange(m_MusicSlider->minValue(), 1.0f);
  if (m_SensitivitySlider) m_SensitivitySlider->setValue(settings::getFloat(world(), SettingsKeys::kSensitivity));
}

// Goes from the store to the sliders and sources, the opposite direction to UpdateSensitOptions.
// The general volume drives the player's own effects source, the music volume the source of
// m_Sounds.
void FirstPersonController::ApplyStoredVolumes() {
  const float volume = settings::getFloat(world(), SettingsKeys::kVolume);
  const float music = settings::getFloat(world(), SettingsKeys::kMusicVolume);
  if (m_EffectsSource) m_EffectsSource->setVolume(volume);
  if (m_VolumeSlider) m_VolumeSlider->setValue(volume);
  if (m_MusicSlider) m_MusicSlider->setValue(music);
  if (m_Sounds && m_Sounds->audioSource) m_Sounds->audioSource->setVolume(music);
}

void FirstPersonController::UpdateSensitOptions() {
  engine::scene::World& w = world();
  if (m_SensitivitySlider) {
    const float sensitivity = m_SensitivitySlider->value();
    settings::setFloat(w, SettingsKeys::kSensitivity, sensitivity);
    m_MouseLook.XSensitivity = sensitivity;
    // Vertical look runs at 60 % of the horizontal: a slider at 20 gives 20 sideways and 12 up and
    // down.
    m_MouseLook.YSensitivity = sensitivity * 0.6f;
  }
  if (m_VolumeSlider) settings::setFloat(w, SettingsKeys::kVolume, m_VolumeSlider->value());
  if (m_MusicSlider) settings::setFloat(w, SettingsKeys::kMusicVolume, m_MusicSlider->value());
  // Read back from the store rather than from the slider, so the sources still get the saved
  // volume when a slider is missing.
  if (m_Sounds && m_Sounds->audioSource)
    m_Sounds->audioSource->setVolume(settings::getFloat(w, SettingsKeys::kMusicVolume));
  if (m_EffectsSource) m_EffectsSource->setVolume(settings::getFloat(w, SettingsKeys::kVolume));
}

// --- every frame -------------------------------------------------------------------------

void FirstPersonController::update() {
  engine::scene::World& w = world();
  const engine::input::Input* input = w.service<engine::input::Input>();
  const float dt = w.deltaTime();
  GameObject* camera = m_Camera.get();
  physics::CharacterController* controller = m_Controller.get();

  // Screen centre, halved as integers.
  const Vec2 screen = input ? input->screenSize() : Vec2(0);
  m_ScreenCentre = Vec3(float(int(screen.x) / 2), float(int(screen.y) / 2), 0.0f);

  if (m_Sounds) {
    if (isChased) m_Sounds->PlayCatchSound();
    else m_Sounds->PlayMusicSound();
  }

  // The screen-centre ray of the perspective camera is its forward axis.
  if (camera) m_AimRay = {camera->transform().position(), camera->transform().forward()};
  // The ray was taken before ApplyLook turns the camera below, so the targets belong to the view
  // left by the previous frame.
  CheckAimTargets();

  UpdateStamina(dt);

  if (camera) m_MouseLook.ApplyLook(transform(), camera->transform(), input, ChangeControlScript::controlType, dt);

  // A press is kept until a grounded physics step uses it, since frames and physics steps need not
  // coincide. A press made in the air therefore becomes a jump on landing.
  if (!m_JumpRequested) m_JumpRequested = input && input->standard().buttonDown("Jump");

  const bool grounded = controller && controller->isGrounded();
  // True only on the frame of touchdown. m_WasGrounded starts false, so the first grounded frame
  // of the scene counts as a landing too.
  if (!m_WasGrounded && grounded) {
    startSequence(m_JumpBob.DoBobCycle(&w.clock()));
    PlayLandSound();
    m_MoveDir.y = 0;
    m_IsJumping = false;
  }
  // Walking off an edge without a jump: clears the constant downward speed that fixedUpdate
  // applies on the ground, so the fall starts from 0 instead of -10.
  if (!grounded && !m_IsJumping && m_WasGrounded) m_MoveDir.y = 0;
  m_WasGrounded = grounded;

  // Comes after ApplyLook because the hold point hangs under the camera, so a carried object
  // follows this frame's view.
  FollowHoldPoint();
}

// Refill goes on while running, so the default rates give a net loss of 25 - 9 = 16 per second,
// and a full 100 lasts about 6 seconds. The slider is set first and shows the value left by the
// previous frame.
void FirstPersonController::UpdateStamina(float deltaTime) {
  if (m_StaminaSlider) m_StaminaSlider->setValue(stamina / m_MaxStamina);
  stamina += deltaTime * m_StaminaRegenRate;
  if (stamina <= 0) stamina = 0;
  if (stamina < m_MaxStamina) {
    setShown(m_StaminaBar, true);
  } else {
    stamina = m_MaxStamina;
    setShown(m_StaminaBar, false);
  }
  // After the clamps: a held run button keeps an empty bar below 0 between frames.
  if (m_IsRunning) stamina -= deltaTime * m_StaminaDrainRate;
}

// --- every physics step ------------------------------------------------------------------

void FirstPersonController::fixedUpdate() {
  engine::scene::World& w = world();
  physics::CharacterController* controller = m_Controller.get();
  // AdvanceStepCycle and ApplyCameraBob use the controller without a test of their own and rely on
  // this return.
  if (!controller) return;
  const float step = w.deltaTime();

  if (gameOver) {
    // The axes keep their last values, but zero speed cancels the sideways and forward movement.
    // Gravity below still acts, so a player caught in the air comes down.
    currentSpeed = m_WalkSpeed = 0;
  } else {
    // UpdateStamina leaves stamina below 0 while the run button is held on an empty bar, for
    // example 0 - 25 * 0.02 = -0.5, and this test then drops the player to walking speed.
    currentSpeed = m_WalkSpeed = m_IsRunning && stamina >= 0 ? kRunSpeed : kWalkSpeed;
    ReadMoveInput();
  }

  Vec3 desired = transform().forward() * m_MoveAxes.y + transform().right() * m_MoveAxes.x;

  // Follow the ground: project onto the plane under the capsule.
  if (auto* physicsWorld = w.service<physics::PhysicsWorld>()) {
    const auto hit = physicsWorld->sphereCast(transform().position(), controller->radius(), Vec3(0, -1, 0),
                                              controller->height() / 2, physics::kAllLayers,
                                              physics::QueryTriggers::Ignore);
    // Removes the part of the direction that points along the ground normal. With normal (0.6,
    // 0.8, 0), the direction (1, 0, 0) becomes (0.64, -0.48, 0), and (0.8, -0.6, 0) once
    // normalised, so walking at 4.2 moves 3.36 horizontally. Without a hit the direction stays
    // level.
    if (hit) desired -= hit->normal * glm::dot(desired, hit->normal);
  }
  // Sets the length to 1, so a slightly tilted stick moves as fast as a full one; no input stays
  // zero.
  desired = normalisedOrZero(desired);

  m_MoveDir.x = desired.x * currentSpeed;
  m_MoveDir.z = desired.z * currentSpeed;

  if (controller->isGrounded()) {
    // A steady downward speed keeps the capsule in contact with the ground on slopes and steps; a
    // jump replaces it.
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_JumpRequested) {
      m_MoveDir.y = m_JumpSpeed;
      PlayJumpSound();
      m_JumpRequested = false;
      m_IsJumping = true;
    }
  } else {
    // Only y builds up from step to step; x and z are overwritten above, so the player can steer
    // in the air.
    m_MoveDir += Vec3(0, physics::kGravity, 0) * m_GravityMultiplier * step;
  }

  m_velocityBeforeMove = controller->velocity();
  m_CollisionFlags = controller->move(m_MoveDir * step);

  // Both calls follow the move because they read the velocity it produced: a player held by a wall
  // makes slower strides.
  AdvanceStepCycle(currentSpeed);
  ApplyCameraBob(currentSpeed);
}

void FirstPersonController::ReadMoveInput() {
  const engine::input::Input* input = world().service<engine::input::Input>();
  const float x = input ? input->standard().axis("Horizontal") : 0.0f;
  // Running always goes straight ahead, whatever the stick says.
  const float y = m_IsRunning ? 1.0f : (input ? input->standard().axis("Vertical") : 0.0f);
  m_MoveAxes = Vec2(x, y);
  // Limits diagonals: (1, 1) becomes about (0.71, 0.71), while shorter inputs pass unchanged. The
  // sideways axis still counts during a run.
  if (glm::dot(m_MoveAxes, m_MoveAxes) > 1.0f) m_MoveAxes = normalisedOrZero(m_MoveAxes);
}

void FirstPersonController::AdvanceStepCycle(float speed) {
  const physics::CharacterController* controller = m_Controller.get();
  const float velocity = glm::length(controller->velocity());
  if (velocity > 0 && m_MoveAxes != Vec2(0)) m_StepProgress += (velocity + speed * strideFactor()) * world().deltaTime();
  if (!(m_StepProgress > m_NextStepAt)) return;
  // The threshold moves on before PlayFootstep tests for ground, so strides made in the air pass
  // silently instead of piling up.
  m_NextStepAt = m_StepProgress + m_StepInterval;
  PlayFootstep();
}

void FirstPersonController::ApplyCameraBob(float speed) {
  if (!m_UseHeadBob) return;
  GameObject* camera = m_Camera.get();
  if (!camera) return;
  const physics::CharacterController* controller = m_Controller.get();
  const float velocity = glm::length(controller->velocity());
  Vec3 position;
  if (velocity > 0 && controller->isGrounded()) {
    position = m_HeadBob.DoHeadBob(velocity + speed * strideFactor(), world().deltaTime());
    // The landing dip is subtracted on top of the walking bob, and in the other branch too, so it
    // also shows when the player lands and stands still.
    position.y -= m_JumpBob.Offset();
  } else {
    // x and z stay where the last bob left them; only the height returns to rest.
    position = camera->transform().localPosition();
    position.y = m_CameraRestPosition.y - m_JumpBob.Offset();
  }
  camera->transform().setLocalPosition(position);
}

void FirstPersonController::onControllerColliderHit(const engine::scene::ControllerHit& hit) {
  // Standing on a body does not push it; walking into one does.
  if (m_CollisionFlags == physics::CollisionFlags::Below) return;
  auto* body = dynamic_cast<physics::Rigidbody*>(hit.body);
  // A hit without a body or with another kind of body gives null from the cast. Kinematic bodies
  // do not respond to forces, so they are left out.
  if (!body || body->isKinematic()) return;
  // The contacts of a move arrive once it has returned; the push uses the velocity
  // the controller had while it made that move, not the one it ended with (a body in
  // the way stops the capsule, so the velocity after the move is close to zero).
  body->addForceAtPosition(m_velocityBeforeMove * kPushFactor, hit.point, physics::ForceMode::Impulse);
}

// --- sounds --------------------------------------------------------------------------------

void FirstPersonController::playOnce(const AudioClip& clip) {
  if (m_EffectsSource) m_EffectsSource->playOneShot(clip);
}

void FirstPersonController::PlayFootstep() {
  if (!m_Controller || !m_Controller->isGrounded()) return;
  engine::audio::AudioSource* source = m_EffectsSource.get();
  const int count = int(m_FootstepSounds.size());
  if (!source || count < 2) return;  // the content gives at least two clips
  // Never the clip at index 0: the one played last time.
  const int n = world().random().range(1, count);
  source->setClip(m_FootstepSounds[size_t(n)]);
  source->playOneShot(source->clip());
  // Moves the clip just played to index 0, out of the next draw. With A, B, C and n = 2 the list
  // becomes C, B, A; with two clips they simply alternate.
  std::swap(m_FootstepSounds[size_t(n)], m_FootstepSounds[0]);
}

void FirstPersonController::PlayLandSound() {
  if (engine::audio::AudioSource* source = m_EffectsSource.get()) {
    source->setClip(m_LandSound);
    source->play();
  }
  // Replaces the pending threshold, so a footstep does not sound together with the landing. At a
  // walk of 8.4 units per second the next one can follow after about 0.06 seconds. This happens
  // even without a source.
  m_NextStepAt = m_StepProgress + kLandStepDelay;
}

// Called from the physics step that carries out the jump, not from the button press, so a press
// still waiting in the air makes no sound. Footstep timing is left alone.
void FirstPersonController::PlayJumpSound() {
  if (engine::audio::AudioSource* source = m_EffectsSource.get()) {
    source->setClip(m_JumpSound);
    source->play();
  }
}

}  // namespace game
