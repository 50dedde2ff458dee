#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/image_effect.h"
#include "engine/render/image_io.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_chunks.h"
#include "engine/render/occlusion.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture_level.h"
#include "engine/render/view_culling.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::render {

namespace {
/// Light indices in a draw's light set are bytes.
constexpr size_t kMaxLightsPerCamera = 255;
}  // namespace

/// Per-frame buffers, reserved once and reused.
struct RenderSystem::Scratch {
  std::vector<detail::DrawItem> opaque;
  std::vector<detail::DrawItem> transparent;
  std::vector<detail::LightData> lights;
  std::vector<ImageEffect*> effects;
  // Occlusion culling: the buffer, the occluders the camera may see (near first) and
  // which entries of the batch being chosen are drawn.
  struct OccluderRef {
    const StaticBatch* batch;
    const StaticBatch::Occluder* occluder;
    float distance;
  };
  detail::OcclusionBuffer occlusion;
  std::vector<OccluderRef> occluders;
  std::vector<uint8_t> shown;
  std::vector<detail::DrawItem> hidden;  // opaque objects behind occluders
};

RenderSystem::RenderSystem(const RenderDesc& desc)
    : m_desc(desc), m_font(std::make_unique<Font>(desc.fontPath)), m_scratch(std::make_unique<Scratch>()) {
  m_scratch->opaque.reserve(1024);
  m_scratch->transparent.reserve(128);
  m_scratch->lights.reserve(kMaxLightsPerCamera);
  m_scratch->effects.reserve(8);
  m_scratch->hidden.reserve(256);
  m_cameras.reserve(8);
  m_lights.reserve(64);
  m_renderers.reserve(2048);
  setRenderScale(desc.renderScale);
  if (desc.backend != RenderBackend::Null) {
    m_gl = std::make_unique<detail::GlDevice>(desc.backend == RenderBackend::OpenGLES3, *m_font);
    if (!m_gl->ok()) {
      core::logError("render.init", "the renderer's shaders did not build; drawing nothing");
      m_gl.reset();
    }
  }
}

RenderSystem::~RenderSystem() {
  // GL objects go while the device (and its context) still exist.
  m_batches.clear();
  m_textures.clear();
  m_temporaries.clear();
  m_gl.reset();
}

void RenderSystem::setRenderScale(float scale) { m_renderScale = std::clamp(scale, 0.25f, 1.0f); }

bool RenderSystem::supportsImageEffects() const { return m_gl != nullptr || m_desc.nullImageEffects; }

// --- registration ------------------------------------------------------------------

namespace {
template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);  // keeps order: cameras of equal depth draw in join order
}
}  // namespace

void RenderSystem::addCamera(Camera& camera) {
  camera.m_order = m_nextCameraOrder++;
  m_cameras.push_back(&camera);
}
void RenderSystem::removeCamera(Camera& camera) { eraseOne(m_cameras, &camera); }
void RenderSystem::addLight(Light& light) { m_lights.push_back(&light); }
void RenderSystem::removeLight(Light& light) { eraseOne(m_lights, &light); }
void RenderSystem::addRenderer(MeshRenderer& renderer) {
  m_renderers.push_back(&renderer);
  if (renderer.isStatic() && !renderer.isBatched()) m_batchPending = true;
}
void RenderSystem::removeRenderer(MeshRenderer& renderer) {
  auto it = std::find(m_renderers.begin(), m_renderers.end(), &renderer);
  if (it == m_renderers.end()) return;
  *it = m_renderers.back();
  m_renderers.pop_back();
}

// --- textures ------------------------------------------------------------------------

ui::TextureHandle RenderSystem::createRenderTexture(const RenderTextureDesc& desc) {
  size_t slot = 0;
  while (slot < m_textures.size() && (m_textures[slot].image || m_textures[slot].target)) ++slot;
  if (slot == m_textures.size()) m_textures.emplace_back();
  auto handle = ui::TextureHandle(slot + 1);
  RenderTextureDesc d = desc;
  d.width = std::max(d.width, 1);
  d.height = std::max(d.height, 1);
  m_textures[slot].target = std::make_unique<RenderTexture>(*this, d, handle);
  return handle;
}

ui::TextureHandle RenderSystem::registerTexture(std::shared_ptr<Texture> texture) {
  if (!ENGINE_CHECK(texture != nullptr)) return 0;
  size_t slot = 0;
  while (slot < m_textures.size() && (m_textures[slot].image || m_textures[slot].target)) ++slot;
  if (slot == m_textures.size()) m_textures.emplace_back();
  m_textures[slot].image = std::move(texture);
  return ui::TextureHandle(slot + 1);
}

