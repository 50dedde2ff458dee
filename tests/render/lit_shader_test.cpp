// The lit shader's light per pixel against the lighting model written out plainly: the
// lamp's fall-off, the torch's soft cone edge and the highlight (the cosine of the normal
// and the half-way vector, to the 32nd power), at several pixels of a glossy wall.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Rgba;

namespace {

struct LightCase {
  const char* name;
  LightDesc light;
  Vec3 position;
};

constexpr Vec3 kEye{0, 0, 5};
constexpr float kBase = 0.4f, kSpecular = 0.5f, kAmbient = 0.1f, kWallZ = 0.05f;

/// What a pixel showing `at` on the wall (facing +Z) should be, 0..255.
float expected(const LightCase& c, Vec3 at) {
  const LightDesc& d = c.light;
  const Vec3 n{0, 0, 1};
  const Vec3 l = glm::normalize(c.position - at), e = glm::normalize(kEye - at);
  const float x = std::clamp(1.0f - glm::distance(c.position, at) / d.range, 0.0f, 1.0f);
  float cone = 1.0f;
  if (d.type == LightType::Spot) {
    const float cosOuter = std::cos(d.spotAngle * 0.5f * kDegToRad), cosInner = std::cos(d.innerSpotAngle * 0.5f * kDegToRad);
    const float t = std::clamp((glm::dot(-l, Vec3(0, 0, -1)) - cosOuter) / (cosInner - cosOuter), 0.0f, 1.0f);
    cone = t * t * (3.0f - 2.0f * t);
  }
  const float att = x * x * cone * d.intensity;
  const float ndl = std::max(glm::dot(n, l), 0.0f);
  const float h = std::pow(std::max(glm::dot(n, glm::normalize(l + e)), 0.0f), 32.0f);
  const float value = kBase * (kAmbient + ndl * att) + (ndl > 0.0f ? kSpecular * h * att : 0.0f);
  return std::min(value, 1.0f) * 255.0f;
}

void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

class LitShader : public GlSceneTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitShader, ALightPerPixelMatchesTheLightingModel) {
  const LightCase& c = GetParam();
  build([&](scene::World& w) {
    camera(kEye);
    box({0, 0, 0}, Material::create({.baseColor = {kBase, kBase, kBase, 1}, .specular = kSpecular}), {6, 4, 0.1f});
    auto& lamp = w.createObject("Light");
    lamp.transform().setPosition(c.position);
    lamp.addComponent<Light>(c.light);
  });
  const tiptoe::test::Pixels p = screen();
  Camera* cam = world->find("Camera")->getComponent<Camera>();
  const Mat4 toWorld = glm::inverse(cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix());
  // Where the ray through a pixel's centre meets the wall.
  auto onWall = [&](int px, int py) {
    const Vec2 ndc{(float(px) + 0.5f) / kWidth * 2.0f - 1.0f, 1.0f - (float(py) + 0.5f) / kHeight * 2.0f};
    const Vec4 a = toWorld * Vec4(ndc, -1, 1), b = toWorld * Vec4(ndc, 1, 1);
    const Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
    return from + (to - from) * ((kWallZ - from.z) / (to.z - from.z));
  };
  for (const glm::ivec2 px : {glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(kWidth / 2 + 20, kHeight / 2 - 10),
                              glm::ivec2(kWidth / 2 - 35, kHeight / 2 + 25), glm::ivec2(kWidth / 2 + 60, kHeight / 2)}) {
    const Vec3 at = onWall(px.x, px.y);
    const Rgba got = p.at(px.x, px.y);
    EXPECT_NEAR(float(got.g), expected(c, at), 3.0f) << c.name << " at pixel " << px.x << "," << px.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lights, LitShader,
    ::testing::Values(
        // The highlight at the middle of the screen, where the lamp's mirror point is.
        LightCase{"LampBetweenEyeAndWall", {.type = LightType::Point, .intensity = 0.6f, .range = 6}, {0, 0, 2}},
        // Off to the side: the highlight falls off across the sampled pixels.
        LightCase{"LampToTheSide", {.type = LightType::Point, .intensity = 0.8f, .range = 5}, {0.5f, 0.3f, 1.5f}},
        // The torch's soft edge crosses the sampled pixels.
        LightCase{"TorchEdge",
                  {.type = LightType::Spot, .intensity = 0.8f, .range = 8, .spotAngle = 40, .innerSpotAngle = 20},
                  {0.6f, 0, 2}},
        // A torch at the eye: the highlight is the cosine of normal and eye direction.
        LightCase{"TorchAtTheEye",
                  {.type = LightType::Spot, .intensity = 0.5f, .range = 10, .spotAngle = 55, .innerSpotAngle = 30},
                  kEye}),
    [](const ::testing::TestParamInfo<LightCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class LitShaderScene : public GlSceneTest {};

// A wall with three lamps per pixel draws with the four-lamp program right after a wall
// with four: the fourth lamp's place must be black, or the second wall is lit twice by
// a lamp it already sums per vertex. Seen before and after the first wall is shown.
TEST_F(LitShaderScene, ThreeLampsAfterFourLeaveNoFourthBehind) {
  scene::GameObject* first = nullptr;
  build([&](scene::World& w) {
    camera({-3, 0, 12});
    auto matte = Material::create({.baseColor = Vec4(1), .specular = 0});
    auto lamp = [&](Vec3 at, Vec3 color, float intensity, float range) {
      auto& o = w.createObject("Lamp");
      o.transform().setPosition(at);
      o.addComponent<Light>(LightDesc{.type = LightType::Point, .color = color, .intensity = intensity, .range = range});
    };
    first = &box({-5, 0, 0}, matte, {3, 3, 0.1f});  // nearer the camera: drawn first
    box({5, 0, 0}, matte, {3, 3, 0.1f});
    for (float y : {-1.0f, 0.0f, 1.0f}) {
      lamp({-5.8f, y, 1}, {1, 0, 0}, 0.3f, 2.5f);  // the first wall's own three
      lamp({5.8f, y, 1}, {0, 1, 0}, 0.3f, 2.5f);   // the second wall's
    }
    // Per pixel on the first wall, per vertex on the far second one, which it still reaches.
    lamp({-5, 0, 1.5f}, {0, 0, 1}, 20.0f, 13.0f);
    first->setActive(false);
  });
  frame();
  Camera* cam = world->find("Camera")->getComponent<Camera>();
  const Vec4 clip = cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix() * Vec4(5, 0, 0.05f, 1);
  const int x = int((clip.x / clip.w * 0.5f + 0.5f) * kWidth), y = int((0.5f - clip.y / clip.w * 0.5f) * kHeight);
  const Rgba alone = screen().at(x, y);
  ASSERT_GT(alone.b, 20) << "the far lamp reaches the second wall";
  first->setActive(true);
  frame();
  frame();
  const Rgba after = screen().at(x, y);
  EXPECT_TRUE(tiptoe::test::near(after, alone.r, alone.g, alone.b, 1))
      << after.r << "," << after.g << "," << after.b << " against " << alone.r << "," << alone.g << "," << alone.b;
}

}  // namespace
