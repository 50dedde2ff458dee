#pragma once
// The player: walk, run, jump and gravity on a character controller; look; camera
// bob; footstep, jump and landing sounds; stamina; the aim ray and what it finds
// (pick-up objects, doors, locks); carrying and throwing; the trigger volumes it walks
// into (items, zones, food, hiding places); hiding; the end of a level.
//
// Every field is public: the content sets the editor values (most carry an m_ prefix
// but are set by the content all the same), other parts of the game read the state,
// and the rest is the behaviour's own working state, kept in the open for tests.

#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/player/curve_controlled_bob.h"
#include "game/player/lerp_controlled_bob.h"
#include "game/player/mouse_look.h"

namespace game {

class UIControlScript;
class SoundsControl;
class DoorOpenScript;
class LockControl;
class HideCamera;

/// A ray from `origin` along the unit vector `direction`.
struct AimRay {
  engine::Vec3 origin{0};
  engine::Vec3 direction{0, 0, -1};
};

class FirstPersonController : public engine::scene::Behaviour {
 public:
  // Speeds and reaches.
  static constexpr float kWalkSpeed = 4.2f;
  static constexpr float kRunSpeed = 7.0f;
  static constexpr float kPickReach = 2.8f;
  static constexpr float kDoorReach = 2.5f;
  static constexpr float kLockReach = 2.5f;
  static constexpr float kThrowGaugeMax = 2.3f;
  static constexpr float kThrowGaugeStep = 0.07f;
  static constexpr float kMaxSensitivity = 40.0f;

  template <class T>
  using Ref = engine::scene::ComponentRef<T>;
  using ObjectRef = engine::scene::ObjectRef;
  using AudioClip = engine::audio::AudioClip;

  bool isChased = false;  ///< written by the enemy while it chases
  engine::scene::SequenceHandle m_ThrowChargeRoutine;
  bool isChargingThrow = false;
  Ref<engine::ui::Slider> m_ThrowGauge;
  float throwPower = 1.0f;
  ObjectRef endSceneObject;  ///< editor
  bool isHidden = false;
  bool m_ObjectActivated = false;
  bool m_ObjectDeactivated = false;
  bool m_HasActivationItem = false;
  bool m_HasDeactivationItem = false;
  bool m_HasLoot = false;
  bool m_PickListenerSet = false;
  bool m_IsRunning = false;
  bool m_HasKey = false;
  bool m_LockListenerSet = false;
  bool m_DoorListenerSet = false;
  bool levelWon = false;
  bool gameOver = false;
  bool m_IsCarrying = false;
  float stamina = 100.0f;
  float m_MaxStamina = 100.0f;
  bool m_JumpRequested = false;
  float m_StepProgress = 0;
  float m_NextStepAt = 0;
  bool m_IsJumping = false;
  bool m_WasGrounded = false;
  int donutCount = 0;
  int levelNumber = 1;  ///< from the active scene's name at start
  float currentSpeed = 3.0f;
  Ref<UIControlScript> m_Hud;
  engine::Vec3 m_ScreenCentre{0};
  Ref<engine::ui::Button> m_DoorButton;
  Ref<engine::ui::Button> m_LockButton;
  Ref<DoorOpenScript> m_AimedDoor;
  Ref<LockControl> m_AimedLock;
  ObjectRef m_AimedObject;  ///< last pick-up object aimed at; while carrying, the carried one
  ObjectRef activationTarget;    ///< editor
  ObjectRef deactivationTarget;  ///< editor
  Ref<HideCamera> hidingPlace;
  AimRay m_AimRay;
  std::optional<engine::physics::RayHit> m_AimHit;
  ObjectRef holdPoint;  ///< editor: a child of the player's first child (the camera)
  Ref<engine::ui::Slider> m_StaminaSlider;
  ObjectRef m_StaminaBar;
  AudioClip throwSound;  ///< editor
  Ref<engine::ui::Slider> m_SensitivitySlider;
  AudioClip caughtSound;  ///< editor
  Ref<engine::ui::Slider> m_VolumeSlider;
  Ref<engine::ui::Slider> m_MusicSlider;
  AudioClip eatSound;  ///< editor
  Ref<SoundsControl> m_Sounds;
  AudioClip unlockSound;  ///< editor
  AudioClip doorSound;    ///< editor
  ObjectRef m_Camera;  ///< the main camera's object
  Ref<engine::audio::AudioSource> m_EffectsSource;
  engine::Vec2 m_MoveAxes{0};
  engine::Vec3 m_MoveDir{0};
  Ref<engine::physics::CharacterController> m_Controller;
  engine::physics::CollisionFlags m_CollisionFlags = engine::physics::CollisionFlags::None;
  engine::Vec3 m_CameraRestPosition{0};
  float m_StaminaRegenRate = 9.0f;
  float m_StaminaDrainRate = 25.0f;
  bool m_IsWalking = true;  ///< editor: stride factor 1 when set, m_RunstepLenghten when clear
  float m_WalkSpeed = 0;    ///< the speed chosen by the last physics step
  float m_RunstepLenghten = 0.7f;     ///< editor
  float m_JumpSpeed = 10.0f;          ///< editor
  float m_StickToGroundForce = 10.0f; ///< editor
  float m_GravityMultiplier = 2.0f;   ///< editor
  MouseLook m_MouseLook;              ///< editor (all but the sensitivities)
  bool m_UseHeadBob = true;           ///< editor
  CurveControlledBob m_HeadBob;       ///< editor
  LerpControlledBob m_JumpBob;        ///< editor
  float m_StepInterval = 5.0f;        ///< editor: footstep spacing, also the bob's base interval
  std::vector<AudioClip> m_FootstepSounds;  ///< editor: at least two
  AudioClip m_JumpSound;  ///< editor
  AudioClip m_LandSound;  ///< editor

