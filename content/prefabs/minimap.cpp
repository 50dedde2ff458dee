#include "content/prefabs/minimap.h"

#include "content/level_builder.h"
#include "content/palette.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/characters/minimap_script.h"

namespace content {
namespace {

using namespace engine;
using engine::scene::GameObject;
using engine::scene::World;

/// Frees the minimap's image when the level ends.
class RenderTextureOwner : public scene::Component {
 public:
  explicit RenderTextureOwner(ui::TextureHandle handle) : m_handle(handle) {}

 protected:
  void onDestroy() override {
    if (auto* renderer = world().service<render::RenderSystem>()) renderer->releaseTexture(m_handle);
  }

 private:
  ui::TextureHandle m_handle;
};

/// The slice of the house the map shows, below and above the player's middle: from
/// just under the floor the player stands on to below its ceiling, so the floor above
/// never hides the one the player is on.
constexpr float kBelowPlayer = 1.5f;
constexpr float kAbovePlayer = 1.3f;

constexpr Vec4 kMapBackground{0.03f, 0.03f, 0.05f, 1};

GameObject& arrow(World& world, Palette& palette, const char* name, float pointing, Vec3 color) {
  auto material = render::Material::create(render::MaterialDesc{.baseColor = Vec4(color, 1), .unlit = true});
  GameObject& root = world.createObject(name);
  root.setLayer(kMinimapLayer);
  // Pointing +1: up the map (towards -Z, the map's top); -1: down it.
  GameObject& turn = world.createObject("Arrow", &root.transform());
  turn.setLayer(kMinimapLayer);
  turn.transform().setLocalRotation(glm::angleAxis(pointing > 0 ? 0.0f : glm::pi<float>(), kVecUp));
  auto part = [&](const char* partName, Vec3 at, Vec3 size, float yawDegrees) {
    GameObject& p = world.createObject(partName, &turn.transform());
    p.setLayer(kMinimapLayer);
    p.transform().setLocalPosition(at);
    p.transform().setLocalRotation(glm::angleAxis(yawDegrees * kDegToRad, kVecUp));
    p.addComponent<render::MeshRenderer>(render::MeshRendererDesc{.mesh = palette.box(size), .material = material});
  };
  part("Shaft", {0, 0, 0.35f}, {0.45f, 0.1f, 1.3f}, 0);
  part("HeadLeft", {-0.33f, 0, -0.25f}, {0.45f, 0.1f, 1.1f}, -40);
  part("HeadRight", {0.33f, 0, -0.25f}, {0.45f, 0.1f, 1.1f}, 40);
  root.setActive(false);
  return root;
}

}  // namespace

// The map and its markers are drawn 30 times a second: smooth enough for a map, and half
// the pixels of drawing it every frame at 60.
constexpr float kMapInterval = 1.0f / 30.0f;

BuiltMinimap buildMinimap(World& world, const MinimapDesc& desc) {
  nameGameLayers(world);
  BuiltMinimap out;
  auto* renderer = world.service<render::RenderSystem>();
  if (renderer) out.texture = renderer->createRenderTexture({.width = desc.pixels, .height = desc.pixels});

  GameObject& camera = world.createObject("MinimapCamera");
  camera.transform().setRotation(quatFromEulerDegrees({-90, 0, 0}));  // straight down, north up
  const uint32_t markers = 1u << kMinimapLayer;
  camera.addComponent<render::Camera>(render::CameraDesc{.nearClip = desc.cameraHeight - kAbovePlayer,
                                                         .farClip = desc.cameraHeight + kBelowPlayer,
                                                         .orthographic = true,
                                                         .orthographicSize = desc.halfView,
                                                         .depth = -2,
                                                         .cullingMask = ~markers,
                                                         .clearColor = kMapBackground,
                                                         .fog = false,
                                                         .target = out.texture,
                                                         .renderInterval = kMapInterval});
  GameObject& markerCamera = world.createObject("MarkerCamera", &camera.transform());
  markerCamera.addComponent<render::Camera>(render::CameraDesc{.nearClip = 1.0f,
                                                               .farClip = desc.cameraHeight + 200.0f,
                                                               .orthographic = true,
                                                               .orthographicSize = desc.halfView,
                                                               .depth = -1.5f,
                                                               .cullingMask = markers,
                                                               .clearFlags = render::ClearFlags::DepthOnly,
                                                               .fog = false,
                                                               .target = out.texture,
                                                               .renderInterval = kMapInterval});
  auto& script = camera.addComponent<game::MinimapScript>();
  script.cameraHeight = desc.cameraHeight;
  if (out.texture) camera.addComponent<RenderTextureOwner>(out.texture);
  out.camera = camera.ref();

  // Under the HUD's canvas, so its windows cover the map; it never takes a touch.
  GameObject& canvas = world.createObject("MinimapCanvas");
  canvas.setLayer(5);  // "UI"
  canvas.addComponent<ui::Canvas>(ui::CanvasDesc{.referenceResolution = {1920, 1080}, .matchWidthOrHeight = 0.5f, .sortOrder = -2});
  GameObject& frame = world.createObject("MinimapFrame", &canvas.transform());
  frame.addComponent<ui::UiRect>(ui::UiRectDesc{
      .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .anchoredPosition = {30, -190}, .sizeDelta = {300, 300}});
  // The image is opaque: the frame draws only its rim, a little wider than the image's
  // inset so the two overlap rather than leave a seam.
  constexpr float kInset = 6;
  frame.addComponent<ui::Image>(ui::ImageDesc{
      .color = {0.75f, 0.72f, 0.65f, 0.9f}, .cornerRadius = 10, .border = kInset + 2, .raycastTarget = false});
  GameObject& image = world.createObject("MinimapImage", &frame.transform());
  image.addComponent<ui::UiRect>(
      ui::UiRectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-2 * kInset, -2 * kInset}});
  image.addComponent<ui::Image>(ui::ImageDesc{.texture = out.texture, .raycastTarget = false});
  GameObject& dot = world.createObject("PlayerDot", &frame.transform());
  dot.addComponent<ui::UiRect>(ui::UiRectDesc{.sizeDelta = {18, 18}});
  dot.addComponent<ui::Image>(ui::ImageDesc{.color = {0.4f, 0.95f, 0.5f, 1}, .cornerRadius = 9, .raycastTarget = false});
  out.frame = frame.ref();
  return out;
}

FloorMarkerObjects buildFloorMarkers(World& world, Palette& palette) {
  return {arrow(world, palette, "AboveMarker", 1, {1.0f, 0.55f, 0.15f}).ref(),
          arrow(world, palette, "BelowMarker", -1, {0.35f, 0.75f, 1.0f}).ref()};
}

}  // namespace content
