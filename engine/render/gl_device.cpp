#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/resident_pages.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "engine/render/texture_level.h"

namespace engine::render::detail {

// --- resources owned by CPU-side objects -------------------------------------------

void GpuMesh::release() {
  if (device.lock() && uploaded) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
  vao = vbo = ibo = 0;
  uploaded = false;
}
GpuMesh::~GpuMesh() { release(); }

void GpuTexture::release() {
  if (device.lock() && uploaded) glDeleteTextures(1, &texture);
  texture = 0;
  uploaded = false;
}
GpuTexture::~GpuTexture() { release(); }

// --- device ------------------------------------------------------------------------

namespace {
// Lit program variant key: light counts by kind, then feature bits. Every lit variant
// sums kMaxVertexLights lights per vertex (unused ones are black): that costs little,
// and keeps the number of variants, each built the first time a draw needs it, small.
constexpr uint32_t kDirShift = 0, kPointShift = 2, kSpotShift = 5;
constexpr uint32_t kUnlit = 1u << 7, kTextured = 1u << 8, kWorldUv = 1u << 9, kFog = 1u << 10, kSpecular = 1u << 11,
                   kChecker = 1u << 12;
constexpr uint32_t kPixelLights = 7u << kPointShift | 3u << kSpotShift;

/// Never a real set: what a program holds before its first draw of a pass.
constexpr LightSet kNoLights{.points = 255};

uint32_t lightsKey(int dirs, int points, int spots) {
  return uint32_t(dirs) << kDirShift | uint32_t(points) << kPointShift | uint32_t(spots) << kSpotShift;
}

// Draws with three lamps per pixel are few (a few per cent of the route's pixels): they
// take the four-lamp variant with a black fourth, which spares a variant of each kind
// (llvmpipe holds each at about 2 MB) for a few pixels' worth of work.
int pointSlots(int points) { return points == 3 ? 4 : points; }

// The highlight term only where a light per pixel leaves one that can show (see
// LightSet::highlights): most pixels a glossy floor or wall covers are lit per pixel for
// the torch's cone edge alone, and skip the term.
uint32_t materialKey(const Material& m, const LightSet& set, uint32_t lights, bool fog) {
  const MaterialDesc& d = m.desc();
  uint32_t key = d.unlit ? kUnlit : lights;
  if (d.texture) key |= kTextured | (d.uvMode == UvMode::World ? kWorldUv : 0) | (d.checkerCells > 0 ? kChecker : 0);
  // A lit material without a texture draws with the textured programs and a white
  // texel: the same pixels, and llvmpipe holds memory for every linked program for the
  // whole run (nine programs fewer on the test house's route).
  else if (!d.unlit) key |= kTextured | kWorldUv;
  if (fog) key |= kFog;
  if (!d.unlit && (lights & kPixelLights) != 0 && d.specular > 0 && set.highlights) key |= kSpecular;
  return key;
}
}  // namespace

std::string GlDevice::header() const {
  return m_es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

uint32_t GlDevice::buildProgram(const std::string& vertex, const std::string& fragment, const char* what) {
  m_compilerUsed = true;
  auto compile = [&](GLenum type, const std::string& body) -> GLuint {
    std::string source = header() + body;
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      core::logError("render.shader_compile", "%s (%s shader): %s", what,
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Detached, the shader objects (source and compiled form) go now, not with the program.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    core::logError("render.shader_link", "%s: %s", what, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GlDevice::GlDevice(bool es, const Font& font)
    : m_es(es), m_font(font), m_token(std::make_shared<DeviceToken>()), m_atlas(font) {
  // Instances take four vectors each of the vertex uniforms; keep room for the rest.
  GLint vectors = 256;
  glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
  m_maxInstances = std::clamp((int(vectors) - 96) / 4, 1, kMaxInstancesPerDraw);
  m_instanceModels.resize(size_t(m_maxInstances));
  m_taken.reserve(1024);
  m_copyProgram = buildProgram(kFullscreenVertex, std::string(kEffectPrelude) + kCopyFragment, "copy");
  m_uiProgram = buildProgram(kUiVertex, kUiFragment, "ui");
  // The richest variant, built now, proves the lit shader compiles on this driver. Few
  // scenes draw with it (two directional lights), so it goes again: llvmpipe would hold
  // it for the whole run.
  LitProgram* lit =
      litProgram(lightsKey(kMaxDirectionalLights, kMaxPixelPointLights, kMaxPixelSpotLights) | kTextured | kWorldUv |
                 kFog | kSpecular);
  m_ok = lit && m_copyProgram && m_uiProgram;
  if (lit) {
    glDeleteProgram(lit->program);
    m_litPrograms.pop_back();
  }
  if (!m_ok) return;

  glUseProgram(m_uiProgram);
  m_uiScreen = glGetUniformLocation(m_uiProgram, "u_screen");
  m_uiTexture = glGetUniformLocation(m_uiProgram, "u_texture");
  glUniform1i(m_uiTexture, 0);
  glUseProgram(0);

  glGenVertexArrays(1, &m_emptyVao);

  glGenVertexArrays(1, &m_uiVao);
  glGenBuffers(1, &m_uiVbo);
  glBindVertexArray(m_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
  const auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, localX)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, radius)));
  glBindVertexArray(0);
  m_uiVertices.reserve(6 * 4096);

  glGenTextures(1, &m_atlasTexture);
  glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_atlas.size(), m_atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // Glyphs land texel on pixel; nearest keeps them exact.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenTextures(1, &m_whiteTexture);
  glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlDevice::releaseCompiler() {
  if (!m_compilerUsed) return;
  // The GLSL compiler's own tables (Mesa holds several MB) go until the next program.
  glReleaseShaderCompiler();
  m_compilerUsed = false;
  releaseCompilerPages();
}

void GlDevice::releaseCompilerPages() {
  const auto start = std::chrono::steady_clock::now();
  const size_t bytes = core::releaseLibraryPages("libLLVM");
  if (bytes == 0) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  core::logInfo("render.compiler_pages", "the shader compiler's pages handed back (%.1f MB of code and constants, %.2f ms)",
                double(bytes) / (1024.0 * 1024.0), ms);
}

GlDevice::~GlDevice() {
  for (LitProgram& p : m_litPrograms)
    if (p.program) glDeleteProgram(p.program);
  glDeleteProgram(m_copyProgram);
  glDeleteProgram(m_uiProgram);
  for (EffectProgram& e : m_effects)
    if (e.program) glDeleteProgram(e.program);
  for (auto& wrap : m_samplers)
    for (uint32_t& sampler : wrap)
      if (sampler) glDeleteSamplers(1, &sampler);
  glDeleteVertexArrays(1, &m_emptyVao);
  glDeleteVertexArrays(1, &m_uiVao);
  glDeleteBuffers(1, &m_uiVbo);
  glDeleteTextures(1, &m_atlasTexture);
  glDeleteTextures(1, &m_whiteTexture);
}

void GlDevice::upload(const Mesh& mesh) {
  GpuMesh& g = mesh.gpu();
  if (g.uploaded && !g.device.expired()) return;
  g.device = m_token;
  g.uploaded = true;
  const MeshData& d = mesh.data();
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(Vertex)), d.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  g.indexCount = uint32_t(d.indices.size());
}

void GlDevice::upload(const Texture& texture) {
  GpuTexture& g = texture.gpu();
  if (g.uploaded && !g.device.expired()) return;
  g.device = m_token;
  g.uploaded = true;
  const Image& img = texture.image();
  glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  texture.releasePixels();  // the GL copy is the one drawn from now on
  // What a lit draw samples is set per draw by bindSampler; these are for any other use:
  // smooth when enlarged, the nearest texel of the nearest mip level when shrunk.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = texture.repeats() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlDevice::LitProgram* GlDevice::litProgram(uint32_t key) {
  for (LitProgram& p : m_litPrograms)
    if (p.key == key) return p.program ? &p : nullptr;
  std::string defines = "#define DIR_LIGHTS " + std::to_string((key >> kDirShift) & 3) + "\n" +
                        "#define POINT_LIGHTS " + std::to_string((key >> kPointShift) & 7) + "\n" +
                        "#define SPOT_LIGHTS " + std::to_string((key >> kSpotShift) & 3) + "\n" +
                        "#define VERTEX_LIGHTS " + std::to_string(key & kUnlit ? 0 : kMaxVertexLights) + "\n" +
                        "#define MAX_INSTANCES " + std::to_string(m_maxInstances) + "\n";
  if (key & kUnlit) defines += "#define UNLIT 1\n";
  if (key & kTextured) defines += "#define TEXTURED 1\n";
  if (key & kWorldUv) defines += "#define WORLD_UV 1\n";
  if (key & kFog) defines += "#define FOG 1\n";
  if (key & kSpecular) defines += "#define SPECULAR 1\n";
  if (key & kChecker) defines += "#define CHECKER 1\n";
  LitProgram p;
  p.key = key;
  p.program = buildProgram(defines + kLitVertex, defines + kLitFragment, "lit");
  if (p.program) {
    auto loc = [&](const char* name) { return glGetUniformLocation(p.program, name); };
    p.models = loc("u_models[0]");
    p.viewProj = loc("u_viewProj");
    p.baseColor = loc("u_baseColor");
    p.texture = loc("u_texture");
    p.tiling = loc("u_tiling");
    p.emissive = loc("u_emissive");
    p.specular = loc("u_specular");
    p.ambient = loc("u_ambient");
    p.cameraPos = loc("u_cameraPos");
    p.fogColor = loc("u_fogColor");
    p.fogPlane = loc("u_fogPlane");
    p.dirToLight = loc("u_dirToLight[0]");
    p.dirColor = loc("u_dirColor[0]");
    p.pointPos = loc("u_pointPos[0]");
    p.pointColor = loc("u_pointColor[0]");
    p.spotPos = loc("u_spotPos[0]");
    p.spotColor = loc("u_spotColor[0]");
    p.spotDir = loc("u_spotDir[0]");
    p.spotCone = loc("u_spotCone[0]");
    p.vertexPos = loc("u_vertexPos[0]");
    p.vertexColor = loc("u_vertexColor[0]");
    p.vertexDir = loc("u_vertexDir[0]");
    p.vertexCone = loc("u_vertexCone[0]");
    p.checkerA = loc("u_checkerA");
    p.checkerB = loc("u_checkerB");
    p.checkerCells = loc("u_checkerCells");
    glUseProgram(p.program);
    glUniform1i(p.texture, 0);
  }
  m_litPrograms.push_back(p);
  return m_litPrograms.back().program ? &m_litPrograms.back() : nullptr;
}

void GlDevice::uploadPass(LitProgram& p) {
  p.pass = m_pass.id;
  p.lights = kNoLights;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &m_pass.viewProj[0][0]);
  glUniform3fv(p.cameraPos, 1, &m_pass.cameraPosition.x);
  glUniform3fv(p.ambient, 1, &m_pass.ambient.x);
  glUniform3fv(p.fogColor, 1, &m_pass.fogColor.x);
  glUniform4fv(p.fogPlane, 1, &m_pass.fogPlane.x);
  if (p.key & kUnlit) return;
  if (int n = int((p.key >> kDirShift) & 3)) {
    glUniform3fv(p.dirToLight, n, &m_pass.dirToLight[0].x);
    glUniform3fv(p.dirColor, n, &m_pass.dirColor[0].x);
  }
}

void GlDevice::uploadLights(LitProgram& p, const LightSet& set) {
  if (set == p.lights) return;
  p.lights = set;
  const std::span<const LightData> all = m_pass.lights;
  Vec4 pos[kMaxVertexLights], dir[kMaxVertexLights];
  Vec3 color[kMaxVertexLights];
  float cone[kMaxVertexLights];
  auto coneScale = [](const LightData& l) { return 1.0f / std::max(l.cosInner - l.cosOuter, 1e-4f); };
  for (int i = 0; i < set.points; ++i) {
    const LightData& l = all[set.point[i]];
    pos[i] = Vec4(l.position, l.invRange);
    color[i] = l.color;
  }
  const int pointSlots = int((p.key >> kPointShift) & 7);
  for (int i = set.points; i < pointSlots; ++i) {  // black
    pos[i] = Vec4(0, 0, 0, 1);
    color[i] = Vec3(0);
  }
  if (pointSlots) {
    glUniform4fv(p.pointPos, pointSlots, &pos[0].x);
    glUniform3fv(p.pointColor, pointSlots, &color[0].x);
  }
  for (int i = 0; i < set.spots; ++i) {
    const LightData& l = all[set.spot[i]];
    pos[i] = Vec4(l.position, l.invRange);
    color[i] = l.color;
    dir[i] = Vec4(l.direction, l.cosOuter);
    cone[i] = coneScale(l);
  }
  if (set.spots) {
    glUniform4fv(p.spotPos, set.spots, &pos[0].x);
    glUniform3fv(p.spotColor, set.spots, &color[0].x);
    glUniform4fv(p.spotDir, set.spots, &dir[0].x);
    glUniform1fv(p.spotCone, set.spots, cone);
  }
  for (int i = 0; i < kMaxVertexLights; ++i) {
    if (i >= set.vertexLights) {  // black
      pos[i] = Vec4(0, 0, 0, 1);
      color[i] = Vec3(0);
      dir[i] = Vec4(0, 0, 0, -2);
      cone[i] = 1.0f;
      continue;
    }
    const LightData& l = all[set.vertex[i]];
    pos[i] = Vec4(l.position, l.invRange);
    color[i] = l.color;
    // Without its cone a light shines all round: the cone term is then always 1.
    const bool withCone = (set.vertexCones >> i) & 1u;
    dir[i] = withCone ? Vec4(l.direction, l.cosOuter) : Vec4(0, 0, 0, -2);
    cone[i] = withCone ? coneScale(l) : 1.0f;
  }
  glUniform4fv(p.vertexPos, kMaxVertexLights, &pos[0].x);
  glUniform3fv(p.vertexColor, kMaxVertexLights, &color[0].x);
  glUniform4fv(p.vertexDir, kMaxVertexLights, &dir[0].x);
  glUniform1fv(p.vertexCone, kMaxVertexLights, cone);
}

void GlDevice::bindSampler(bool repeat, int level) {
  level = std::clamp(level, kSmoothLevel, kSamplerLevels - 1);
  uint32_t& sampler = m_samplers[repeat ? 1 : 0][level + 1];
  if (!sampler) {
    glGenSamplers(1, &sampler);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    if (level == kSmoothLevel) {
      glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
      // One fixed level: the rasteriser reads it without working out a level per pixel.
      glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, fixedLod(level));
      glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, fixedLod(level));
    }
  }
  if (sampler != m_boundSampler) {
    glBindSampler(0, sampler);
    m_boundSampler = sampler;
  }
}

