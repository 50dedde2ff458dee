#pragma once
// The minimap: a camera high above the player looking straight down, drawing the
// floor the player is on into an image in the top-left corner of the screen, with the
// player as a dot in its middle. A second camera on the same image draws only the
// "Minimap" layer, over everything, so the enemy's markers show wherever they stand,
// whichever floor the enemy is on. No other camera draws that layer.
//
//   MinimapCamera    Camera (orthographic, into the image), MinimapScript
//     MarkerCamera   Camera of the "Minimap" layer only, depth cleared
//   MinimapCanvas    a canvas under the HUD's: the frame, the image, the player's dot
//
// The enemy's markers (above and below) are arrows lying flat on the "Minimap"
// layer, pointing up the map for a higher floor and down it for a lower one.

#include "engine/scene/object_ref.h"
#include "engine/ui/draw_list.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

class Palette;

struct MinimapDesc {
  float cameraHeight = 110.0f;  ///< metres above the player
  float halfView = 8.0f;        ///< metres from the middle of the map to its edges
  int pixels = 256;             ///< the image's width and height
};

struct BuiltMinimap {
  engine::scene::ObjectRef camera;        ///< "MinimapCamera"
  engine::ui::TextureHandle texture = 0;  ///< the image; 0 without a renderer
  engine::scene::ObjectRef frame;         ///< the image's place on the screen
};

/// Builds the minimap into the scene being built. The image is released with the
/// camera's object.
BuiltMinimap buildMinimap(engine::scene::World& world, const MinimapDesc& desc = {});

struct FloorMarkerObjects {
  engine::scene::ObjectRef above;  ///< "AboveMarker", built hidden
  engine::scene::ObjectRef below;  ///< "BelowMarker", built hidden
};

/// The enemy's two minimap markers, hidden until the marker step shows one.
FloorMarkerObjects buildFloorMarkers(engine::scene::World& world, Palette& palette);

}  // namespace content
