// What the renderer draws, read back from a real (offscreen) GL context.

#include <gtest/gtest.h>

#include "engine/render/texture_level.h"
#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::isBackground;
using tiptoe::test::near;
using tiptoe::test::Pixels;
using tiptoe::test::Rgba;

namespace {

class SceneRender : public GlSceneTest {};

TEST_F(SceneRender, LitBoxInTheCentreHasTheLitColour) {
  build([&](scene::World& w) {
    camera({0, 0, 5});
    box({0, 0, 0}, Material::create({.baseColor = {0.8f, 0.2f, 0.4f, 1}, .specular = 0}));
    // Shines down -Z, straight onto the box's +Z face.
    w.createObject("Moon").addComponent<Light>(LightDesc{.type = LightType::Directional, .intensity = 0.5f});
  });
  Pixels p = screen();
  // ambient 0.1 + 0.5 * (N.L = 1) = 0.6 of the base colour
  Rgba c = p.at(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(near(c, 122, 31, 61)) << c.r << "," << c.g << "," << c.b;
  EXPECT_TRUE(isBackground(p.at(5, 5)));
}

TEST_F(SceneRender, PointAndSpotLightsFallOffWithDistanceAndCone) {
  scene::GameObject* spot = nullptr;
  build([&](scene::World& w) {
    camera({0, 0, 6});
    box({0, 0, 0}, Material::create({.baseColor = Vec4(1), .specular = 0}), {6, 4, 0.1f});
    auto& lamp = w.createObject("Lamp");
    lamp.transform().setPosition({-2, 0, 1});
    lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {1, 0, 0}, .intensity = 1, .range = 2});
    spot = &w.createObject("Torch");
    spot->transform().setPosition({2, 0, 3});
    spot->addComponent<Light>(LightDesc{.type = LightType::Spot, .color = {0, 0, 1}, .range = 20, .spotAngle = 20,
                                        .innerSpotAngle = 10});
  });
  Pixels p = screen();
  auto toPixel = [&](Vec3 world) {
    Camera* cam = this->world->find("Camera")->getComponent<Camera>();
    Vec4 clip = cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix() * Vec4(world, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    return glm::ivec2(int((ndc.x * 0.5f + 0.5f) * kWidth), int((0.5f - ndc.y * 0.5f) * kHeight));
  };
  glm::ivec2 underLamp = toPixel({-2, 0, 0.05f}), underSpot = toPixel({2, 0, 0.05f}), between = toPixel({0, 0, 0.05f});
  Rgba lamp = p.at(underLamp.x, underLamp.y), torch = p.at(underSpot.x, underSpot.y), mid = p.at(between.x, between.y);
  EXPECT_GT(lamp.r, 60) << "red lamp lights the wall below it";
  EXPECT_LT(lamp.b, 40);
  EXPECT_GT(torch.b, 150) << "the torch's cone hits the wall";
  EXPECT_LT(torch.r, 40);
  EXPECT_TRUE(near(mid, 26, 26, 26, 4)) << "only ambient between them: " << mid.r << "," << mid.g << "," << mid.b;
}

// More lamps than one draw can sum, each by its own crate: every crate is lit by its
// lamp, and crates of one mesh and material still draw in a few calls.
TEST_F(SceneRender, EveryCrateIsLitByItsOwnLampAndAlikeCratesShareCalls) {
  constexpr int kCrates = 8;
  build([&](scene::World& w) {
    camera({0, 0, 25});
    auto crate = Mesh::create(makeBox(Vec3(1)));
    auto white = Material::create({.baseColor = Vec4(1), .specular = 0});
    for (int i = 0; i < kCrates; ++i) {
      const float x = 3.0f * float(i) - 10.5f;
      auto& o = w.createObject("Crate");
      o.transform().setPosition({x, 0, 0});
      o.addComponent<MeshRenderer>(MeshRendererDesc{.mesh = crate, .material = white});
      // Reaches its own crate only.
      auto& lamp = w.createObject("Lamp");
      lamp.transform().setPosition({x, 0, 2.8f});
      lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {1, 0, 0}, .intensity = 4, .range = 3.2f});
    }
  });
  Pixels p = screen();
  Camera* cam = world->find("Camera")->getComponent<Camera>();
  const Mat4 viewProj = cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix();
  for (int i = 0; i < kCrates; ++i) {
    Vec4 clip = viewProj * Vec4(3.0f * float(i) - 10.5f, 0, 0.5f, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    Rgba c = p.at(int((ndc.x * 0.5f + 0.5f) * kWidth), int((0.5f - ndc.y * 0.5f) * kHeight));
    EXPECT_GT(c.r, 60) << "crate " << i << " is lit red by its lamp";
    EXPECT_LT(c.g, 40) << "crate " << i;
  }
  EXPECT_LE(render->stats().drawCalls, 2);
}

