#include "content/demo_scene.h"

#include <cmath>

#include "engine/scene/scene.h"

namespace content {
namespace {

using namespace engine;
using namespace engine::scene;

// Walks a circle around the room, one physics step at a time.
class CircleWalker : public Behaviour {
 public:
  float radius = 3.0f;
  float speed = 1.0f;  // radians per second
  void fixedUpdate() override {
    m_angle += speed * world().deltaTime();
    transform().setPosition({radius * std::cos(m_angle), 0, radius * std::sin(m_angle)});
  }

 private:
  float m_angle = 0;
};

// Reports where the walker is, once a second, and greets after a short wait.
class DemoReporter : public Behaviour {
 public:
  void start() override {
    m_walker = world().find("Walker");
    registerCall("Report", &DemoReporter::Report);
    invokeRepeating("Report", 1.0f, 1.0f);
    startSequence(Greet());
  }
  void Report() {
    GameObject* w = m_walker.get();
    if (!w) return;
    Vec3 p = w->transform().position();
    world().trace().write("demo_report", {{"x", p.x}, {"z", p.z}});
  }

 private:
  Sequence Greet() {
    co_await waitSeconds(0.5f);
    world().trace().write("demo_greeting");
  }
  ObjectRef m_walker;
};

}  // namespace

void buildDemoScene(World& world) {
  world.createObject("Walker").addComponent<CircleWalker>();
  world.createObject("Reporter").addComponent<DemoReporter>();
}

}  // namespace content
