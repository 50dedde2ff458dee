#pragma once
// Internal: everything that talks to OpenGL ES 3 (or GL 3.3 core). Only the render
// module includes this.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/light_assignment.h"
#include "engine/render/render_system.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"

namespace engine::render {
class Material;
class Mesh;
class RenderTexture;
class Shader;
class Texture;
struct Environment;
struct FrameStats;
struct StaticBatch;
}  // namespace engine::render

namespace engine::render::detail {

/// Alike objects drawn by one call, at most (fewer where the driver has less uniform space).
constexpr int kMaxInstancesPerDraw = 64;

/// One draw: a mesh (or a range of a merged static mesh's indices) with its material
/// and the lights that reach it.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1};
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;  ///< 0: the whole mesh
  float distance = 0;       ///< from the camera, for sorting
  LightSet lights;
  int textureLevel = -1;    ///< the image of its texture it samples (see texture_level.h)
};

struct SceneView {
  Mat4 view{1}, projection{1};
  Vec3 cameraPosition{0};
  glm::ivec4 viewport{0};  ///< x, y (bottom-left), width, height in pixels
  uint32_t framebuffer = 0;
  ClearFlags clear = ClearFlags::SolidColor;
  Vec4 clearColor{0};
  bool fog = true;
};

/// How the UI pass finds a handle's GL texture.
struct UiTexture {
  uint32_t texture = 0;
  bool flipV = false;  ///< render targets are stored bottom row first
};

class GlDevice {
 public:
  GlDevice(bool es, const Font& font);
  ~GlDevice();
  bool ok() const { return m_ok; }

  // Scene.
  void drawScene(const SceneView& view, const Environment& env, std::span<const LightData> lights,
                 std::span<const DrawItem> opaque, std::span<const DrawItem> transparent, FrameStats& stats);
  // Image effects.
  void blit(const RenderTexture& source, uint32_t framebuffer, glm::ivec4 viewport, const Material* material);
  void createTarget(int width, int height, bool depth, uint32_t& fbo, uint32_t& color, uint32_t& depthBuffer);
  void releaseTarget(uint32_t& fbo, uint32_t& color, uint32_t& depthBuffer);
  // UI.
  template <class Lookup>
  void drawUi(const ui::DrawList& list, glm::ivec2 screen, Lookup&& lookup, FrameStats& stats);
  // Read-back, top row first.
  void readPixels(uint32_t framebuffer, int x, int y, int w, int h, int framebufferHeight,
                  std::vector<uint8_t>& rgba) const;
  void bindScreen(glm::ivec2 size);
  /// Black, so parts of the screen no camera covers never show old frames.
  void clearScreen(glm::ivec2 size);
  /// The GL name of an image, uploading it first if needed.
  uint32_t textureName(const Texture& texture) {
    upload(texture);
    return texture.gpu().texture;
  }

  const std::shared_ptr<DeviceToken>& token() const { return m_token; }

  // Lit variants built ahead of their first draw (see RenderSystem::prepareShaderVariants).
  /// The keys of the lit variants built so far, in the order they were built.
  void litVariantKeys(std::vector<uint32_t>& out) const;
  /// Builds the variant of `key` unless it exists. @return false for a key no draw can
  /// ask for (from another build), which is ignored.
  bool prepareLitVariant(uint32_t key);
  /// Names what the keys mean (the shader sources, the key layout, the dialect and the
  /// instance count): keys kept under another version are no good here.
  uint64_t litVariantsVersion() const;
  /// A mark of the draws so far, and the keys of the variants drawn with since a mark.
  uint64_t passMark() const { return m_pass.id; }
  void litVariantKeysUsedSince(uint64_t mark, std::vector<uint32_t>& out) const;
  /// Lit variants built so far, for tests and the frame's statistics.
  int litVariantCount() const { return int(m_litPrograms.size()); }
  /// Lets the driver free the shader compiler if a program was built since the last
  /// call (the next program to build makes it again), and hands back the pages of the
  /// driver's compiler code (see releaseCompilerPages).
  void releaseCompiler();
  /// Hands back the resident pages of the driver's shader compiler library (Mesa's
  /// drivers compile with LLVM): building programs and a draw's first use of one touch
  /// some 50 MB of its code, which then sleeps until the next new shader. The pages come
  /// back from the file when it runs again.
  void releaseCompilerPages();