TEST_F(SceneRender, FogFadesFarObjectsToTheFogColour) {
  build([&](scene::World&) {
    camera({0, 0, 0});
    box({-1, 0, -3}, flat({1, 1, 1, 1}), Vec3(1));
    box({0, 0, -60}, flat({1, 1, 1, 1}), Vec3(60));
  });
  render->environment().fog = true;
  render->environment().fogColor = {0, 0.5f, 0};
  render->environment().fogStart = 5;
  render->environment().fogEnd = 30;
  frame();
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(kWidth / 2 - 60, kHeight / 2), 255, 255, 255)) << "near box is clear of fog";
  Rgba far = p.at(kWidth - 20, kHeight / 2);
  EXPECT_TRUE(near(far, 0, 128, 0)) << "far box is all fog: " << far.r << "," << far.g << "," << far.b;
}

// A hidden object leaves no pixels: plain renderers and merged static ones alike.
class HiddenObjects : public GlSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HiddenObjects, LeaveNoPixelsAndComeBackWhenShown) {
  const bool isStatic = GetParam();
  scene::GameObject* hidden = nullptr;
  // All inside one 8 m cell of the floor plan, so the static ones share a batch.
  const Vec3 o{4, 0, 4};
  build([&](scene::World&) {
    camera(o + Vec3(0, 0, 6));
    auto red = flat({1, 0, 0, 1});
    box(o + Vec3(-2, 0, 0), red, Vec3(1), isStatic);
    hidden = &box(o + Vec3(2, 0, 0), red, Vec3(1), isStatic);
    box(o + Vec3(0, 2, 0), red, Vec3(1), isStatic);
  });
  auto redPixels = [](const Pixels& p, int x0, int x1) {
    return p.count(x0, 0, x1, p.height, [](Rgba c) { return near(c, 255, 0, 0); });
  };
  Pixels before = screen();
  ASSERT_GT(redPixels(before, kWidth / 2 + 20, kWidth), 200);
  if (isStatic) {
    ASSERT_TRUE(hidden->getComponent<MeshRenderer>()->isBatched());
    EXPECT_LE(render->stats().drawCalls, 1) << "three static boxes of one material draw as one call";
  }
  hidden->setActive(false);
  frame();
  Pixels after = screen();
  EXPECT_EQ(redPixels(after, kWidth / 2 + 20, kWidth), 0);
  EXPECT_GT(redPixels(after, 0, kWidth / 2 - 20), 200) << "the others still draw";
  hidden->setActive(true);
  frame();
  EXPECT_GT(redPixels(screen(), kWidth / 2 + 20, kWidth), 200);
  hidden->getComponent<MeshRenderer>()->setEnabled(false);
  frame();
  EXPECT_EQ(redPixels(screen(), kWidth / 2 + 20, kWidth), 0) << "a disabled renderer draws nothing either";
}

