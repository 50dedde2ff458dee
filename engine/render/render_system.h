#pragma once
// The renderer: in the world's render stage it draws every live camera by depth
// (into its render texture or its part of the screen), runs the cameras' image
// effects, then draws the UI's draw lists on top (the retained UI, then the overlay).
//
// The OpenGL back-end needs the window's context current when it is made and
// whenever it draws; the null back-end (headless runs) keeps the same interface and
// draws nothing. Either way it is the world's RenderSystem service: cameras, lights
// and mesh renderers join it when they go live, so set the service before building a
// scene, and keep the RenderSystem alive until the world is gone.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/system.h"
#include "engine/ui/draw_list.h"

namespace engine::render {

class Camera;
class Light;
class Material;
class MeshRenderer;
struct StaticBatch;
namespace detail {
class GlDevice;
}

enum class RenderBackend : uint8_t {
  Null,
  OpenGLES3,     ///< GLSL ES 3.00 shaders
  OpenGL33Core,  ///< the desktop fallback, GLSL 3.30
};

struct RenderDesc {
  RenderBackend backend = RenderBackend::Null;
  std::string fontPath = Font::kDefaultPath;
  /// Null back-end only: report image-effect support and run the cameras' effect
  /// chains on empty images, so effect behaviours can be tested headless.
  bool nullImageEffects = false;
  /// See RenderSystem::setRenderScale.
  float renderScale = 1.0f;
};

/// Ambient light and distance fog.
struct Environment {
  Vec3 ambient{0.10f, 0.11f, 0.15f};
  bool fog = true;
  Vec3 fogColor{0.03f, 0.035f, 0.06f};
  float fogStart = 6.0f;  ///< metres from the camera, linear fog
  float fogEnd = 40.0f;
};

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int imageEffects = 0;
  int blits = 0;
  int uiCommands = 0;
  /// Shader variants the cameras' draws had to build this frame (none when they were
  /// prepared ahead).
  int shaderVariantsBuilt = 0;
  /// Objects and static pieces in a camera's view that it did not draw because walls,
  /// floors or other big static pieces hide them wholly.
  int drawsOccluded = 0;
};

