#pragma once
// The frame-time overlay on every scene: shown when the command line asks for it
// (--fps) or when the player switched it on in the menu's options ("ShowFrameTime").

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content {

/// What the command line asks of every scene; the app installs it as a service.
struct RunOptions {
  bool showFrameTime = false;
};

/// True when the overlay is wanted: by the run's options or by the stored switch.
bool frameTimeWanted(const engine::scene::World& world);
/// Shows or hides the scene's "FrameTime" object as frameTimeWanted says.
void showFrameTimeOverlay(engine::scene::World& world);
/// Adds the object "FrameTime" carrying the overlay, shown when it is wanted.
engine::scene::GameObject& addFrameTimeOverlay(engine::scene::World& world);

}  // namespace content
