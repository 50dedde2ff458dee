#pragma once
// A behaviour on a camera's object that post-processes what the camera rendered.
// Every live ImageEffect on the camera's object gets the finished image in the order
// the components were added; each must write its destination (blit).

#include "engine/scene/behaviour.h"

namespace engine::render {

class RenderTexture;

class ImageEffect : public scene::Behaviour {
 public:
  /// `source` holds the camera's image (or the previous effect's result); write the
  /// result into `destination`, usually with blit(source, destination, material).
  virtual void onRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace engine::render
