// The minimap: its camera hangs cameraHeight above the player wherever the player
// goes, draws into the image in the HUD's corner, and is the only view of the
// "Minimap" layer that the enemy's markers lie on.

#include <gtest/gtest.h>

#include <vector>

#include "content/level_builder.h"
#include "engine/render/camera.h"
#include "tests/world/world_fixture.h"

namespace {

using namespace tiptoe::test;
using engine::render::Camera;

class Minimap : public WorldFixture {};

TEST_F(Minimap, TheCameraFollowsThePlayerAtItsHeightAndKeepsLookingDown) {
  load(level({0, 0, 0}, 0));
  GameObject& camera = find("MinimapCamera");
  auto* script = camera.getComponent<game::MinimapScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_FLOAT_EQ(script->cameraHeight, 110.0f);
  EXPECT_EQ(script->player.get(), &find("Player"));
  const engine::Quat down = camera.transform().rotation();
  EXPECT_NEAR(glm::dot(camera.transform().forward(), Vec3(0, -1, 0)), 1.0f, 1e-5f);

  // Walk forward a second and a half; check the camera every frame after the updates.
  input.standard().setAxis("Vertical", 1);
  float maxError = 0;
  for (int i = 0; i < 75; ++i) {
    input.standard().setAxis("Vertical", 1);
    frame();
    const Vec3 expected = find("Player").transform().position() + Vec3(0, 110, 0);
    maxError = std::max(maxError, glm::distance(camera.transform().position(), expected));
  }
  input.standard().setAxis("Vertical", 0);
  EXPECT_LT(find("Player").transform().position().z, -3.0f) << "the player walked";
  EXPECT_LT(maxError, 1e-4f);
  EXPECT_NEAR(glm::dot(camera.transform().rotation(), down), 1.0f, 1e-6f) << "the orientation stays as built";

  script->cameraHeight = 60;
  frame();
  EXPECT_NEAR(camera.transform().position().y - find("Player").transform().position().y, 60.0f, 1e-4f);
}

TEST_F(Minimap, DrawsIntoTheImageInTheCornerAndAloneSeesTheMarkersLayer) {
  content::LevelData d = level();
  d.items.push_back({.kind = "bed", .name = "Bed", .position = {4, 0, 4}, .size = {2, 1.5f, 2}});
  load(d);
  frame();
  const uint32_t markers = 1u << content::kMinimapLayer;
  EXPECT_EQ(world.layerName(content::kMinimapLayer), "Minimap");
  GameObject& mapCamera = find("MinimapCamera");
  const Camera* map = mapCamera.getComponent<Camera>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->desc().target, 0u);
  EXPECT_TRUE(map->desc().orthographic);
  auto* image = find("MinimapImage").getComponent<engine::ui::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->texture(), map->desc().target);
  EXPECT_TRUE(find("MinimapFrame").activeInHierarchy());

  // Every camera: the map's two draw into its image, and only they draw the markers.
  std::vector<Camera*> cameras;
  for (GameObject* o : world.objects())
    if (Camera* c = o ? o->getComponent<Camera>() : nullptr) cameras.push_back(c);
  int markerViews = 0;
  for (Camera* c : cameras) {
    SCOPED_TRACE(c->gameObject().name());
    const bool isMap = c->transform().isChildOf(mapCamera.transform()) || &c->gameObject() == &mapCamera;
    if (isMap) {
      EXPECT_EQ(c->desc().target, map->desc().target);
      markerViews += (c->desc().cullingMask & markers) != 0;
    } else {
      EXPECT_EQ(c->desc().cullingMask & markers, 0u) << "a view of the house that would show the markers";
    }
  }
  EXPECT_EQ(markerViews, 1);
  EXPECT_EQ(cameras.size(), 4u) << "the player's, the hiding view's and the map's two";
}

}  // namespace