 private:
  struct LitProgram;
  struct UiVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
    float localX, localY, halfW, halfH;
    float radius, mode;
  };
  struct EffectProgram {
    const Shader* shader = nullptr;
    uint32_t variant = 0, revision = 0;
    uint32_t program = 0;  ///< 0 when it failed to build
  };

  uint32_t buildProgram(const std::string& vertex, const std::string& fragment, const char* what);
  std::string header() const;
  void upload(const Mesh& mesh);
  void upload(const Texture& texture);
  /// Draws `item` and the alike items of `rest` from `restIndex` on as instances of one
  /// call, marking those it took in m_taken.
  void drawInstances(LitProgram& p, const DrawItem& item, std::span<const DrawItem> rest, size_t restIndex,
                     FrameStats& stats);
  void applyMaterial(const LitProgram& p, const Material& material);
  uint32_t effectProgram(const Shader& shader);

  void uiRect(const ui::DrawRect& r, UiTexture tex);
  void uiText(const ui::DrawText& t);
  void uiFlush();
  void uiBegin(glm::ivec2 screen);

  bool m_es;
  bool m_ok = false;
  const Font& m_font;
  std::shared_ptr<DeviceToken> m_token;

  // Lit programs, one per variant key (light count, unlit, textured, world uv, fog),
  // built the first time a draw needs one.
  struct LitProgram {
    uint32_t key = 0;
    uint32_t program = 0;  ///< 0 when the variant failed to build
    int models, viewProj, baseColor, texture, tiling, emissive, specular;
    int ambient, cameraPos, fogColor, fogPlane;
    int dirToLight, dirColor, pointPos, pointColor, spotPos, spotColor, spotDir, spotCone;
    int vertexPos, vertexColor, vertexDir, vertexCone;
    int checkerA, checkerB, checkerCells;
    uint64_t pass = 0;  ///< the scene pass whose uniforms it holds
    LightSet lights;    ///< the lights it holds, in that pass
  };
  LitProgram* litProgram(uint32_t key);
  void uploadPass(LitProgram& p);
  void uploadLights(LitProgram& p, const LightSet& set);
  std::vector<LitProgram> m_litPrograms;
  struct Pass {
    uint64_t id = 0;
    Mat4 viewProj{1};
    Vec3 cameraPosition{0}, ambient{0}, fogColor{0};
    Vec4 fogPlane{0};
    int dirs = 0;
    Vec3 dirToLight[kMaxDirectionalLights], dirColor[kMaxDirectionalLights];
    std::span<const LightData> lights;
  } m_pass;
  int m_maxInstances = 1;           ///< per call, from the vertex uniform space
  std::vector<Mat4> m_instanceModels;
  std::vector<uint8_t> m_taken;     ///< per opaque item of a pass: already drawn as an instance
  uint32_t m_copyProgram = 0;
  uint32_t m_emptyVao = 0;
  /// Samplers for lit textures by wrap (clamp, repeat) and image: the smooth full image
  /// first, then one per mip level (see texture_level.h). Made when first needed.
  static constexpr int kSamplerLevels = 16;
  uint32_t m_samplers[2][kSamplerLevels + 1] = {};
  uint32_t m_boundSampler = 0;
  void bindSampler(bool repeat, int level);
  std::vector<EffectProgram> m_effects;

  uint32_t m_uiProgram = 0;
  int m_uiScreen = -1, m_uiTexture = -1;
  uint32_t m_uiVao = 0, m_uiVbo = 0;
  size_t m_uiVboBytes = 0;
  std::vector<UiVertex> m_uiVertices;
  uint32_t m_uiBoundTexture = 0;
  int m_uiDraws = 0;
  uint32_t m_atlasTexture = 0;
  uint32_t m_whiteTexture = 0;  ///< 1x1, for lit materials without a texture
  bool m_compilerUsed = false;
  GlyphAtlas m_atlas;
  TextLayout m_layout;
};

template <class Lookup>
void GlDevice::drawUi(const ui::DrawList& list, glm::ivec2 screen, Lookup&& lookup, FrameStats& stats) {
  if (list.size() == 0) return;
  // Baking a glyph can restart a full atlas, which leaves the quads made before it
  // pointing at nothing: build the list again (the atlas then holds what it needs).
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint32_t generation = m_atlas.generation();
    uiBegin(screen);
    for (const ui::DrawCommand& c : list) {
      if (c.kind == ui::DrawCommand::Kind::Rect) {
        UiTexture tex = c.rect.texture ? lookup(c.rect.texture) : UiTexture{};
        uiRect(c.rect, tex);
      } else {
        uiText(c.text);
      }
    }
    if (generation == m_atlas.generation()) break;
  }
  uiFlush();
  stats.drawCalls += m_uiDraws;
  m_uiDraws = 0;
}

}  // namespace engine::render::detail