void GlDevice::applyMaterial(const LitProgram& p, const Material& material) {
  const MaterialDesc& d = material.desc();
  glUniform4fv(p.baseColor, 1, &d.baseColor.x);
  if (p.key & kChecker) {
    glUniform3fv(p.checkerA, 1, &d.checkerA.x);
    glUniform3fv(p.checkerB, 1, &d.checkerB.x);
    glUniform1f(p.checkerCells, float(d.checkerCells));
  } else {
    if (d.texture) upload(*d.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture->gpu().texture : m_whiteTexture);
  }
  glUniform1f(p.tiling, d.tiling);
  glUniform3fv(p.emissive, 1, &d.emissive.x);
  glUniform1f(p.specular, d.specular);
}

void GlDevice::drawInstances(LitProgram& p, const DrawItem& item, std::span<const DrawItem> rest, size_t restIndex,
                             FrameStats& stats) {
  // The alike items that follow, nearest first as the list is sorted: the same mesh,
  // range and material, and lights that fit in one set with the others'.
  LightSet lights = item.lights;
  const bool lit = !item.material->desc().unlit;
  int instances = 0;
  m_instanceModels[size_t(instances++)] = item.model;
  for (size_t j = restIndex; j < rest.size() && instances < m_maxInstances; ++j) {
    const DrawItem& other = rest[j];
    // A farther one a mip level coarser shares the call, drawn a level sharper.
    if (m_taken[j] || other.mesh != item.mesh || other.material != item.material ||
        other.firstIndex != item.firstIndex || other.indexCount != item.indexCount ||
        (other.textureLevel != item.textureLevel && other.textureLevel != item.textureLevel + 1))
      continue;
    // (The program is chosen: one without the highlight cannot take an object that shows it.)
    if (lit && ((other.lights.highlights && !lights.highlights) || !mergeLightSets(lights, other.lights))) continue;
    m_taken[j] = 1;
    m_instanceModels[size_t(instances++)] = other.model;
  }
  if (lit) uploadLights(p, lights);
  glUniformMatrix4fv(p.models, instances, GL_FALSE, &m_instanceModels[0][0][0]);
  upload(*item.mesh);
  const GpuMesh& g = item.mesh->gpu();
  glBindVertexArray(g.vao);
  const uint32_t count = item.indexCount ? item.indexCount : g.indexCount;
  const void* first = reinterpret_cast<void*>(uintptr_t(item.firstIndex) * sizeof(uint32_t));
  if (instances == 1) glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, first);
  else glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, first, instances);
  ++stats.drawCalls;
  stats.triangles += int(count / 3) * instances;
}