INSTANTIATE_TEST_SUITE_P(Renderers, HiddenObjects, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Static" : "Dynamic"; });

// A static wall bigger than the pieces the batches cut large parts into: its pieces
// meet without a single background pixel between them, a lamp by one end lights that
// end only, and hiding the wall takes all of its pieces away.
TEST_F(SceneRender, BigStaticWallDrawsWholeInPiecesAndHidesWhole) {
  scene::GameObject* wall = nullptr;
  build([&](scene::World& w) {
    camera({0, 0, 7});
    wall = &box({0.2f, 0.1f, 0}, Material::create({.baseColor = Vec4(1), .specular = 0}), {9.3f, 5.7f, 0.2f}, true);
    auto& lamp = w.createObject("Lamp");
    lamp.transform().setPosition({-3.5f, 0, 1});
    lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {1, 0, 0}, .intensity = 1, .range = 2.5f});
  });
  ASSERT_TRUE(wall->getComponent<MeshRenderer>()->isBatched());
  Pixels p = screen();
  // The wall fills the middle of the view: x -4.45..4.85, y -2.75..2.95 at 7 m.
  const int gaps = p.count(kWidth / 8, kHeight / 6, kWidth * 7 / 8, kHeight * 5 / 6, isBackground);
  EXPECT_EQ(gaps, 0) << "no cracks between the pieces";
  Camera* cam = world->find("Camera")->getComponent<Camera>();
  const Mat4 viewProj = cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix();
  auto at = [&](Vec3 w) {
    Vec4 clip = viewProj * Vec4(w, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    return p.at(int((ndc.x * 0.5f + 0.5f) * kWidth), int((0.5f - ndc.y * 0.5f) * kHeight));
  };
  const Rgba lit = at({-3.5f, 0, 0.1f}), unlit = at({3.5f, 0, 0.1f});
  EXPECT_GT(int(lit.r) - int(lit.g), 60) << "the lamp's end is red";
  EXPECT_LT(std::abs(int(unlit.r) - int(unlit.g)), 4) << "the far end only has the ambient light";
  wall->setActive(false);
  frame();
  Pixels hidden = screen();
  EXPECT_EQ(hidden.count(0, 0, kWidth, kHeight, [](Rgba c) { return !isBackground(c); }), 0);
  wall->setActive(true);
  frame();
  EXPECT_EQ(screen().count(kWidth / 8, kHeight / 6, kWidth * 7 / 8, kHeight * 5 / 6, isBackground), 0);
}

// A texture far away shows what its texels average to, not a scatter of single texels;
// one close enough to be enlarged is smooth between its texels. Both with a black and
// white checker, unlit, on moving and on static walls.
TEST_F(SceneRender, FarTextureShowsItsAverageAndNearOneIsSmooth) {
  auto checker = [](int cells, float tiling) {
    return Material::create({.texture = Texture::create(makeChecker(64, cells, {0, 0, 0, 1}, {1, 1, 1, 1})),
                             .tiling = tiling, .unlit = true});
  };
  auto show = [&](const std::string& name, const std::function<void(scene::World&)>& scene) {
    world->addScene(name, scene);
    world->loadSceneNow(name);
    frame();
    return screen();
  };
  auto midGrey = [](Rgba c) { return c.r >= 100 && c.r <= 155; };
  auto between = [](Rgba c) { return c.r >= 40 && c.r <= 215; };
  for (bool isStatic : {false, true}) {
    SCOPED_TRACE(isStatic ? "static" : "moving");
    const std::string kind = isStatic ? "Static" : "Moving";
    // One-texel squares, 512 texels across an 8 m wall, 13 m away: four texels a pixel.
    Pixels far = show("Far" + kind, [&](scene::World&) {
      camera({0, 0, 13});
      box({0, 0, 0}, checker(64, 8), {8, 8, 0.1f}, isStatic);
    });
    EXPECT_EQ(far.count(kWidth / 2 - 20, kHeight / 2 - 20, kWidth / 2 + 20, kHeight / 2 + 20, midGrey), 40 * 40);
    // Squares of 16 texels, 16 texels a metre, 1.5 m away: a texel spans eight pixels.
    Pixels near = show("Near" + kind, [&](scene::World&) {
      camera({0, 0, 1.5f});
      box({0, 0, 0}, checker(4, 1), {4, 4, 0.1f}, isStatic);
    });
    EXPECT_GT(near.count(0, 0, kWidth, kHeight, between), 200) << "blended along the squares' edges";
    EXPECT_GT(near.count(0, 0, kWidth, kHeight, [](Rgba c) { return c.r < 10; }), 5000) << "and solid inside";
  }
}

