#pragma once
// A small scene that exercises the engine's heart on its own: objects that move every
// physics step, a timed sequence and a repeating timed call. The headless demo of a
// fresh checkout runs it.

namespace engine::scene {
class World;
}

namespace content {
void buildDemoScene(engine::scene::World& world);
}
