#pragma once
// Drops a walker as a loose ragdoll on R and stands it back up (animated again, from
// the pose it lies in) on the next R. The body parts are the character's object and
// its active descendants; those with a rigid body are the ragdoll's bones.

#include <vector>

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
};

}  // namespace game