// One-texel squares of black and white, 64 texels a metre, on a cube 4.35 m away
// (its face 3.85 m): about 1.2 texels a pixel, drawn from the full image alone (its
// level pinned a hair above 0, with the other fixed levels). Each pixel is one texel,
// black or white; the next level's texels would all be grey.
TEST_F(SceneRender, AtTheFullImageAloneATextureShowsItsOwnTexels) {
  ASSERT_EQ(detail::textureLevel(64.0f, 4.35f - 0.87f, 4.35f, 208.0f, 7), 0) << "the case the scene is meant to be";
  build([&](scene::World&) {
    camera({0, 0, 4.35f});
    box({0, 0, 0},
        Material::create(
            {.texture = Texture::create(makeChecker(64, 64, {0, 0, 0, 1}, {1, 1, 1, 1})), .unlit = true}),
        Vec3(1));
  });
  Pixels p = screen();
  const int x0 = kWidth / 2 - 15, y0 = kHeight / 2 - 15, x1 = kWidth / 2 + 15, y1 = kHeight / 2 + 15;
  const int black = p.count(x0, y0, x1, y1, [](Rgba c) { return c.r < 20; });
  const int white = p.count(x0, y0, x1, y1, [](Rgba c) { return c.r > 235; });
  EXPECT_EQ(black + white, 30 * 30) << "no blended or coarser texels; the centre is "
                                    << p.at(kWidth / 2, kHeight / 2).r;
  EXPECT_GT(black, 300);
  EXPECT_GT(white, 300);
}

// A static object whose mesh has no triangles shares a batch with a box and draws
// nothing of it: hiding the box leaves the screen empty.
TEST_F(SceneRender, EmptyStaticMeshDrawsNothingOfItsBatch) {
  scene::GameObject* crate = nullptr;
  build([&](scene::World& w) {
    camera({0, 0, 6});
    auto material = flat({1, 1, 1, 1});
    auto& empty = w.createObject("Empty");  // first, so its place in the batch is at 0
    empty.addComponent<MeshRenderer>(
        MeshRendererDesc{.mesh = Mesh::create(MeshData{}), .material = material, .isStatic = true});
    crate = &box({0, 0, 0}, material, Vec3(1), true);
  });
  ASSERT_TRUE(crate->getComponent<MeshRenderer>()->isBatched());
  ASSERT_GT(screen().count(0, 0, kWidth, kHeight, [](Rgba c) { return !isBackground(c); }), 100);
  crate->setActive(false);
  frame();
  EXPECT_EQ(screen().count(0, 0, kWidth, kHeight, [](Rgba c) { return !isBackground(c); }), 0);
}

TEST_F(SceneRender, DestroyedStaticObjectLeavesItsBatchAndNoPixels) {
  scene::GameObject* doomed = nullptr;
  build([&](scene::World&) {
    camera({0, 0, 6});
    auto green = flat({0, 1, 0, 1});
    box({-2, 0, 0}, green, Vec3(1), true);
    doomed = &box({2, 0, 0}, green, Vec3(1), true);
  });
  world->destroy(*doomed);
  frame();
  frame();
  Pixels p = screen();
  EXPECT_EQ(p.count(kWidth / 2 + 20, 0, kWidth, kHeight, [](Rgba c) { return near(c, 0, 255, 0); }), 0);
  EXPECT_GT(p.count(0, 0, kWidth / 2 - 20, kHeight, [](Rgba c) { return near(c, 0, 255, 0); }), 200);
}

