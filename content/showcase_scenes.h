#pragma once
// The showcase scenes behind "SchoolSceneMenu": characters and effects of the game
// that the levels do not use, to look at and try. Each goes back to the extras menu
// on the back key.

namespace engine::scene {
class World;
}

namespace content {

inline constexpr const char* kCourtyardScene = "Courtyard";
inline constexpr int kCourtyardWalkers = 20;

/// Twenty walkers in a courtyard, a follow camera (space: next walker), R drops the
/// watched walker as a ragdoll and stands it up again, props that spin, bob, pulse
/// and drift, a focus marker where the camera looks, and the two camera effects
/// (C colour split, V vintage, M switches the colour split's channels).
void buildCourtyardScene(engine::scene::World& world);

}  // namespace content