RenderTexture* RenderSystem::renderTexture(ui::TextureHandle handle) const {
  if (handle == 0 || handle > m_textures.size()) return nullptr;
  return m_textures[handle - 1].target.get();
}

void RenderSystem::releaseTexture(ui::TextureHandle handle) {
  if (handle == 0 || handle > m_textures.size()) return;
  m_textures[handle - 1] = {};
}

RenderTexture& RenderSystem::temporary(int index, glm::ivec2 size) {
  while (int(m_temporaries.size()) <= index) m_temporaries.emplace_back();
  auto& t = m_temporaries[size_t(index)];
  if (!t || t->width() != size.x || t->height() != size.y)
    t = std::make_unique<RenderTexture>(*this, RenderTextureDesc{.width = size.x, .height = size.y, .depth = true}, 0);
  return *t;
}

// --- static batching -------------------------------------------------------------------

namespace {
/// The sphere around a mesh's bounds placed by `model`.
/// @return the largest scale along the model's axes.
float worldSphere(const Mat4& model, const Bounds& b, Vec3& center, float& radius) {
  center = Vec3(model * Vec4(b.center(), 1.0f));
  float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  radius = glm::length(b.extents()) * scale;
  return scale;
}

/// The world-space box around a mesh's bounds placed by `model`.
Bounds worldBox(const Mat4& model, const Bounds& b) {
  const Vec3 center = Vec3(model * Vec4(b.center(), 1.0f));
  const Mat3 m(model);
  const Vec3 e = b.extents();
  const Vec3 half = glm::abs(m[0]) * e.x + glm::abs(m[1]) * e.y + glm::abs(m[2]) * e.z;
  return {center - half, center + half};
}

// Sources that hide enough to be worth drawing into the occlusion buffer: opaque, at
// least this big (the radius of their bounding sphere, in metres), and made of few
// triangles (walls, floors, cupboards and beds are boxes; a round lamp is not worth it).
constexpr float kOccluderRadius = 0.5f;
constexpr size_t kMaxOccluderTriangles = 96;

/// Keeps `data` placed by `model` as an occluder of `batch` that lives with its entry.
void addOccluder(StaticBatch& batch, size_t entry, const MeshData& data, const Mat4& model, float radius) {
  if (batch.material->desc().transparent || radius < kOccluderRadius) return;
  if (data.indices.empty() || data.indices.size() / 3 > kMaxOccluderTriangles) return;
  MeshData placed;
  placed.append(data, model);
  const auto first = uint32_t(batch.occluderIndices.size());
  detail::appendOccluderPolygons(placed, batch.occluderVertices, batch.occluderIndices);
  batch.occluders.push_back({uint32_t(entry), first, uint32_t(batch.occluderIndices.size()) - first, placed.bounds()});
}
}  // namespace

