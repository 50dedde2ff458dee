#pragma once
// The enemy: a child-like figure that walks the house on the navigation mesh. It
// roams between its points with a pause at each, looks for the player every frame by
// view angle and two rays, chases a seen player for 13.5 s at a run, catches a player
// who is not hidden within 3.05 m (which ends the level), is stunned for a few seconds
// by a thrown object that hits it fast enough, and makes its sound while it moves. Its
// floor markers show on the minimap when it is on another floor than the player.
//
// One class, one file per concern: set-up and the frame (baby_control.cpp), sight,
// chase and catch (baby_control_sight.cpp), roaming and the voice
// (baby_control_roam.cpp), the stun (baby_control_stun.cpp), the floor markers
// (baby_control_floor.cpp).
//
// Every field is public: the content sets the editor values, and the rest is the
// behaviour's working state, kept in the open for tests.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/sequence.h"

namespace game {

class FirstPersonController;

class BabyControl : public engine::scene::Behaviour {
 public:
  /// The player is seen only at a view angle below this, in degrees.
  static constexpr float kViewAngle = 161.0f;
  /// Seconds a chase lasts from the sighting, whatever happens meanwhile.
  static constexpr float kChaseSeconds = 13.5f;
  static constexpr float kCatchDistance = 3.05f;
  /// The navigation stopping distance once the player is within reach.
  static constexpr float kCatchStoppingDistance = 3.2f;
  static constexpr float kRoamSpeed = 2.0f;
  static constexpr float kChaseSpeed = 5.0f;
  /// Faster than this (metres per second) the enemy is moving and makes its sound.
  static constexpr double kMoveSoundSpeed = 0.21;
  /// Closer than this to a roam point, the enemy has arrived.
  static constexpr float kRoamArrival = 0.51f;
  static constexpr float kPauseMinSeconds = 1.1f;
  static constexpr float kPauseMaxSeconds = 5.2f;
  /// A "Pick" object entering faster than this stuns the enemy.
  static constexpr float kStunSpeed = 2.8f;
  static constexpr float kDizzyMinSeconds = 2.8f;
  static constexpr float kDizzyMaxSeconds = 7.2f;
  /// The sight rays start this far above the enemy's feet.
  static constexpr float kEyeHeight = 1.0f;

  template <class T>
  using Ref = engine::scene::ComponentRef<T>;
  using ObjectRef = engine::scene::ObjectRef;

  int floorIndex = 1;       ///< editor: the floor the enemy is on; floor volumes overwrite it
  ObjectRef markerAnchor;   ///< editor: where the floor markers stand
  ObjectRef aboveMarker;    ///< editor: shown while the enemy is above the player
  ObjectRef belowMarker;    ///< editor: shown while the enemy is below the player
  ObjectRef catchObject;    ///< editor: shown when the enemy catches the player
  std::vector<ObjectRef> roamPoints;  ///< editor: roaming destinations; only their positions count
  int roamIndex = 0;
  bool isFollowing = false;  ///< steering to the player; roaming is suspended
  bool isWaiting = false;    ///< pausing at a roam point
  bool isDizzy = false;      ///< stunned
  bool isChasing = false;    ///< ChaseSequence is running
  float sightRange = 30.0f;  ///< editor: length of both sight rays, metres
  float catchDistance = kCatchDistance;  ///< set to 3.05 at set-up, whatever the editor said
  Ref<engine::audio::AudioSource> moveSoundSource;
  uint32_t firstRayIgnoreMask = 0;   ///< editor: layers the first sight ray ignores
  uint32_t secondRayIgnoreMask = 0;  ///< editor: layers the second sight ray ignores
  Ref<engine::nav::NavAgent> navAgent;
  ObjectRef playerTransform;  ///< the player's object, whose position the enemy reads
  Ref<engine::anim::Animator> animator;
  Ref<FirstPersonController> player;
  engine::audio::AudioClip moveClip;  ///< editor: played over and over while moving

  /// The view angle in degrees between `toPlayer` and `forward`: 0 when either is
  /// (nearly) zero, otherwise the angle between them, 0 to 180.
  static float ViewAngle(engine::Vec3 toPlayer, engine::Vec3 forward);

  // --- the steps of a frame, in order, callable on their own for tests ------------------
  /// Starts the moving sound again whenever it ended while the enemy moves.
  void MoveSoundStep();
  /// Walks to the roam point at roamIndex; on arrival starts a pause.
  void RoamingStep();
  /// Looks for the player; starts a chase, follows, and catches.
  void SightAndChaseStep();
  /// After every frame step: shows the marker for the player's floor against the enemy's.
  void FloorMarkerStep();

  /// The stun test: a "Pick" object that is not carried, entering fast.
  void onTriggerEnter(engine::scene::GameObject& other) override;

 protected:
  /// Set-up, when the enemy is created.
  void awake() override;
  void update() override;
  void lateUpdate() override;

 private:
  engine::scene::Sequence ChaseSequence();
  engine::scene::Sequence DizzySequence();
  engine::scene::Sequence RoamPauseSequence();
  /// The player's floor, from the minimap camera that holds it for the whole game.
  static int playerFloor();
  void setWalkSpeed(float value);
  float agentSpeed() const;
};

}  // namespace game