  // --- buttons of the HUD -------------------------------------------------------
  void RunButtonDown() { m_IsRunning = true; }
  void RunButtonUp() { m_IsRunning = false; }
  void PickUp();
  void DropButtonDown();
  void DropButtonUp();
  void ControlDoor();
  void OpenLock();

  // --- settings -------------------------------------------------------------------
  /// Slider ranges, then the sensitivity slider from the stored "Sensitivity".
  void CheckStartSettings();
  /// Stores the three sliders and applies them to the look and the two sources.
  void UpdateSensitOptions();
  void ApplyStoredVolumes();

  // --- items, zones and food -------------------------------------------------------
  /// Eats one donut: stamina + 25 (the next frame clamps it to the maximum).
  void EatFood();
  /// Shows activationTarget; the level is won 10 s later.
  void ActivateObject();
  /// Hides deactivationTarget; wins on levels 2, 3 and 13, runs the end scene on 15.
  void DisActivateObject();

  // --- hiding -----------------------------------------------------------------------
  /// Into the view of hidingPlace (nothing without one); most controls go.
  void Hide();
  /// Back out of hidingPlace's view; the controls return, the hide button does not.
  void UnHide();

  // --- the end of a level ---------------------------------------------------------
  void WinGame();
  void GameOver();

  // --- single steps of the frame, callable on their own -----------------------------
  void CheckPickTarget();
  void CheckDoorTarget();
  void CheckLockTarget();
  /// The three checks above in one go, their rays cast together.
  void CheckAimTargets();
  void FollowHoldPoint();
  void Throw();

  void onControllerColliderHit(const engine::scene::ControllerHit& hit) override;
  /// Volumes are told apart by their object's name, donuts by the tag "Donut".
  void onTriggerEnter(engine::scene::GameObject& other) override;
  void onTriggerExit(engine::scene::GameObject& other) override;

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  /// What each aim check does with the hit of its ray (empty: nothing under the aim).
  void PickTargetFrom(const std::optional<engine::physics::RayHit>& hit);
  void DoorTargetFrom(const std::optional<engine::physics::RayHit>& hit);
  void LockTargetFrom(const std::optional<engine::physics::RayHit>& hit);
  void UpdateStamina(float deltaTime);
  void ReadMoveInput();
  void AdvanceStepCycle(float speed);
  void ApplyCameraBob(float speed);
  void PlayFootstep();
  void PlayLandSound();
  void PlayJumpSound();
  float strideFactor() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }
  void playOnce(const AudioClip& clip);
  /// The donut count in decimal on the eat button.
  void showDonutCount();

  engine::scene::Sequence ChargeThrow();
  engine::scene::Sequence WinWindowDelay(float seconds);
  engine::scene::Sequence GameOverSequence();
  engine::scene::Sequence ActivationSequence();
  engine::scene::Sequence EndSceneSequence();

  engine::Vec3 m_velocityBeforeMove{0};
  uint32_t m_doorMask = 0;
  uint32_t m_lockMask = 0;
};

}  // namespace game