TEST_F(SceneRender, TransparentPaneBlendsOverWhatIsBehind) {
  build([&](scene::World&) {
    camera({0, 0, 5});
    box({0, 0, -1}, flat({1, 0, 0, 1}), {4, 4, 0.1f});
    // The pane is listed first but must draw after the opaque wall.
    auto glass = Material::create({.baseColor = {0, 0, 1, 0.25f}, .transparent = true, .unlit = true});
    box({0, 0, 1}, glass, {1, 1, 0.05f});
  });
  Pixels p = screen();
  Rgba c = p.at(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(near(c, 191, 0, 64)) << c.r << "," << c.g << "," << c.b;
  EXPECT_TRUE(near(p.at(kWidth / 2 + 60, kHeight / 2), 255, 0, 0)) << "wall beside the pane is untouched";
}

TEST_F(SceneRender, CamerasDrawByDepthIntoTheirViewports) {
  build([&](scene::World& w) {
    box({0, 0, 0}, flat({1, 1, 0, 1}));
    // The full-screen camera has the higher depth but is added first: it must still
    // draw first and the corner camera on top of it.
    auto& corner = camera({0, 0, 5}, {.depth = 1, .viewport = {0.75f, 0.75f, 0.25f, 0.25f},
                                      .clearColor = {0, 0, 1, 1}});
    (void)corner;
    auto& main = w.createObject("Main");
    main.transform().setPosition({0, 0, 50});
    main.addComponent<Camera>(CameraDesc{.depth = 0, .clearColor = {0, 1, 0, 1}});
  });
  Pixels p = screen();
  EXPECT_TRUE(near(p.at(kWidth - 3, 3), 0, 0, 255)) << "corner camera's clear, top right";
  EXPECT_TRUE(near(p.at(3, kHeight - 3), 0, 255, 0)) << "main camera elsewhere";
  EXPECT_TRUE(near(p.at(kWidth * 7 / 8, kHeight / 8), 255, 255, 0)) << "box in the corner view";
}

// A screen camera drawn after another that clears the whole screen hides it: the one
// below draws nothing (the hiding place's view over the player's own). One that leaves
// part of the screen, or keeps the colour below, does not.
TEST_F(SceneRender, ACameraThatCoversTheScreenHidesTheOnesBelow) {
  struct Case {
    const char* name;
    CameraDesc over;
    int cameras;
    Rgba centre;
  };
  const Case cases[] = {
      {"CoversAll", {.depth = 1, .clearColor = {0, 0, 1, 1}}, 1, {0, 0, 255}},
      {"Corner", {.depth = 1, .viewport = {0.75f, 0.75f, 0.25f, 0.25f}, .clearColor = {0, 0, 1, 1}}, 2, {0, 255, 0}},
      {"DepthOnly", {.depth = 1, .clearFlags = ClearFlags::DepthOnly}, 2, {0, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    build([&](scene::World&) {
      camera({0, 0, 50}, {.depth = 0, .clearColor = {0, 1, 0, 1}});
      camera({0, 0, 50}, c.over);
    });
    EXPECT_EQ(render->stats().cameras, c.cameras);
    const Rgba centre = screen().at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(centre, c.centre.r, c.centre.g, c.centre.b)) << centre.r << "," << centre.g << "," << centre.b;
  }
}

TEST_F(SceneRender, CullingMaskLeavesOutOtherLayers) {
  build([&](scene::World& w) {
    w.setLayerName(8, "MinimapOnly");
    camera({0, 0, 5}, {.cullingMask = ~(1u << 8)});
    box({0, 0, 0}, flat({1, 0, 1, 1})).setLayer(8);
  });
  Pixels p = screen();
  EXPECT_TRUE(isBackground(p.at(kWidth / 2, kHeight / 2)));
}

}  // namespace

// A checker drawn in the shader looks like the checker texture it stands for, far off
// (a texel about a pixel) and close up (a texel many pixels): the same colours in the
// same cells, differing only along the cell edges, where the texture's filtering blurs.
TEST_F(SceneRender, ACheckerDrawnInTheShaderMatchesItsTexture) {
  const Vec4 a{0.9f, 0.2f, 0.2f, 1}, b{0.2f, 0.3f, 0.9f, 1};
  auto texture = Texture::create(makeChecker(64, 8, a, b));
  struct Case {
    const char* name;
    float distance;
  };
  for (const Case& c : {Case{"Far", 5.0f}, Case{"Close", 0.8f}}) {
    Pixels drawn[2];
    for (int checker = 0; checker < 2; ++checker) {
      world = std::make_unique<scene::World>();
      world->setService(render.get());
      world->addSystem(render.get());
      MaterialDesc look{.texture = texture, .uvMode = UvMode::World, .tiling = 0.5f, .unlit = true};
      if (checker) look.checkerCells = 8, look.checkerA = Vec3(a), look.checkerB = Vec3(b);
      build([&](scene::World&) {
        camera({0.3f, 0.2f, c.distance});
        box({0, 0, -0.05f}, Material::create(look), {8, 6, 0.1f});
      });
      drawn[checker] = screen();
    }
    const Pixels& sampled = drawn[0];
    const Pixels& computed = drawn[1];
    // Where the texture shows one colour clearly (off the blurred edges), the computed
    // checker has that colour too.
    int clear = 0, agree = 0, first = 0, second = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgba s = sampled.at(x, y), p = computed.at(x, y);
        if (near(s, 230, 51, 51, 6) || near(s, 51, 77, 230, 6)) {
          ++clear;
          agree += near(p, s.r, s.g, s.b, 6);
        }
        first += near(p, 230, 51, 51, 6);
        second += near(p, 51, 77, 230, 6);
      }
    const int pixels = kWidth * kHeight;
    EXPECT_GE(clear, pixels / 2) << c.name;
    EXPECT_GE(agree, clear * 99 / 100) << c.name;
    // Both colours show, in about equal parts: a checker, not a flat colour.
    EXPECT_GE(first, pixels / 4) << c.name;
    EXPECT_GE(second, pixels / 4) << c.name;
  }
}