class RenderSystem : public scene::System {
 public:
  explicit RenderSystem(const RenderDesc& desc = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  RenderBackend backend() const { return m_desc.backend; }
  bool isNull() const { return m_gl == nullptr; }
  /// The device can render cameras into images and post-process them.
  bool supportsImageEffects() const;

  /// Cameras that draw to the screen draw at this fraction of its resolution (0.25 to
  /// 1), scaled up before the UI, which stays sharp at full resolution. Below 1 it
  /// trades detail for speed on slow (software) GPUs.
  void setRenderScale(float scale);
  float renderScale() const { return m_renderScale; }

  /// Perspective cameras skip what the big static pieces (walls, floors, large
  /// furniture) hide wholly, found on a small depth image drawn on the CPU; the picture
  /// is the same either way. On by default.
  void setOcclusionCulling(bool on) { m_occlusionCulling = on; }
  bool occlusionCulling() const { return m_occlusionCulling; }

  /// Size of the screen's framebuffer in pixels; the app sets it at start and on resize.
  void setScreenSize(glm::ivec2 size) { m_screenSize = size; }
  glm::ivec2 screenSize() const { return m_screenSize; }

  /// The UI's lists for the coming render stages (either may be null). They are read
  /// during render(), so fill them earlier in the frame; they must outlive their use.
  void setUiLists(const ui::DrawList* retained, const ui::DrawList* overlay) {
    m_retainedUi = retained;
    m_overlayUi = overlay;
  }

  Environment& environment() { return m_environment; }
  const Font& font() const { return *m_font; }
  /// The real font's metrics for the UI's layout (works with the null back-end too).
  const ui::TextMetrics& textMetrics() const { return *m_font; }

  // --- textures ------------------------------------------------------------------
  /// A render texture and its handle for CameraDesc::target and UI images.
  ui::TextureHandle createRenderTexture(const RenderTextureDesc& desc);
  /// @return the render texture of `handle`, or null.
  RenderTexture* renderTexture(ui::TextureHandle handle) const;
  /// A handle for an image to show in the UI.
  ui::TextureHandle registerTexture(std::shared_ptr<Texture> texture);
  /// Frees a render texture or forgets an image; 0 and unknown handles are ignored.
  void releaseTexture(ui::TextureHandle handle);

  // --- frame -----------------------------------------------------------------------
  void render(scene::World& world) override;
  void sceneUnloaded(scene::World& world) override;
  /// Merges the live static renderers not merged yet (done by itself on the first
  /// frame after objects join; call it to merge objects shown later).
  void combineStatic();
  const FrameStats& stats() const { return m_stats; }

  // --- shader variants made ahead ------------------------------------------------
  // llvmpipe takes 5-10 ms to build a variant of the lit shader (a light count, a kind
  // of material); a frame that meets many new ones at once hitches. The variants a run
  // met can be kept and built ahead in the next run: one at a time between frames while
  // little draws (the splash), and whatever is left before the first frame that draws a
  // camera, so a level's frames find what they need built.
  /// The variants built so far (opaque keys, for keeping between runs).
  std::vector<uint32_t> shaderVariants() const;
  /// A mark of what has been drawn so far, and the variants drawn with since a mark
  /// (what a scene needed, from a mark taken when it was loaded).
  uint64_t shaderVariantsMark() const;
  std::vector<uint32_t> shaderVariantsUsedSince(uint64_t mark) const;
  /// What the keys mean: keys kept under another version are no good here (0 headless).
  uint64_t shaderVariantsVersion() const;
  /// Queues variants to build ahead; unknown and already built ones are skipped.
  void prepareShaderVariants(std::span<const uint32_t> keys);
  size_t pendingShaderVariants() const { return m_pendingVariants.size(); }
  /// Builds the next queued variant, if any (call between frames). @return whether it did.
  bool buildPendingShaderVariant();

  /// The screen's framebuffer as RGBA8, top row first; rectangle in pixels from the
  /// top-left. Valid after render() and before the window's swap. @return false
  /// without a GL device.
  bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const;
  /// Writes the screen as a PNG (stb_image_write). Call after a frame, before swap.
  /// @return false, with a log line, when nothing was written.
  bool screenshot(const std::string& path) const;

  // --- used by the components and blit -------------------------------------------
  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  void addLight(Light& light);
  void removeLight(Light& light);
  void addRenderer(MeshRenderer& renderer);
  void removeRenderer(MeshRenderer& renderer);
  void blit(RenderTexture& source, RenderTexture& destination, const Material* material);
  detail::GlDevice* device() const { return m_gl.get(); }

 private:
  struct TextureEntry {
    std::shared_ptr<Texture> image;
    std::unique_ptr<RenderTexture> target;
  };
  struct Scratch;
  void renderCamera(Camera& camera, RenderTexture* screen);
  void reserveOcclusion();
  void drawOccluders(const Mat4& viewProjection, Vec3 eye, uint32_t cullingMask);
  bool clearsWholeScreen(const Camera& camera) const;
  void collectEffects(Camera& camera);
  void runEffects(Camera& camera, RenderTexture* target, glm::ivec4 viewport);
  RenderTexture& temporary(int index, glm::ivec2 size);

  RenderDesc m_desc;
  std::unique_ptr<Font> m_font;
  std::unique_ptr<detail::GlDevice> m_gl;
  glm::ivec2 m_screenSize{1280, 720};
  float m_renderScale = 1.0f;
  bool m_occlusionCulling = true;
  Environment m_environment;
  const ui::DrawList* m_retainedUi = nullptr;
  const ui::DrawList* m_overlayUi = nullptr;

  std::vector<Camera*> m_cameras;
  std::vector<Light*> m_lights;
  std::vector<MeshRenderer*> m_renderers;
  std::vector<std::unique_ptr<StaticBatch>> m_batches;
  bool m_batchPending = false;
  uint64_t m_nextCameraOrder = 0;

  std::vector<TextureEntry> m_textures;  // index = handle - 1
  std::vector<std::unique_ptr<RenderTexture>> m_temporaries;
  std::unique_ptr<Scratch> m_scratch;
  FrameStats m_stats;
  std::vector<uint32_t> m_pendingVariants;  // built ahead, last first
};

}  // namespace engine::render