void RenderSystem::combineStatic() {
  m_batchPending = false;
  std::vector<MeshRenderer*> todo;
  for (MeshRenderer* r : m_renderers)
    if (r->isStatic() && !r->isBatched() && r->mesh() && r->material()) todo.push_back(r);
  if (todo.empty()) return;
  // Merged by material and layer, and by cell of the floor plan, so a batch can still
  // be culled and sorted near to far like the objects it replaces.
  constexpr float kCell = 8.0f;
  // Larger parts are cut into pieces of this size (see mesh_chunks.h), and those into
  // cells of kLightCell, so a lamp above a floor is summed per vertex closely enough.
  constexpr float kChunk = 1.5f;
  constexpr float kLightCell = 0.5f;
  const float lightCellRadius = kLightCell * 0.5f * std::sqrt(2.0f);  // a square cell's
  auto key = [](const MeshRenderer* r) {
    Vec3 c = Vec3(r->transform().localToWorld() * Vec4(r->mesh()->bounds().center(), 1.0f));
    return std::tuple(r->material().get(), r->gameObject().layer(), int(std::floor(c.x / kCell)),
                      int(std::floor(c.z / kCell)));
  };
  std::stable_sort(todo.begin(), todo.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  for (size_t begin = 0; begin < todo.size();) {
    size_t end = begin;
    while (end < todo.size() && key(todo[end]) == key(todo[begin])) ++end;
    auto batch = std::make_unique<StaticBatch>();
    batch->material = todo[begin]->material();
    batch->layer = todo[begin]->gameObject().layer();
    MeshData merged, placed;
    std::vector<detail::MeshChunk> chunks;
    for (size_t i = begin; i < end; ++i) {
      MeshRenderer* r = todo[i];
      r->m_batch = batch.get();
      r->m_batchEntry = batch->entries.size();
      const Mat4& model = r->transform().localToWorld();
      Vec3 center;
      float radius;
      worldSphere(model, r->mesh()->bounds(), center, radius);
      if (radius <= kChunk) {
        auto first = uint32_t(merged.indices.size());
        merged.append(r->mesh()->data(), model);
        batch->entries.push_back({r, first, uint32_t(merged.indices.size()) - first, true, center, radius});
        batch->entries.back().box = worldBox(model, r->mesh()->bounds());
        addOccluder(*batch, r->m_batchEntry, r->mesh()->data(), model, radius);
      } else {
        // Floors and walls in pieces, each with its own lights.
        placed.vertices.clear();
        placed.indices.clear();
        placed.append(r->mesh()->data(), model);
        chunks.clear();
        detail::appendChunked(placed, kChunk, merged, chunks, kLightCell);
        addOccluder(*batch, r->m_batchEntry, placed, Mat4(1), radius);
        for (const detail::MeshChunk& c : chunks)
          batch->entries.push_back({r, c.firstIndex, c.indexCount, true, c.bounds.center(),
                                    glm::length(c.bounds.extents()), lightCellRadius, detail::kAnyNormal, c.bounds});
      }
      r->m_batchEntries = batch->entries.size() - r->m_batchEntry;
    }
    // The ways each entry's faces turn, for where highlights can show.
    for (StaticBatch::Entry& e : batch->entries) {
      e.normals = 0;
      for (uint32_t i = e.firstIndex; i < e.firstIndex + e.indexCount; ++i)
        e.normals = uint8_t(e.normals | detail::normalBits(merged.vertices[merged.indices[i]].normal));
    }
    batch->mesh = Mesh::create(std::move(merged));
    batch->center = batch->mesh->bounds().center();
    batch->radius = glm::length(batch->mesh->bounds().extents());
    m_batches.push_back(std::move(batch));
    begin = end;
  }
  reserveOcclusion();
}

void RenderSystem::sceneUnloaded(scene::World&) {
  std::erase_if(m_batches, [](const std::unique_ptr<StaticBatch>& b) { return !b->anyRenderer(); });
}

// --- frame -----------------------------------------------------------------------------

namespace {

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool sphereVisible(Vec3 c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

bool layerVisible(uint32_t mask, int layer) { return (mask >> uint32_t(layer)) & 1u; }

/// What a camera makes of a static batch's entry.
constexpr uint8_t kNotShown = 0;  // not live, or outside the frustum
constexpr uint8_t kShown = 1;
constexpr uint8_t kHidden = 2;  // in the frustum, but wholly behind occluders

/// Marks in `shown` what a camera makes of each entry of `batch` (kShown, or kHidden
/// with an occlusion buffer). @return how many are hidden, of `inView` in the frustum.
int markShown(const StaticBatch& batch, const Frustum& frustum, const detail::OcclusionBuffer* occlusion,
              std::vector<uint8_t>& shown, int& inView) {
  const auto& entries = batch.entries;
  shown.resize(entries.size());  // reserved for the largest batch: no allocation
  inView = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const StaticBatch::Entry& e = entries[i];
    // (An empty source has no range: a count of 0 would draw the whole batch from its
    // place, or read past the end of it.)
    const bool seen = e.renderer && e.live && e.indexCount > 0 && frustum.sphereVisible(e.center, e.radius);
    shown[i] = seen ? kShown : kNotShown;
    inView += seen;
  }
  if (!occlusion || inView == 0) return 0;
  const bool whole = !occlusion->boxVisible(batch.mesh->bounds());
  int hidden = 0;
  for (size_t i = 0; i < entries.size(); ++i)
    if (shown[i] == kShown && (whole || !occlusion->boxVisible(entries[i].box))) {
      shown[i] = kHidden;
      ++hidden;
    }
  return hidden;
}

/// Objects alike (one mesh and material) draw as instances of one call whose lights
/// and texture level they all share, so a hidden one still shapes how the others look:
/// the hidden ones with an alike object in `opaque` go back into it (and are drawn),
/// the others are left out. @return how many were left out.
int keepAlikeOfShown(std::vector<detail::DrawItem>& opaque, std::span<const detail::DrawItem> hidden) {
  const size_t shown = opaque.size();
  int skipped = 0;
  for (const detail::DrawItem& h : hidden) {
    bool alike = false;
    for (size_t i = 0; i < shown && !alike; ++i) alike = opaque[i].mesh == h.mesh && opaque[i].material == h.material;
    if (alike) opaque.push_back(h);
    else ++skipped;
  }
  return skipped;
}

}  // namespace

void RenderSystem::reserveOcclusion() {
  size_t occluders = 0, entries = 0;
  for (const auto& b : m_batches) {
    occluders += b->occluders.size();
    entries = std::max(entries, b->entries.size());
  }
  m_scratch->occluders.reserve(occluders);
  m_scratch->shown.reserve(entries);
}

void RenderSystem::drawOccluders(const Mat4& viewProjection, Vec3 eye, uint32_t cullingMask) {
  detail::OcclusionBuffer& buffer = m_scratch->occlusion;
  buffer.begin(viewProjection);
  const Frustum frustum(viewProjection);
  auto& list = m_scratch->occluders;
  list.clear();
  for (const auto& b : m_batches) {
    // (A material may turn see-through after the batch was made.)
    if (!layerVisible(cullingMask, b->layer) || b->material->desc().transparent) continue;
    for (const StaticBatch::Occluder& o : b->occluders) {
      if (o.entry >= b->entries.size()) continue;
      const StaticBatch::Entry& e = b->entries[o.entry];
      if (!e.renderer || !e.live) continue;
      const Vec3 center = o.box.center(), extents = o.box.extents();
      if (!frustum.sphereVisible(center, glm::length(extents))) continue;
      list.push_back({b.get(), &o, glm::length(glm::max(glm::abs(eye - center) - extents, Vec3(0)))});
    }
  }
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  for (const Scratch::OccluderRef& ref : list) {
    const StaticBatch::Occluder& o = *ref.occluder;
    // One already hidden by nearer ones adds nothing; testing it costs less than drawing it.
    if (!buffer.boxVisible(o.box)) continue;
    buffer.addOccluder(ref.batch->occluderVertices,
                       std::span(ref.batch->occluderIndices).subspan(o.firstIndex, o.indexCount));
  }
  buffer.finish();
}

void RenderSystem::collectEffects(Camera& camera) {
  auto& effects = m_scratch->effects;
  effects.clear();
  for (const auto& c : camera.gameObject().components())
    if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && e->isActiveAndEnabled()) effects.push_back(e);
}