void GlDevice::drawScene(const SceneView& view, const Environment& env, std::span<const LightData> lights,
                         std::span<const DrawItem> opaque, std::span<const DrawItem> transparent, FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
  glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (view.clear == ClearFlags::SolidColor) {
    glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, view.clearColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (view.clear == ClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  // This pass's shared uniforms, handed to each program variant the first time it draws.
  ++m_pass.id;
  m_pass.viewProj = view.projection * view.view;
  m_pass.cameraPosition = view.cameraPosition;
  m_pass.ambient = env.ambient;
  m_pass.fogColor = env.fogColor;
  // Fog by the distance along the view direction: 0 at the start, 1 at the end.
  const float fogScale = 1.0f / std::max(env.fogEnd - env.fogStart, 1e-3f);
  const Vec4 depthRow = -glm::row(view.view, 2);
  m_pass.fogPlane = depthRow * fogScale - Vec4(0, 0, 0, env.fogStart * fogScale);
  m_pass.lights = lights;
  m_pass.dirs = 0;
  for (const LightData& l : lights) {
    if (l.kind == LightKind::Directional && m_pass.dirs < kMaxDirectionalLights) {
      m_pass.dirToLight[m_pass.dirs] = -l.direction;
      m_pass.dirColor[m_pass.dirs++] = l.color;
    }
  }
  // A pass without fog draws with the fog variants and a fog plane of zero: fog is 0
  // everywhere, the pixels are the same, and a camera without fog (the minimap) adds no
  // variants of its own, each of which llvmpipe holds at about 2 MB.
  if (!(env.fog && view.fog)) {
    m_pass.fogPlane = Vec4(0);
    m_pass.fogColor = Vec3(0);
  }
  constexpr bool fog = true;

  LitProgram* program = nullptr;
  uint32_t currentKey = UINT32_MAX;
  const Material* currentMaterial = nullptr;
  // Opaque objects alike (the crates of a room lit the same way) draw as instances of
  // one call, in the place of the nearest of them: the others are still drawn near to
  // far among themselves, and the rasteriser is spared hundreds of small calls.
  m_taken.assign(opaque.size(), 0);
  auto draw = [&](const DrawItem& item, std::span<const DrawItem> rest, size_t restIndex) {
    const LightSet& set = item.lights;
    uint32_t key = materialKey(*item.material, set, lightsKey(m_pass.dirs, pointSlots(set.points), set.spots), fog);
    if (key != currentKey) {
      currentKey = key;
      currentMaterial = nullptr;
      program = litProgram(key);
      if (!program) return;
      glUseProgram(program->program);
      if (program->pass != m_pass.id) uploadPass(*program);
    }
    if (!program) return;
    if (item.material != currentMaterial) applyMaterial(*program, *(currentMaterial = item.material));
    if (const auto& texture = item.material->desc().texture; texture && !(key & kChecker))
      bindSampler(texture->repeats(), item.textureLevel);
    else if (!texture && (key & kTextured))
      bindSampler(false, 0);  // the white texel
    drawInstances(*program, item, rest, restIndex, stats);
  };
  for (size_t i = 0; i < opaque.size(); ++i)
    if (!m_taken[i]) draw(opaque[i], opaque, i + 1);
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) draw(item, {}, 0);  // strictly far to near
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  // The UI and image effects sample with their textures' own settings.
  glBindSampler(0, 0);
  m_boundSampler = 0;
}

// --- render targets and image effects ------------------------------------------------

void GlDevice::createTarget(int width, int height, bool depth, uint32_t& fbo, uint32_t& color,
                            uint32_t& depthBuffer) {
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (depth) {
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    core::logError("render.target", "render texture %dx%d is incomplete (0x%x)", width, height, status);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::releaseTarget(uint32_t& fbo, uint32_t& color, uint32_t& depthBuffer) {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
  fbo = color = depthBuffer = 0;
}

uint32_t GlDevice::effectProgram(const Shader& shader) {
  const uint32_t variant = shader.variant();
  for (EffectProgram& e : m_effects)
    if (e.shader == &shader && e.variant == variant && e.revision == shader.revision()) return e.program;
  std::string defines;
  for (size_t i = 0; i < shader.keywords().size(); ++i)
    if (variant & (1u << i)) defines += "#define " + shader.keywords()[i] + " 1\n";
  uint32_t program = buildProgram(kFullscreenVertex, defines + kEffectPrelude + shader.fragment(), shader.name().c_str());
  if (program) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
  }
  m_effects.push_back({&shader, variant, shader.revision(), program});
  return program;
}

void GlDevice::blit(const RenderTexture& source, uint32_t framebuffer, glm::ivec4 viewport, const Material* material) {
  uint32_t program = m_copyProgram;
  if (material && material->shader()) {
    if (uint32_t p = effectProgram(*material->shader())) program = p;
    else material = nullptr;  // failed to build: the image passes through
  } else {
    material = nullptr;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  glUniform4f(glGetUniformLocation(program, "_MainTex_TexelSize"), 1.0f / float(source.width()),
              1.0f / float(source.height()), float(source.width()), float(source.height()));
  if (material) {
    for (const Material::Property& p : material->properties()) {
      GLint loc = glGetUniformLocation(program, p.name.c_str());
      if (loc < 0) continue;  // not used by this variant
      switch (p.type) {
        case Material::PropertyType::Float: glUniform1f(loc, p.value.x); break;
        case Material::PropertyType::Color: glUniform4fv(loc, 1, &p.value.x); break;
        case Material::PropertyType::Int: glUniform1i(loc, int(p.value.x)); break;
      }
    }
  }
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlDevice::readPixels(uint32_t framebuffer, int x, int y, int w, int h, int framebufferHeight,
                          std::vector<uint8_t>& rgba) const {
  rgba.resize(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows go bottom up; callers think top down.
  glReadPixels(x, framebufferHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const size_t row = size_t(w) * 4;
  for (int r = 0; r < h / 2; ++r)
    std::swap_ranges(rgba.begin() + ptrdiff_t(size_t(r) * row), rgba.begin() + ptrdiff_t(size_t(r + 1) * row),
                     rgba.begin() + ptrdiff_t(size_t(h - 1 - r) * row));
}

void GlDevice::bindScreen(glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
}

void GlDevice::clearScreen(glm::ivec2 size) {
  bindScreen(size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// --- lit variants built ahead -------------------------------------------------------

void GlDevice::litVariantKeys(std::vector<uint32_t>& out) const {
  out.clear();
  for (const LitProgram& p : m_litPrograms) out.push_back(p.key);
}

void GlDevice::litVariantKeysUsedSince(uint64_t mark, std::vector<uint32_t>& out) const {
  out.clear();
  for (const LitProgram& p : m_litPrograms)
    if (p.pass > mark) out.push_back(p.key);
}

bool GlDevice::prepareLitVariant(uint32_t key) {
  constexpr uint32_t kAllBits = (kChecker << 1) - 1;
  const bool valid = (key & ~kAllBits) == 0 && ((key >> kDirShift) & 3) <= kMaxDirectionalLights &&
                     ((key >> kPointShift) & 7) <= kMaxPixelPointLights &&
                     int((key >> kPointShift) & 7) == pointSlots(int((key >> kPointShift) & 7)) &&
                     ((key >> kSpotShift) & 3) <= kMaxPixelSpotLights &&
                     (!(key & kUnlit) || (key & (kPixelLights | 3u << kDirShift | kSpecular)) == 0) &&
                     (!(key & kWorldUv) || (key & kTextured)) && (!(key & kChecker) || (key & kTextured)) &&
                     (!(key & kSpecular) || (key & kPixelLights)) && ((key & kUnlit) || (key & kTextured));
  if (!valid) return false;
  litProgram(key);
  return true;
}

uint64_t GlDevice::litVariantsVersion() const {
  // Bumped by hand when the key's layout changes without the sources changing.
  constexpr uint64_t kKeyLayout = 2;
  return core::Hasher()
      .u64(kKeyLayout)
      .text(header())
      .text(kLitVertex)
      .text(kLitFragment)
      .u64(uint64_t(m_maxInstances))
      .value();
}

}  // namespace engine::render::detail
