/*
 * Fills a world and a UI draw list with fixed content, so that two runs with the same arguments
 * set up the same picture. The room and the HUD are built by separate calls that share one thing,
 * the minimap's texture handle: the scene renders into it and the HUD shows it, and 0 leaves out
 * both the camera and the framed image. The scene is built once into a world, while the HUD clears
 * its list first and can be rebuilt at will. Layer 9 ties the room together with its cameras,
 * since the player's mask hides what the minimap is meant to mark.
 */
#pragma once
// A small room of the house at night, shared by the screenshot test and the frame
// benchmark: a wooden floor, walls, a lamp, the player's torch, a glass pane, rows of
// boxes, a minimap camera into a render texture, and fog.

#include <string>

#include "engine/render/render.h"
#include "engine/scene/world.h"

namespace tiptoe::test {

struct TestSceneDesc {
  int boxes = 24;            ///< crates in rows on the floor
  bool staticBoxes = false;  ///< merge the crates
  engine::ui::TextureHandle minimap = 0;  ///< render texture for the minimap camera, 0 for none
};

inline void buildTestScene(engine::scene::World& w, const TestSceneDesc& desc) {
  using namespace engine;
  using namespace engine::render;
  auto& eye = w.createObject("Player");
  eye.transform().setPosition({0, 1.7f, 7});
  eye.transform().lookAt({0, 0.6f, 0});
  // The mask has every bit set except bit 9, so the player's view skips the Marker placed on that
  // layer below.
  eye.addComponent<Camera>(CameraDesc{.fieldOfView = 60, .cullingMask = ~(1u << 9),
                                      .clearColor = {0.02f, 0.02f, 0.04f, 1}});
  // The torch is a child of the player, so its offset is in the eye's own space and its cone
  // follows wherever the eye looks.
  auto& torch = w.createObject("Torch", &eye.transform());
  torch.transform().setLocalPosition({0.3f, -0.3f, 0});
  torch.addComponent<Light>(LightDesc{.type = LightType::Spot, .color = {1, 0.95f, 0.8f}, .intensity = 1.4f,
                                      .range = 18, .spotAngle = 45, .innerSpotAngle = 25});

  auto floorMat = Material::create({.texture = Texture::create(makeWoodPlanks(256, 8, {0.55f, 0.38f, 0.22f, 1},
                                                                              {0.3f, 0.2f, 0.1f, 1})),
                                    .uvMode = UvMode::World, .tiling = 0.5f});
  auto wallMat = Material::create({.baseColor = {0.75f, 0.72f, 0.65f, 1},
                                   .texture = Texture::create(makeNoise(128, 8, Vec4(0.85f, 0.85f, 0.85f, 1), Vec4(1))),
                                   .uvMode = UvMode::World, .tiling = 0.5f});
  auto crateMat = Material::create({.texture = Texture::create(makeChecker(64, 4, {0.7f, 0.3f, 0.2f, 1},
                                                                           {0.5f, 0.2f, 0.15f, 1}))});
  auto lampMat = Material::create({.baseColor = {1, 0.9f, 0.6f, 1}, .emissive = {1, 0.85f, 0.5f}, .unlit = true});
  auto glass = Material::create({.baseColor = {0.55f, 0.75f, 0.9f, 0.3f}, .transparent = true, .specular = 0.6f});
  auto tile = Material::create({.baseColor = {0.1f, 0.8f, 0.3f, 1}, .specular = 0});
  auto marker = Material::create({.baseColor = {1, 0.2f, 0.2f, 1}, .unlit = true});

  // Mesh and material come in by value and are moved into the renderer, so passing a named pointer
  // such as crate shares one mesh among all the crates. The returned reference lets a caller
  // adjust the object, as the Marker does.
  auto place = [&](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vec3 at,
                   bool isStatic) -> scene::GameObject& {
    auto& o = w.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>(MeshRendererDesc{.mesh = std::move(mesh), .material = std::move(m), .isStatic = isStatic});
    return o;
  };
  // The box is centred on its position: 0.2 thick at y -0.1 puts the floor's top at exactly 0, and
  // the 4 high walls at y 2 stand on it. The green tile spans 0 to 0.02, which keeps its top clear
  // of the floor's surface.
  place("Floor", Mesh::create(makeBox({16, 0.2f, 16})), floorMat, {0, -0.1f, 0}, true);
  place("BackWall", Mesh::create(makeBox({16, 4, 0.2f})), wallMat, {0, 2, -8}, true);
  place("LeftWall", Mesh::create(makeBox({0.2f, 4, 16})), wallMat, {-8, 2, 0}, true);
  place("RightWall", Mesh::create(makeBox({0.2f, 4, 16})), wallMat, {8, 2, 0}, true);
  place("GreenTile", Mesh::create(makeBox({3, 0.02f, 3})), tile, {4, 0.01f, -4}, true);

  auto crate = Mesh::create(makeBox(Vec3(0.6f)));
  const int perRow = 8;
  for (int i = 0; i < desc.boxes; ++i) {
    // Eight crates fill a row, eight rows a layer, and crate 64 starts the next layer on top of
    // crate 0. Crate 13 is column 5 of row 1: x = -5.25 + 7.5 = 2.25, z = -6.5 + 1.2 = -5.3.
    float x = -5.25f + 1.5f * float(i % perRow), z = -6.5f + 1.2f * float(i / perRow % 8);
    // Crates are 0.6 high, so the first layer's centres at 0.3 rest on the floor and each further
    // layer touches the one below.
    float y = 0.3f + 0.6f * float(i / (perRow * 8));
    place("Crate", crate, crateMat, {x, y, z}, desc.staticBoxes);
  }
  place("Ball", Mesh::create(makeSphere(0.4f)), crateMat, {-2.5f, 0.4f, 2}, false);
  place("Pillar", Mesh::create(makeCylinder(0.25f, 2)), wallMat, {2.5f, 1, 2}, false);
  place("Ring", Mesh::create(makeTorus(0.4f, 0.1f)), lampMat, {0, 2.5f, -3}, false);
  place("Capsule", Mesh::create(makeCapsule(0.3f, 1.6f)), tile, {-1, 0.8f, 3}, false);
  place("Glass", Mesh::create(makeBox({2, 1.5f, 0.05f})), glass, {1, 1, 3.5f}, false);
  place("Lamp", Mesh::create(makeSphere(0.15f)), lampMat, {-4, 3, -4}, false);
  place("Marker", Mesh::create(makeBox({1, 0.2f, 1})), marker, {-4, 3.5f, 4}, false).setLayer(9);

  auto& lamp = w.createObject("LampLight");
  // The light hangs 0.3 below the centre of the Lamp ball, outside its mesh.
  lamp.transform().setPosition({-4, 2.7f, -4});
  lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {1, 0.8f, 0.5f}, .intensity = 1.3f, .range = 9});
  auto& lamp2 = w.createObject("HallLight");
  lamp2.transform().setPosition({5, 2.5f, 1});
  lamp2.addComponent<Light>(LightDesc{.type = LightType::Point, .color = {0.5f, 0.6f, 1}, .intensity = 0.8f, .range = 7});
  auto& moon = w.createObject("Moon");
  // Negative pitch looks down: the moon slants 50 degrees downwards, and the minimap camera's -90
  // looks straight at the floor.
  moon.transform().setEulerAngles({-50, 30, 0});
  moon.addComponent<Light>(LightDesc{.type = LightType::Directional, .color = {0.35f, 0.4f, 0.6f}, .intensity = 0.35f});

  if (desc.minimap) {
    w.setLayerName(9, "Minimap");
    auto& above = w.createObject("MinimapCamera");
    above.transform().setPosition({0, 110, 0});
    above.transform().setEulerAngles({-90, 0, 0});
    // From a height of 110 the whole room lies between the clip distances 1 and 300.
    above.addComponent<Camera>(CameraDesc{.nearClip = 1, .farClip = 300, .orthographic = true,
                                          .orthographicSize = 9, .depth = -1, .fog = false,
                                          .target = desc.minimap});
  }
}