void RenderSystem::render(scene::World& world) {
  m_stats = {};
  const double now = world.clock().unscaledTime();
  if (m_batchPending) combineStatic();
  if (!m_cameras.empty()) {
    bool built = false;
    while (buildPendingShaderVariant()) built = true;
    // What building them touched of the compiler goes before the draws: the peak of
    // the scene's first frame is the programs and the draws' own compiling, not both.
    if (built) m_gl->releaseCompilerPages();
  }
  const int variantsBefore = m_gl ? m_gl->litVariantCount() : 0;
  // Lower depth first; equal depths in the order the cameras joined.
  std::sort(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->desc().depth != b->desc().depth) return a->desc().depth < b->desc().depth;
    return a->order() < b->order();
  });
  // Screen cameras draw into a smaller image when scaled, enlarged once at the end.
  RenderTexture* screen = nullptr;
  if (m_gl && m_renderScale < 1.0f && !m_cameras.empty()) {
    glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(Vec2(m_screenSize) * m_renderScale)), glm::ivec2(1));
    screen = &temporary(2, scaled);
  }
  // The screen is cleared black where no camera draws, so no old frame shows: right
  // before the first camera that draws to it (after those drawing into images, so the
  // two clears do not both reach the pixels), and not at all when that camera clears
  // the whole screen itself or a scaled image is enlarged over all of it.
  bool screenReady = screen != nullptr || !m_gl;
  // A screen camera that clears the whole screen hides every screen camera before it
  // (the view from a hiding place, drawn over the player's own): those draw nothing.
  const Camera* firstShown = nullptr;
  for (const Camera* camera : m_cameras)
    if (!camera->desc().target && clearsWholeScreen(*camera)) firstShown = camera;
  bool shown = firstShown == nullptr;
  for (Camera* camera : m_cameras) {
    shown = shown || camera == firstShown;
    if (!shown && !camera->desc().target) continue;
    if (const float interval = camera->desc().renderInterval; interval > 0.0f && camera->desc().target) {
      // Slots of the interval from the start of the clock, alike for every camera.
      const auto slot = int64_t(std::floor(now / double(interval)));
      if (slot == camera->m_drawnSlot) continue;
      camera->m_drawnSlot = slot;
    }
    if (!screenReady && !camera->desc().target) {
      if (!clearsWholeScreen(*camera)) m_gl->clearScreen(m_screenSize);
      screenReady = true;
    }
    renderCamera(*camera, screen);
  }
  if (m_gl) m_stats.shaderVariantsBuilt = m_gl->litVariantCount() - variantsBefore;
  // Programs are built in a scene's first frames (and the driver compiles its own
  // pieces for their first draws); the compiler waits for the next ones.
  if (m_gl && m_pendingVariants.empty()) m_gl->releaseCompiler();
  if (!screenReady) m_gl->clearScreen(m_screenSize);
  if (screen) m_gl->blit(*screen, 0, {0, 0, m_screenSize.x, m_screenSize.y}, nullptr);
  if (!m_gl) {
    m_stats.uiCommands = int((m_retainedUi ? m_retainedUi->size() : 0) + (m_overlayUi ? m_overlayUi->size() : 0));
    return;
  }
  auto lookup = [this](ui::TextureHandle h) -> detail::UiTexture {
    if (h == 0 || h > m_textures.size()) return {};
    const TextureEntry& e = m_textures[h - 1];
    if (e.target) return {e.target->colorTexture(), true};
    if (e.image) return {m_gl->textureName(*e.image), false};
    return {};
  };
  for (const ui::DrawList* list : {m_retainedUi, m_overlayUi}) {
    if (!list) continue;
    m_stats.uiCommands += int(list->size());
    m_gl->drawUi(*list, m_screenSize, lookup, m_stats);
  }
  m_gl->bindScreen(m_screenSize);
}

