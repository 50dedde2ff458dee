#pragma once
// A window with a GL context, a RenderSystem on it and a World that uses it. Tests
// that need real pixels derive from GlSceneTest; without any GL context they skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/scene/world.h"

namespace tiptoe::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

/// Screen and render-texture read-backs, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> data;
  Rgba at(int x, int y) const {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {data[i], data[i + 1], data[i + 2], data[i + 3]};
  }
  /// Pixels in [x0,x1) x [y0,y1) for which `pred` holds.
  template <class P>
  int count(int x0, int y0, int x1, int y1, P pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(at(x, y)) ? 1 : 0;
    return n;
  }
};

inline bool near(Rgba c, int r, int g, int b, int tolerance = 3) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class GlSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    // The test main sets SDL_VIDEODRIVER=offscreen; a run through a real X server
    // (under Xvfb) asks for another driver with TIPTOE_VIDEO_DRIVER.
    const char* wanted = std::getenv("TIPTOE_VIDEO_DRIVER");
    if (wanted && *wanted) setenv("SDL_VIDEODRIVER", wanted, 1);
    engine::platform::WindowResult opened =
        engine::platform::Window::open({.title = "render test", .width = windowSize().x, .height = windowSize().y,
                                        .vsync = false});
    if (!opened && wanted && *wanted) FAIL() << "no window on the " << wanted << " driver: " << opened.error;
    if (!opened) GTEST_SKIP() << "no GL context: " << opened.error;
    window = std::move(opened.window);
    if (wanted && *wanted) {
      ASSERT_EQ(window->videoDriver(), wanted);
    }
    auto backend = window->api() == engine::platform::GraphicsApi::OpenGLES3 ? engine::render::RenderBackend::OpenGLES3
                                                                             : engine::render::RenderBackend::OpenGL33Core;
    render = std::make_unique<engine::render::RenderSystem>(engine::render::RenderDesc{.backend = backend});
    ASSERT_FALSE(render->isNull());
    render->setScreenSize(window->drawableSize());
    render->environment().fog = false;
    render->environment().ambient = engine::Vec3(0.1f);
    world = std::make_unique<engine::scene::World>();
    world->setService(render.get());
    world->addSystem(render.get());
  }

  virtual glm::ivec2 windowSize() const { return {kWidth, kHeight}; }

  void TearDown() override {
    world.reset();  // components leave the renderer first
    render.reset();
    window.reset();
  }

  /// Builds the scene, then runs one frame.
  void build(const std::function<void(engine::scene::World&)>& scene) {
    world->addScene("Test", scene);
    world->loadSceneNow("Test");
    frame();
  }
  void frame() { world->frame(0.02f); }

  Pixels screen() const {
    Pixels p;
    glm::ivec2 s = window->drawableSize();
    p.width = s.x;
    p.height = s.y;
    render->readPixels(0, 0, s.x, s.y, p.data);
    return p;
  }
  static Pixels target(const engine::render::RenderTexture& rt) {
    Pixels p;
    p.width = rt.width();
    p.height = rt.height();
    rt.readPixels(p.data);
    return p;
  }

  // Scene helpers.
  engine::scene::GameObject& camera(engine::Vec3 position, const engine::render::CameraDesc& desc = {}) {
    auto& o = world->createObject("Camera");
    o.transform().setPosition(position);
    o.addComponent<engine::render::Camera>(desc);
    return o;
  }
  engine::scene::GameObject& box(engine::Vec3 position, std::shared_ptr<engine::render::Material> material,
                                 engine::Vec3 size = engine::Vec3(1), bool isStatic = false) {
    auto& o = world->createObject("Box");
    o.transform().setPosition(position);
    o.addComponent<engine::render::MeshRenderer>(engine::render::MeshRendererDesc{
        .mesh = engine::render::Mesh::create(engine::render::makeBox(size)), .material = std::move(material),
        .isStatic = isStatic});
    return o;
  }
  static std::shared_ptr<engine::render::Material> flat(engine::Vec4 color) {
    return engine::render::Material::create({.baseColor = color, .unlit = true});
  }

  std::unique_ptr<engine::platform::Window> window;
  std::unique_ptr<engine::render::RenderSystem> render;
  std::unique_ptr<engine::scene::World> world;
};

/// The camera's clear colour in bytes, for "is this background?".
inline constexpr Rgba kBackground{5, 5, 10, 255};
inline bool isBackground(Rgba c) { return near(c, kBackground.r, kBackground.g, kBackground.b, 2); }

}  // namespace tiptoe::test