// A texture whose pixels a function draws lets them go once the GL has its copy, and
// draws them again when they are asked for; one built from an image keeps its image.
TEST_F(SceneRender, ADrawnTextureLetsGoOfItsPixelsOnceUploaded) {
  Image (*make)() = [] { return makeChecker(64, 8, {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}); };
  auto deferred = Texture::createDeferred(64, 64, make);
  auto given = Texture::create(make());
  build([&](scene::World&) {
    camera({0, 0, 2});
    box({-1, 0, 0}, Material::create({.texture = deferred, .unlit = true}), {1.8f, 2, 0.1f});
    box({1, 0, 0}, Material::create({.texture = given, .unlit = true}), {1.8f, 2, 0.1f});
  });
  const Pixels first = screen();
  EXPECT_FALSE(deferred->hasPixels()) << "uploaded, the CPU pixels went";
  EXPECT_TRUE(given->hasPixels());
  frame();
  const Pixels second = screen();
  EXPECT_EQ(second.data, first.data) << "drawn from the GL copy alike";
  // The left half shows the checker's two colours, as the right half does.
  auto red = [](Rgba c) { return near(c, 230, 51, 51, 6); };
  auto blue = [](Rgba c) { return near(c, 51, 77, 230, 6); };
  EXPECT_GT(first.count(0, 0, kWidth / 2, kHeight, red), 500);
  EXPECT_GT(first.count(0, 0, kWidth / 2, kHeight, blue), 500);
  EXPECT_EQ(first.count(0, 0, kWidth / 2, kHeight, red), first.count(kWidth / 2, 0, kWidth, kHeight, red));
  EXPECT_EQ(deferred->image().rgba, make().rgba) << "asked for again, drawn again";
}

// A camera drawing into a texture at an interval keeps its last picture in the frames
// between, and two cameras of the same interval draw in the same frames.
TEST_F(SceneRender, ACameraWithAnIntervalDrawsOncePerInterval) {
  const ui::TextureHandle map = render->createRenderTexture({.width = 16, .height = 16});
  Camera* cameras[2] = {};
  build([&](scene::World&) {
    cameras[0] = camera({0, 0, 5}, {.depth = -2, .clearColor = {1, 0, 0, 1}, .target = map, .renderInterval = 0.1f})
                      .getComponent<Camera>();
    // Draws over the first one's picture, clearing only depth: a box in the middle.
    cameras[1] = camera({0, 0, 5}, {.depth = -1, .clearFlags = ClearFlags::DepthOnly, .target = map,
                                     .renderInterval = 0.1f})
                      .getComponent<Camera>();
    box({0, 0, 0}, flat({0, 1, 0, 1}));
  });
  auto centreAndCorner = [&] {
    const Pixels p = target(*render->renderTexture(map));
    return std::pair(p.at(8, 8), p.at(0, 0));
  };
  auto [centre, corner] = centreAndCorner();
  EXPECT_TRUE(near(corner, 255, 0, 0)) << "drawn in the first frame";
  EXPECT_TRUE(near(centre, 0, 255, 0));
  // World time 0.02 s so far; frames at 0.04 ... 0.08 are in the same slot.
  cameras[0]->desc().clearColor = {0, 0, 1, 1};
  for (int i = 0; i < 3; ++i) frame();
  std::tie(centre, corner) = centreAndCorner();
  EXPECT_TRUE(near(corner, 255, 0, 0)) << "kept between draws";
  EXPECT_TRUE(near(centre, 0, 255, 0)) << "the second camera kept its part too";
  for (int i = 0; i < 2; ++i) frame();  // 0.12 s: the next slot
  std::tie(centre, corner) = centreAndCorner();
  EXPECT_TRUE(near(corner, 0, 0, 255)) << "drawn again";
  EXPECT_TRUE(near(centre, 0, 255, 0));
}