namespace {
glm::ivec4 pixelViewport(const ViewportRect& v, glm::ivec2 size) {
  return {int(std::lround(v.x * float(size.x))), int(std::lround(v.y * float(size.y))),
          int(std::lround(v.width * float(size.x))), int(std::lround(v.height * float(size.y)))};
}
}  // namespace

bool RenderSystem::clearsWholeScreen(const Camera& camera) const {
  const CameraDesc& d = camera.desc();
  if (d.clearFlags != ClearFlags::SolidColor || !camera.isActiveAndEnabled()) return false;
  glm::ivec4 v = pixelViewport(d.viewport, m_screenSize);
  return v.x <= 0 && v.y <= 0 && v.x + v.z >= m_screenSize.x && v.y + v.w >= m_screenSize.y;
}

void RenderSystem::renderCamera(Camera& camera, RenderTexture* screen) {
  const CameraDesc& d = camera.desc();
  RenderTexture* target = screen;
  if (d.target) {
    target = renderTexture(d.target);
    if (!target) return;  // its render texture was released
  }
  glm::ivec2 size = target ? glm::ivec2(target->width(), target->height()) : m_screenSize;
  glm::ivec4 viewport = pixelViewport(d.viewport, size);
  if (viewport.z <= 0 || viewport.w <= 0) return;
  ++m_stats.cameras;

  collectEffects(camera);
  const bool effects = !m_scratch->effects.empty() && supportsImageEffects();
  if (!m_gl) {
    if (effects) runEffects(camera, target, viewport);
    return;
  }

  detail::SceneView view;
  view.view = camera.viewMatrix();
  view.projection = camera.projectionMatrix(float(viewport.z) / float(viewport.w));
  view.cameraPosition = camera.transform().position();
  view.clear = d.clearFlags;
  view.clearColor = d.clearColor;
  view.fog = d.fog;
  if (effects) {
    view.framebuffer = temporary(0, {viewport.z, viewport.w}).framebuffer();
    view.viewport = {0, 0, viewport.z, viewport.w};
  } else {
    view.framebuffer = target ? target->framebuffer() : 0;
    view.viewport = viewport;
  }

  const Frustum frustum(view.projection * view.view);

  // Lights this camera may see: directional ones first (a pass takes the first two),
  // then lamps whose reach touches the view.
  auto& lights = m_scratch->lights;
  lights.clear();
  for (bool directional : {true, false}) {
    for (Light* l : m_lights) {
      const LightDesc& ld = l->desc();
      if ((ld.type == LightType::Directional) != directional) continue;
      const scene::Transform& t = l->transform();
      if (!directional && !frustum.sphereVisible(t.position(), ld.range)) continue;
      if (lights.size() >= kMaxLightsPerCamera) break;
      detail::LightData data;
      data.kind = directional                  ? detail::LightKind::Directional
                  : ld.type == LightType::Point ? detail::LightKind::Point
                                                : detail::LightKind::Spot;
      data.position = t.position();
      data.direction = t.forward();
      data.color = ld.color * ld.intensity;
      data.range = std::max(ld.range, 1e-3f);
      data.invRange = 1.0f / data.range;
      if (ld.type == LightType::Spot) {
        data.outerAngle = std::clamp(ld.spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad;
        data.innerAngle = std::clamp(std::min(ld.innerSpotAngle, ld.spotAngle), 0.0f, 179.0f) * 0.5f * kDegToRad;
        data.cosOuter = std::cos(data.outerAngle);
        data.cosInner = std::max(std::cos(data.innerAngle), data.cosOuter + 1e-4f);
      }
      lights.push_back(data);
    }
  }

  // What this camera sees, each with the lights that reach it.
  auto& opaque = m_scratch->opaque;
  auto& transparent = m_scratch->transparent;
  opaque.clear();
  transparent.clear();
  auto add = [&](const detail::DrawItem& item) {
    (item.material->desc().transparent ? transparent : opaque).push_back(item);
  };
  // How many pixels a metre covers at unit depth (perspective) or anywhere (orthographic).
  const bool orthographic = view.projection[2][3] == 0.0f;
  const float pixelsPerUnit = std::abs(view.projection[1][1]) * float(viewport.w) * 0.5f;
  const Vec3 viewForward = camera.transform().forward();
  auto small = [&](Vec3 center, float radius) {
    float depth = 1.0f;
    if (!orthographic) {
      depth = glm::dot(center - view.cameraPosition, viewForward);
      if (depth <= radius) return false;  // the camera is (nearly) inside it
    }
    return radius * pixelsPerUnit / depth <= detail::kVertexLightPixels;
  };
  // Which image of its texture an item samples, from how many texels a pixel spans on it.
  auto levelFor = [&](const Material& m, const Mesh& mesh, float scale, Vec3 center, float radius) {
    const MaterialDesc& md = m.desc();
    if (!md.texture) return detail::kSmoothLevel;
    const Texture& texture = *md.texture;
    const float uvPerMetre = md.uvMode == UvMode::World ? 1.0f : mesh.uvPerMetre() / std::max(scale, 1e-6f);
    float distance = 1.0f, nearest = 1.0f;
    if (!orthographic) {
      distance = glm::distance(center, view.cameraPosition);
      nearest = distance - radius;
    }
    return detail::textureLevel(float(texture.width()) * md.tiling * uvPerMetre, nearest, distance, pixelsPerUnit,
                                detail::mipLevels(texture.width(), texture.height()));
  };
  auto lightsFor = [&](const Material& m, Vec3 center, float radius, float cellRadius = 0.0f,
                       uint8_t normals = detail::kAnyNormal) {
    const MaterialDesc& md = m.desc();
    // (An orthographic camera has no eye point to reflect towards.)
    const detail::SurfaceView surface{.eye = view.cameraPosition, .normals = normals};
    return md.unlit ? detail::LightSet{}
                    : detail::assignLights(lights, center, radius, md.specular * (md.transparent ? md.baseColor.w : 1.0f),
                                           small(center, radius), cellRadius, orthographic ? nullptr : &surface);
  };
  // Perspective views skip what the big static pieces hide (the minimap's view from
  // above has little behind anything).
  const detail::OcclusionBuffer* occlusion = nullptr;
  if (m_occlusionCulling && !orthographic) {
    drawOccluders(view.projection * view.view, view.cameraPosition, d.cullingMask);
    occlusion = &m_scratch->occlusion;
  }
  for (MeshRenderer* r : m_renderers) {
    if (r->isBatched() || !r->mesh() || !r->material()) continue;
    if (!layerVisible(d.cullingMask, r->gameObject().layer())) continue;
    const Mat4& model = r->transform().localToWorld();
    Vec3 center;
    float radius;
    const float scale = worldSphere(model, r->mesh()->bounds(), center, radius);
    if (!frustum.sphereVisible(center, radius)) continue;
    const bool hidden = occlusion && !occlusion->boxVisible(worldBox(model, r->mesh()->bounds()));
    if (hidden && r->material()->desc().transparent) {
      ++m_stats.drawsOccluded;
      continue;
    }
    detail::DrawItem item{r->mesh().get(), r->material().get(), model, 0, 0, glm::distance(center, view.cameraPosition),
                          lightsFor(*r->material(), center, radius), levelFor(*r->material(), *r->mesh(), scale, center, radius)};
    if (hidden) m_scratch->hidden.push_back(item);
    else add(item);
  }
  for (const auto& b : m_batches) {
    if (!layerVisible(d.cullingMask, b->layer) || !frustum.sphereVisible(b->center, b->radius)) continue;
    // Consecutive live, visible sources lit alike (the same lights per pixel) draw as
    // one call.
    const auto& entries = b->entries;
    const std::vector<uint8_t>& shown = m_scratch->shown;
    int inView = 0;
    const int hidden = markShown(*b, frustum, occlusion, m_scratch->shown, inView);
    if (hidden == inView) {  // all of it behind walls (or none of it in view)
      m_stats.drawsOccluded += hidden;
      continue;
    }
    auto drawn = [&](const StaticBatch::Entry& e) { return shown[size_t(&e - entries.data())] != kNotShown; };
    auto level = [&](const StaticBatch::Entry& e) { return levelFor(*b->material, *b->mesh, 1.0f, e.center, e.radius); };
    // A source this camera sees edge on starts no draw, and rides along in one without a
    // say in its lights or level (it has no pixels); a draw ends at its last seen source.
    auto unseen = [&](const StaticBatch::Entry& e) { return orthographic && !detail::orthographicViewSees(e.normals, viewForward); };
    // Sources hidden behind occluders join runs as if they showed, so the sources that
    // do show are lit and sample their texture exactly as they would without culling
    // (sources one level apart share the sharper level); a run keeps only the range
    // from its first to its last source that shows, and a run of hidden ones is skipped.
    for (size_t i = 0; i < entries.size();) {
      const size_t start = i;
      const StaticBatch::Entry& first = entries[i++];
      if (!drawn(first) || unseen(first)) continue;
      detail::DrawItem item{b->mesh.get(), b->material.get(), Mat4(1), first.firstIndex, first.indexCount,
                            glm::distance(first.center, view.cameraPosition),
                            lightsFor(*b->material, first.center, first.radius, first.cellRadius, first.normals), level(first)};
      size_t lastSeen = start, firstShown = SIZE_MAX, lastShown = 0;
      if (shown[start] == kShown) firstShown = lastShown = start;
      for (; i < entries.size() && drawn(entries[i]); ++i) {
        const StaticBatch::Entry& e = entries[i];
        if (unseen(e)) continue;
        // Entries one level apart share a draw at the sharper level.
        const int entryLevel = level(e);
        if (std::abs(entryLevel - item.textureLevel) > 1 ||
            !detail::mergeLightSets(item.lights, lightsFor(*b->material, e.center, e.radius, e.cellRadius, e.normals)))
          break;
        item.textureLevel = std::min(item.textureLevel, entryLevel);
        lastSeen = i;
        if (shown[i] == kShown) {
          firstShown = std::min(firstShown, i);
          lastShown = i;
        }
        item.distance = std::min(item.distance, glm::distance(e.center, view.cameraPosition));
      }
      for (size_t k = start; k <= lastSeen; ++k)
        m_stats.drawsOccluded += shown[k] == kHidden && (firstShown == SIZE_MAX || k < firstShown || k > lastShown);
      if (firstShown == SIZE_MAX) continue;
      item.firstIndex = entries[firstShown].firstIndex;
      item.indexCount = entries[lastShown].firstIndex + entries[lastShown].indexCount - item.firstIndex;
      add(item);
    }
  }
  m_stats.drawsOccluded += keepAlikeOfShown(opaque, m_scratch->hidden);
  m_scratch->hidden.clear();
  // Near first: a software rasteriser skips shading what the depth test rejects.
  std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) { return a.distance > b.distance; });

  m_gl->drawScene(view, m_environment, lights, opaque, transparent, m_stats);
  if (effects) runEffects(camera, target, viewport);
}

