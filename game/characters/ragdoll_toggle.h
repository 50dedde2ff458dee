#pragma once
// Drops a walker as a loose ragdoll on R and stands it back up on the next R. The body
// parts are the character's object and its active descendants; those with a rigid body
// are the ragdoll's bones. Let go, each bone keeps the speed its animation gave it and
// takes its own random push. Stood up, the character stands where its pelvis lies,
// facing the way the pelvis faced, its bones back in the pose they had at set-up, and
// the animator goes on from the state it was in.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class RagdollToggle : public engine::scene::Behaviour {
 public:
  void DisableRagDoll();

  std::vector<engine::scene::ObjectRef> bodyParts;  ///< the object's own first
  bool isRagdoll = false;

 protected:
  void awake() override;
  void update() override;

 private:
  void EnableRagDoll();
  /// Puts the character on its feet where the first body part below it lies.
  void StandUpWhereItLies();

  /// The local pose of each entry of bodyParts at set-up.
  struct RestPose {
    engine::Vec3 position;
    engine::Quat rotation;
  };
  std::vector<RestPose> restPoses;
};

}  // namespace game
