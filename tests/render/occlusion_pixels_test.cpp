// Skipping what walls hide changes no pixel: a room with a doorway, things behind its
// walls, under its floor and half behind a corner, seen from the doorway, pressed
// against a wall, from inside a wardrobe and from the floor, drawn with occlusion
// culling off and on. The pictures must be the same byte for byte, and the counter
// must show that draws were skipped where something was hidden.

#include <gtest/gtest.h>

#include "tests/render/gl_fixture.h"

using namespace engine;
using namespace engine::render;
using tiptoe::test::GlSceneTest;
using tiptoe::test::Pixels;

namespace {

struct View {
  const char* name;
  Vec3 eye;
  Vec3 target;
  bool hidesSome;  ///< whether something in the frustum is hidden from this view
};
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

class OcclusionPixels : public GlSceneTest, public ::testing::WithParamInterface<View> {
 protected:
  void buildRoom(scene::World& w) {
    auto plaster = Material::create({.baseColor = {0.75f, 0.72f, 0.65f, 1}, .specular = 0.2f});
    auto wood = Material::create({.texture = Texture::create(makeChecker(64, 4, {0.7f, 0.4f, 0.2f, 1},
                                                                         {0.4f, 0.25f, 0.1f, 1})),
                                  .uvMode = UvMode::World});
    auto red = Material::create({.baseColor = {0.9f, 0.2f, 0.2f, 1}});
    auto green = Material::create({.baseColor = {0.2f, 0.9f, 0.3f, 1}, .specular = 0.5f});
    auto blue = Material::create({.baseColor = {0.2f, 0.3f, 0.9f, 1}});
    auto glass = Material::create({.baseColor = {0.5f, 0.7f, 0.9f, 0.4f}, .transparent = true});
    // The room: a floor, and a wall across it with a doorway 1 m wide in the middle.
    box({0, -0.1f, -2}, wood, {12, 0.2f, 12}, true);
    box({-1.75f, 1.5f, -3}, plaster, {2.5f, 3, 0.2f}, true);
    box({1.75f, 1.5f, -3}, plaster, {2.5f, 3, 0.2f}, true);
    box({0, 2.75f, -3}, plaster, {1, 0.5f, 0.2f}, true);  // over the doorway
    // A wardrobe to stand in, and a pane of glass that hides nothing.
    box({-2.2f, 1, 0.5f}, plaster, {1, 2, 0.8f}, true);
    box({2.2f, 1, -2.5f}, glass, {1.2f, 1.5f, 0.05f}, true);
    // Behind the wall: a static crate and a ball wholly hidden from the doorway, a box
    // seen through it, a crate half behind the wall's far corner, and one under the floor.
    box({-1.8f, 0.5f, -6}, red, Vec3(1), true);
    auto& ball = w.createObject("Ball");
    ball.transform().setPosition({1.9f, 0.6f, -5.5f});
    ball.addComponent<MeshRenderer>(MeshRendererDesc{.mesh = Mesh::create(makeSphere(0.5f)), .material = green});
    box({0, 0.8f, -7}, blue, Vec3(0.8f));
    box({-3.1f, 0.5f, -5}, green, {0.8f, 1, 0.8f}, true);
    box({0.5f, -1.5f, -1}, red, Vec3(1), true);
    auto& lamp = w.createObject("Lamp");
    lamp.transform().setPosition({0.5f, 2.2f, -5});
    lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {1, 0.8f, 0.6f}, .intensity = 1.5f, .range = 6});
    auto& torch = w.createObject("Torch");
    torch.transform().setPosition(GetParam().eye);
    torch.transform().lookAt(GetParam().target);
    torch.addComponent<Light>(LightDesc{.type = LightType::Spot, .color = {1, 0.95f, 0.8f}, .intensity = 1.2f,
                                        .range = 15, .spotAngle = 50, .innerSpotAngle = 30});
    w.createObject("Moon").addComponent<Light>(LightDesc{.type = LightType::Directional, .intensity = 0.3f});
    auto& eye = camera(GetParam().eye);
    eye.transform().lookAt(GetParam().target);
  }
};

TEST_P(OcclusionPixels, SkippingHiddenDrawsLeavesThePictureAsItWas) {
  render->environment().fog = true;
  build([&](scene::World& w) { buildRoom(w); });
  render->setOcclusionCulling(false);
  frame();
  const Pixels all = screen();
  const FrameStats everything = render->stats();
  EXPECT_EQ(render->stats().drawsOccluded, 0);
  render->setOcclusionCulling(true);
  frame();
  const Pixels culled = screen();
  ASSERT_EQ(all.data.size(), culled.data.size());
  int differing = 0;
  for (size_t i = 0; i < all.data.size(); ++i) differing += all.data[i] != culled.data[i];
  EXPECT_EQ(differing, 0) << "bytes that differ with hidden draws skipped";
  // Hidden pieces between drawn ones of a batch ride along in their draw: never more draws.
  EXPECT_LE(render->stats().drawCalls, everything.drawCalls);
  if (GetParam().hidesSome) {
    EXPECT_GT(render->stats().drawsOccluded, 0);
    EXPECT_LT(render->stats().triangles, everything.triangles);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, OcclusionPixels,
    ::testing::Values(View{"ThroughTheDoorway", {0, 1.6f, 2}, {0, 1, -5}, true},
                      View{"PressedAgainstTheWall", {-1.2f, 1.5f, -2.82f}, {1.5f, 1.2f, -3.3f}, true},
                      View{"InsideTheWardrobe", {-2.2f, 1.5f, 0.5f}, {0, 1, -5}, true},
                      View{"FromTheFloor", {0.3f, 0.12f, 1}, {0.3f, 0, -1}, true},
                      View{"PastTheCorner", {-4.5f, 1.5f, -1}, {-1, 0.8f, -6}, false}),
    [](const ::testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

}  // namespace