void RenderSystem::runEffects(Camera&, RenderTexture* target, glm::ivec4 viewport) {
  // The camera's image is in temporary 0; effects ping-pong between 0 and 1.
  glm::ivec2 size{viewport.z, viewport.w};
  RenderTexture* source = &temporary(0, size);
  RenderTexture* destination = &temporary(1, size);
  // Effects may enable or disable others while they run: take the list as it was.
  for (ImageEffect* effect : m_scratch->effects) {
    ++m_stats.imageEffects;
    effect->onRenderImage(*source, *destination);
    std::swap(source, destination);
  }
  if (m_gl) m_gl->blit(*source, target ? target->framebuffer() : 0, viewport, nullptr);
}

void RenderSystem::blit(RenderTexture& source, RenderTexture& destination, const Material* material) {
  ++m_stats.blits;
  if (m_gl) m_gl->blit(source, destination.framebuffer(), {0, 0, destination.width(), destination.height()}, material);
}

void blit(RenderTexture& source, RenderTexture& destination, const Material* material) {
  source.renderer().blit(source, destination, material);
}

// --- read-back -------------------------------------------------------------------------

bool RenderSystem::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const {
  if (!m_gl || width <= 0 || height <= 0) return false;
  m_gl->readPixels(0, x, y, width, height, m_screenSize.y, rgba);
  return true;
}