/// A HUD's worth of widgets: buttons with labels, a task line, a bar, the minimap frame.
inline void buildTestHud(engine::ui::DrawList& list, engine::Vec2 screen, engine::ui::TextureHandle minimap,
                         int widgets = 30) {
  using namespace engine;
  using namespace engine::ui;
  // Without this, a list refilled every frame would keep growing.
  list.clear();
  const char* labels[] = {"Pause", "Crouch", "Run", "Throw", "Hide", "Use", "Map", "Settings", "Retry", "Ждём",
                          "Ωμέγα", "Élan"};
  for (int i = 0; i < widgets; ++i) {
    // Ten buttons share a row. On a 1280 by 720 screen they are 124 apart, so button 13 lands at x
    // 20 + 372 = 392, y 570 + 44 = 614. Below a width of 1140 neighbours overlap, and a fourth row
    // (over 30 widgets) runs past the bottom edge.
    float x = 20 + float(i % 10) * (screen.x - 40) / 10, y = screen.y - 150 + float(i / 10) * 44;
    list.addRect() = DrawRect{.rect = {x, y, 110, 36}, .color = {0.1f, 0.1f, 0.15f, 0.75f}, .cornerRadius = 8};
    DrawText& t = list.addText();
    // The divisor must equal the number of labels, or the index leaves the array.
    t.text = labels[i % 12];
    t.rect = {x, y, 110, 36};
    t.size = 18;
    t.anchor = TextAnchor::MiddleCenter;
  }
  DrawText& task = list.addText();
  task.text = "Find the key under the bed, then sneak past the kitchen without waking anyone.";
  task.rect = {20, 20, screen.x * 0.5f, 80};
  task.size = 22;
  task.wrap = true;
  list.addRect() = DrawRect{.rect = {20, 110, 200, 14}, .color = {0.9f, 0.8f, 0.2f, 1}, .fill = 0.6f,
                            .cornerRadius = 7};
  if (minimap) {
    // The frame goes in first so that the image paints over it. It is 204 wide against the image's
    // 200 and starts 2 pixels earlier, which leaves a 2 pixel rim on all sides.
    list.addRect() = DrawRect{.rect = {screen.x - 212, 8, 204, 204}, .color = {0.9f, 0.9f, 0.9f, 1},
                              .cornerRadius = 6};
    list.addRect() = DrawRect{.rect = {screen.x - 210, 10, 200, 200}, .texture = minimap};
  }
}

}  // namespace tiptoe::test
