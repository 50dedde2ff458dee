#pragma once
// Keeps a focus object at the point a view looks at, for a depth-of-field effect to
// focus on; looking into empty space leaves it where it was.

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class DynamicDOF : public engine::scene::Behaviour {
 public:
  engine::scene::ObjectRef viewSource;   ///< editor
  engine::scene::ObjectRef focusObject;  ///< editor

 protected:
  void update() override;
};

}  // namespace game