bool RenderSystem::screenshot(const std::string& path) const {
  std::vector<uint8_t> pixels;
  if (!readPixels(0, 0, m_screenSize.x, m_screenSize.y, pixels)) {
    core::logError("render.screenshot", "no picture to write to '%s' (headless renderer)", path.c_str());
    return false;
  }
  return writePng(path, m_screenSize.x, m_screenSize.y, pixels.data());
}

// --- render textures ---------------------------------------------------------------------

RenderTexture::RenderTexture(RenderSystem& owner, const RenderTextureDesc& desc, ui::TextureHandle handle)
    : m_owner(owner), m_desc(desc), m_handle(handle) {
  createGpu();
}

RenderTexture::~RenderTexture() { releaseGpu(); }

void RenderTexture::createGpu() {
  if (detail::GlDevice* gl = m_owner.device())
    gl->createTarget(m_desc.width, m_desc.height, m_desc.depth, m_framebuffer, m_color, m_depth);
}

void RenderTexture::releaseGpu() {
  if (detail::GlDevice* gl = m_owner.device()) gl->releaseTarget(m_framebuffer, m_color, m_depth);
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba) const {
  detail::GlDevice* gl = m_owner.device();
  if (!gl) return false;
  gl->readPixels(m_framebuffer, 0, 0, m_desc.width, m_desc.height, m_desc.height, rgba);
  return true;
}