namespace {

// A map camera straight above static tiles and standing panels of one material (one
// batch, in this order): panels, seen edge on, start no draw and end none, but ride
// along between tiles, so the tiles still share one call and show whole.
struct EdgeOnCase {
  const char* name;
  const char* pieces;  ///< 'T' a floor tile, 'P' a standing panel, left to right
  int drawCalls;
  int triangles;
};

class EdgeOnPieces : public GlSceneTest, public ::testing::WithParamInterface<EdgeOnCase> {};

TEST_P(EdgeOnPieces, FromStraightAboveDrawOnlyWhatShows) {
  const EdgeOnCase& c = GetParam();
  const std::string pieces = c.pieces;
  build([&](scene::World& w) {
    // (All within one 8 m cell of the floor plan, so all in one batch.)
    auto& cam = camera({-5.2f, 10, 0}, {.orthographic = true, .orthographicSize = 3});
    cam.transform().setRotation(quatFromEulerDegrees({-90, 0, 0}));
    auto grey = Material::create({.baseColor = Vec4(0.8f, 0.8f, 0.8f, 1), .unlit = true});
    auto plane = Mesh::create(makePlane(Vec2(1)));
    for (size_t i = 0; i < pieces.size(); ++i) {
      auto& o = w.createObject(pieces[i] == 'T' ? "Tile" : "Panel");
      o.transform().setPosition({-7.0f + float(i) * 1.2f, 0, 0});
      if (pieces[i] == 'P') o.transform().setRotation(quatFromEulerDegrees({90, 0, 0}));
      o.addComponent<MeshRenderer>(MeshRendererDesc{.mesh = plane, .material = grey, .isStatic = true});
    }
  });
  EXPECT_EQ(render->stats().drawCalls, c.drawCalls);
  EXPECT_EQ(render->stats().triangles, c.triangles);
  // Every tile shows in the middle of its place.
  Camera* cam = world->find("Camera")->getComponent<Camera>();
  const Mat4 viewProj = cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix();
  Pixels p = screen();
  for (size_t i = 0; i < pieces.size(); ++i) {
    Vec4 clip = viewProj * Vec4(-7.0f + float(i) * 1.2f, 0, 0, 1);
    const Rgba at = p.at(int((clip.x / clip.w * 0.5f + 0.5f) * kWidth), int((0.5f - clip.y / clip.w * 0.5f) * kHeight));
    EXPECT_EQ(isBackground(at), pieces[i] == 'P') << "piece " << i << " of " << pieces;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, EdgeOnPieces,
                         ::testing::Values(EdgeOnCase{"TilesOnly", "TTT", 1, 6},
                                           EdgeOnCase{"PanelBetweenTilesRidesAlong", "TPT", 1, 6},
                                           EdgeOnCase{"PanelsFirstAndLastAreLeftOut", "PTTP", 1, 4},
                                           EdgeOnCase{"OnlyPanelsDrawNothing", "PP", 0, 0}),
                         [](const ::testing::TestParamInfo<EdgeOnCase>& info) { return std::string(info.param.name); });

}  // namespace