// --- shader variants made ahead ----------------------------------------------------

std::vector<uint32_t> RenderSystem::shaderVariants() const {
  std::vector<uint32_t> keys;
  if (m_gl) m_gl->litVariantKeys(keys);
  return keys;
}

uint64_t RenderSystem::shaderVariantsMark() const { return m_gl ? m_gl->passMark() : 0; }

std::vector<uint32_t> RenderSystem::shaderVariantsUsedSince(uint64_t mark) const {
  std::vector<uint32_t> keys;
  if (m_gl) m_gl->litVariantKeysUsedSince(mark, keys);
  return keys;
}

uint64_t RenderSystem::shaderVariantsVersion() const { return m_gl ? m_gl->litVariantsVersion() : 0; }

void RenderSystem::prepareShaderVariants(std::span<const uint32_t> keys) {
  if (!m_gl) return;
  // Kept last first, so the first key asked for is built first.
  m_pendingVariants.insert(m_pendingVariants.begin(), keys.rbegin(), keys.rend());
}

bool RenderSystem::buildPendingShaderVariant() {
  while (m_gl && !m_pendingVariants.empty()) {
    const uint32_t key = m_pendingVariants.back();
    m_pendingVariants.pop_back();
    const int before = m_gl->litVariantCount();
    if (!m_gl->prepareLitVariant(key)) {
      core::logWarning("render.variant_key", "a kept shader variant (0x%x) is not one this build draws; skipped", key);
      continue;
    }
    if (m_gl->litVariantCount() == before) continue;  // built already: try the next
    if (m_pendingVariants.empty())
      core::logInfo("render.variants_ready", "the kept shader variants are built (%d in all)", m_gl->litVariantCount());
    return true;
  }
  return false;
}

}  // namespace engine::render
