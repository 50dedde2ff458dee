/*
 * Turns the names and sizes a level asks for into materials and meshes, making each one once and
 * handing out the same object afterwards. Materials come from a fixed table that pairs a name with
 * a function describing the look, and a name the table lacks falls back to plaster. Meshes are
 * found by a text key made of the shape and its measures. Both caches belong to one palette, while
 * the textures behind the materials sit in a store that all palettes of the run share.
 */
#include "content/palette.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;
using namespace engine::render;

// An opaque colour. The two see-through looks, glass (0.28) and water (0.6), write out their alpha
// themselves and also set transparent.
Vec4 rgb(float r, float g, float b) { return {r, g, b, 1}; }

// One row of the look table. A row holds a function and not a finished description, so nothing is
// described and no texture is asked for until a palette first needs that name.
struct Look {
  const char* name;
  MaterialDesc (*make)();
};

/// The texture of a look, made once per run and shared by every level's palette; its
/// pixels are drawn on first upload, so a headless run never draws them.
std::shared_ptr<Texture> sharedTexture(const char* look, int size, Image (*make)()) {
  // Guards the map below, which outlives every palette and may be reached from more than one of
  // them at once. The lock is held over both the search and the insertion, so a look cannot get
  // two textures.
  static std::mutex mutex;
  // Entries are never removed, so a texture stays for the whole run even when no palette uses it.
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::lock_guard lock(mutex);
  auto it = textures.find(std::string_view(look));
  // The name alone decides: size and make count only on the first call for a look. A second
  // palette that asks for "wood" gets the texture made for the first. Each row of the table must
  // therefore use its own name here, or it would show another look's picture.
  if (it == textures.end()) it = textures.emplace(look, Texture::createDeferred(size, size, make)).first;
  return it->second;
}

// Describes a look that has a picture. The rows pass a white tint, Vec4(1), so the colours come
// from the texture unchanged; a different tint would colour the whole surface.
MaterialDesc textured(std::shared_ptr<Texture> texture, Vec4 tint, float tiling, float specular = 0.1f) {
  return {.baseColor = tint,
          .texture = std::move(texture),
          .uvMode = UvMode::World,
          .tiling = tiling,
          .specular = specular};
}

/// A look whose texture is makeChecker(size, `cells`, `a`, `b`): drawn in the shader, the
/// texture kept for anything that still samples it.
MaterialDesc checkered(MaterialDesc desc, int cells, Vec4 a, Vec4 b) {
  // The cell count and both colours must repeat what the row gave to makeChecker, as nothing
  // compares them. For "wallpaper" that means 16 and the same two greens in both places; changing
  // one place alone would make the shader's pattern differ from the texture's. The texture's size
  // in pixels is not needed here.
  desc.checkerCells = cells;
  // The shader's colours have no alpha, so the fourth component is dropped.
  desc.checkerA = Vec3(a);
  desc.checkerB = Vec3(b);
  return desc;
}

// Every look of the house. World-space mapping keeps patterns the same size on boxes
// of any size, so one material serves every wall or floor that names it.
const Look kLooks[] = {
    {"plaster", [] { return textured(sharedTexture("plaster", 128, [] { return makeNoise(128, 6, rgb(0.86f, 0.83f, 0.76f), rgb(0.76f, 0.73f, 0.67f), 3); }), Vec4(1), 0.5f, 0.05f); }},
    {"wallpaper", [] { return checkered(textured(sharedTexture("wallpaper", 64, [] { return makeChecker(64, 16, rgb(0.62f, 0.70f, 0.66f), rgb(0.58f, 0.66f, 0.62f)); }), Vec4(1), 1.0f, 0.05f), 16, rgb(0.62f, 0.70f, 0.66f), rgb(0.58f, 0.66f, 0.62f)); }},
    {"ceiling", [] { return textured(sharedTexture("ceiling", 64, [] { return makeNoise(64, 4, rgb(0.92f, 0.92f, 0.90f), rgb(0.84f, 0.84f, 0.82f), 5); }), Vec4(1), 0.5f, 0.02f); }},
    {"wood", [] { return textured(sharedTexture("wood", 256, [] { return makeWoodPlanks(256, 8, rgb(0.72f, 0.52f, 0.32f), rgb(0.50f, 0.33f, 0.18f), 7); }), Vec4(1), 0.5f, 0.2f); }},
    {"darkwood", [] { return textured(sharedTexture("darkwood", 256, [] { return makeWoodPlanks(256, 6, rgb(0.42f, 0.28f, 0.17f), rgb(0.26f, 0.16f, 0.09f), 9); }), Vec4(1), 0.7f, 0.25f); }},
    {"door", [] { return textured(sharedTexture("door", 64, [] { return makeNoise(64, 5, rgb(0.78f, 0.70f, 0.56f), rgb(0.70f, 0.62f, 0.48f), 13); }), Vec4(1), 0.8f, 0.25f); }},
    {"tiles", [] { return checkered(textured(sharedTexture("tiles", 128, [] { return makeChecker(128, 8, rgb(0.88f, 0.89f, 0.90f), rgb(0.55f, 0.60f, 0.66f)); }), Vec4(1), 0.5f, 0.45f), 8, rgb(0.88f, 0.89f, 0.90f), rgb(0.55f, 0.60f, 0.66f)); }},
    {"carpet", [] { return textured(sharedTexture("carpet", 128, [] { return makeNoise(128, 24, rgb(0.58f, 0.20f, 0.18f), rgb(0.44f, 0.14f, 0.13f), 17); }), Vec4(1), 1.0f, 0.0f); }},
    {"fabric", [] { return textured(sharedTexture("fabric", 64, [] { return makeNoise(64, 16, rgb(0.30f, 0.38f, 0.58f), rgb(0.24f, 0.30f, 0.48f), 19); }), Vec4(1), 1.0f, 0.02f); }},
    {"concrete", [] { return textured(sharedTexture("concrete", 128, [] { return makeNoise(128, 10, rgb(0.50f, 0.50f, 0.50f), rgb(0.40f, 0.40f, 0.42f), 23); }), Vec4(1), 0.3f, 0.05f); }},
    {"glass", [] { return MaterialDesc{.baseColor = {0.55f, 0.70f, 0.85f, 0.28f}, .transparent = true, .specular = 0.9f}; }},
    {"metal", [] { return MaterialDesc{.baseColor = rgb(0.62f, 0.64f, 0.68f), .specular = 0.8f}; }},
    {"brass", [] { return MaterialDesc{.baseColor = rgb(0.85f, 0.66f, 0.25f), .emissive = {0.10f, 0.07f, 0.02f}, .specular = 0.9f}; }},
    {"plastic", [] { return MaterialDesc{.baseColor = rgb(0.85f, 0.30f, 0.22f), .specular = 0.4f}; }},
    {"toy", [] { return MaterialDesc{.baseColor = rgb(0.25f, 0.62f, 0.85f), .specular = 0.4f}; }},
    {"cardboard", [] { return MaterialDesc{.baseColor = rgb(0.70f, 0.55f, 0.36f), .specular = 0.02f}; }},
    {"donut", [] { return MaterialDesc{.baseColor = rgb(0.95f, 0.55f, 0.70f), .emissive = {0.12f, 0.05f, 0.07f}, .specular = 0.3f}; }},
    {"lamp", [] { return MaterialDesc{.baseColor = rgb(1.0f, 0.92f, 0.75f), .emissive = {1.0f, 0.85f, 0.6f}, .unlit = true}; }},

    // Each room's own walls and floors, so a player knows where they are in the dark.
    {"paint_cream", [] { return textured(sharedTexture("paint_cream", 64, [] { return makeNoise(64, 6, rgb(0.88f, 0.82f, 0.68f), rgb(0.80f, 0.74f, 0.60f), 29); }), Vec4(1), 0.5f, 0.05f); }},
    {"wallpaper_green", [] { return checkered(textured(sharedTexture("wallpaper_green", 64, [] { return makeChecker(64, 8, rgb(0.30f, 0.42f, 0.32f), rgb(0.26f, 0.37f, 0.28f)); }), Vec4(1), 1.5f, 0.05f), 8, rgb(0.30f, 0.42f, 0.32f), rgb(0.26f, 0.37f, 0.28f)); }},
    {"wallpaper_red", [] { return checkered(textured(sharedTexture("wallpaper_red", 64, [] { return makeChecker(64, 16, rgb(0.55f, 0.22f, 0.20f), rgb(0.48f, 0.18f, 0.17f)); }), Vec4(1), 1.0f, 0.05f), 16, rgb(0.55f, 0.22f, 0.20f), rgb(0.48f, 0.18f, 0.17f)); }},
    {"wallpaper_rose", [] { return textured(sharedTexture("wallpaper_rose", 64, [] { return makeNoise(64, 12, rgb(0.78f, 0.60f, 0.62f), rgb(0.70f, 0.52f, 0.55f), 31); }), Vec4(1), 0.8f, 0.05f); }},
    {"wallpaper_blue", [] { return checkered(textured(sharedTexture("wallpaper_blue", 64, [] { return makeChecker(64, 4, rgb(0.45f, 0.58f, 0.80f), rgb(0.40f, 0.52f, 0.74f)); }), Vec4(1), 1.0f, 0.05f), 4, rgb(0.45f, 0.58f, 0.80f), rgb(0.40f, 0.52f, 0.74f)); }},
    {"wallpaper_yellow", [] { return checkered(textured(sharedTexture("wallpaper_yellow", 64, [] { return makeChecker(64, 8, rgb(0.92f, 0.84f, 0.52f), rgb(0.96f, 0.92f, 0.74f)); }), Vec4(1), 1.2f, 0.05f), 8, rgb(0.92f, 0.84f, 0.52f), rgb(0.96f, 0.92f, 0.74f)); }},
    {"wallpaper_stripes", [] { return textured(sharedTexture("wallpaper_stripes", 64, [] { return makeWoodPlanks(64, 8, rgb(0.72f, 0.66f, 0.52f), rgb(0.62f, 0.55f, 0.42f), 37); }), Vec4(1), 1.0f, 0.05f); }},
    {"wood_panel", [] { return textured(sharedTexture("wood_panel", 128, [] { return makeWoodPlanks(128, 6, rgb(0.45f, 0.30f, 0.18f), rgb(0.34f, 0.22f, 0.12f), 41); }), Vec4(1), 0.6f, 0.2f); }},
    {"brick", [] { return checkered(textured(sharedTexture("brick", 64, [] { return makeChecker(64, 8, rgb(0.52f, 0.30f, 0.24f), rgb(0.44f, 0.25f, 0.20f)); }), Vec4(1), 1.5f, 0.03f), 8, rgb(0.52f, 0.30f, 0.24f), rgb(0.44f, 0.25f, 0.20f)); }},
    {"tiles_wall", [] { return checkered(textured(sharedTexture("tiles_wall", 64, [] { return makeChecker(64, 8, rgb(0.80f, 0.88f, 0.92f), rgb(0.72f, 0.82f, 0.88f)); }), Vec4(1), 2.0f, 0.5f), 8, rgb(0.80f, 0.88f, 0.92f), rgb(0.72f, 0.82f, 0.88f)); }},
    {"tiles_kitchen", [] { return checkered(textured(sharedTexture("tiles_kitchen", 64, [] { return makeChecker(64, 4, rgb(0.90f, 0.90f, 0.88f), rgb(0.12f, 0.12f, 0.13f)); }), Vec4(1), 0.8f, 0.4f), 4, rgb(0.90f, 0.90f, 0.88f), rgb(0.12f, 0.12f, 0.13f)); }},
    {"tiles_bath", [] { return checkered(textured(sharedTexture("tiles_bath", 64, [] { return makeChecker(64, 8, rgb(0.30f, 0.50f, 0.70f), rgb(0.85f, 0.90f, 0.95f)); }), Vec4(1), 1.0f, 0.5f), 8, rgb(0.30f, 0.50f, 0.70f), rgb(0.85f, 0.90f, 0.95f)); }},
    {"parquet", [] { return textured(sharedTexture("parquet", 256, [] { return makeWoodPlanks(256, 12, rgb(0.58f, 0.40f, 0.22f), rgb(0.44f, 0.29f, 0.15f), 43); }), Vec4(1), 0.7f, 0.25f); }},
    {"carpet_blue", [] { return textured(sharedTexture("carpet_blue", 128, [] { return makeNoise(128, 24, rgb(0.22f, 0.32f, 0.60f), rgb(0.17f, 0.25f, 0.48f), 47); }), Vec4(1), 1.0f, 0.0f); }},
    {"carpet_green", [] { return textured(sharedTexture("carpet_green", 128, [] { return makeNoise(128, 24, rgb(0.22f, 0.40f, 0.26f), rgb(0.17f, 0.31f, 0.20f), 53); }), Vec4(1), 1.0f, 0.0f); }},
    {"carpet_pink", [] { return textured(sharedTexture("carpet_pink", 128, [] { return makeNoise(128, 24, rgb(0.86f, 0.62f, 0.70f), rgb(0.78f, 0.54f, 0.62f), 59); }), Vec4(1), 1.0f, 0.0f); }},
    {"rug", [] { return checkered(textured(sharedTexture("rug", 64, [] { return makeChecker(64, 6, rgb(0.62f, 0.44f, 0.24f), rgb(0.50f, 0.20f, 0.18f)); }), Vec4(1), 1.0f, 0.0f), 6, rgb(0.62f, 0.44f, 0.24f), rgb(0.50f, 0.20f, 0.18f)); }},
    {"rug_kids", [] { return checkered(textured(sharedTexture("rug_kids", 64, [] { return makeChecker(64, 4, rgb(0.30f, 0.62f, 0.30f), rgb(0.90f, 0.80f, 0.30f)); }), Vec4(1), 1.0f, 0.0f), 4, rgb(0.30f, 0.62f, 0.30f), rgb(0.90f, 0.80f, 0.30f)); }},
    {"rug_runner", [] { return textured(sharedTexture("rug_runner", 64, [] { return makeNoise(64, 8, rgb(0.50f, 0.16f, 0.16f), rgb(0.36f, 0.12f, 0.14f), 61); }), Vec4(1), 1.0f, 0.0f); }},
    {"doormat", [] { return textured(sharedTexture("doormat", 64, [] { return makeNoise(64, 32, rgb(0.45f, 0.36f, 0.22f), rgb(0.32f, 0.25f, 0.15f), 67); }), Vec4(1), 2.0f, 0.0f); }},
    {"worktop", [] { return textured(sharedTexture("worktop", 64, [] { return makeNoise(64, 10, rgb(0.30f, 0.30f, 0.32f), rgb(0.22f, 0.22f, 0.24f), 71); }), Vec4(1), 1.0f, 0.4f); }},
    // Furniture and the things on it.
    {"fabric_light", [] { return textured(sharedTexture("fabric_light", 64, [] { return makeNoise(64, 16, rgb(0.60f, 0.58f, 0.50f), rgb(0.52f, 0.50f, 0.43f), 73); }), Vec4(1), 1.0f, 0.02f); }},
    {"leather", [] { return MaterialDesc{.baseColor = rgb(0.36f, 0.20f, 0.12f), .specular = 0.35f}; }},
    {"bedding", [] { return MaterialDesc{.baseColor = rgb(0.86f, 0.86f, 0.82f), .specular = 0.02f}; }},
    {"bedding_blue", [] { return checkered(textured(sharedTexture("bedding_blue", 32, [] { return makeChecker(32, 4, rgb(0.30f, 0.45f, 0.75f), rgb(0.85f, 0.88f, 0.92f)); }), Vec4(1), 2.0f, 0.02f), 4, rgb(0.30f, 0.45f, 0.75f), rgb(0.85f, 0.88f, 0.92f)); }},
    {"bedding_red", [] { return MaterialDesc{.baseColor = rgb(0.62f, 0.18f, 0.20f), .specular = 0.05f}; }},
    {"bedding_green", [] { return MaterialDesc{.baseColor = rgb(0.34f, 0.50f, 0.32f), .specular = 0.02f}; }},
    {"bedding_pink", [] { return MaterialDesc{.baseColor = rgb(0.95f, 0.72f, 0.80f), .specular = 0.02f}; }},
    {"porcelain", [] { return MaterialDesc{.baseColor = rgb(0.92f, 0.93f, 0.94f), .specular = 0.7f}; }},
    {"mirror", [] { return MaterialDesc{.baseColor = rgb(0.55f, 0.62f, 0.68f), .emissive = {0.04f, 0.05f, 0.06f}, .specular = 1.0f}; }},
    {"water", [] { return MaterialDesc{.baseColor = {0.45f, 0.62f, 0.75f, 0.6f}, .transparent = true, .specular = 0.9f}; }},
    {"lampshade", [] { return MaterialDesc{.baseColor = rgb(0.95f, 0.85f, 0.65f), .emissive = {0.55f, 0.42f, 0.25f}, .specular = 0.0f}; }},
    {"black", [] { return MaterialDesc{.baseColor = rgb(0.06f, 0.06f, 0.07f), .specular = 0.5f}; }},
    {"paint_white", [] { return MaterialDesc{.baseColor = rgb(0.86f, 0.85f, 0.82f), .specular = 0.15f}; }},
    {"paint_red", [] { return MaterialDesc{.baseColor = rgb(0.72f, 0.16f, 0.14f), .specular = 0.2f}; }},
    {"paint_green", [] { return MaterialDesc{.baseColor = rgb(0.20f, 0.52f, 0.28f), .specular = 0.2f}; }},
    {"paint_blue", [] { return MaterialDesc{.baseColor = rgb(0.18f, 0.32f, 0.70f), .specular = 0.2f}; }},
    {"paint_yellow", [] { return MaterialDesc{.baseColor = rgb(0.92f, 0.76f, 0.20f), .specular = 0.2f}; }},
    // What the tasks are about: glowing so they are found, and seen to go out.
    {"piggy", [] { return MaterialDesc{.baseColor = rgb(0.95f, 0.58f, 0.66f), .emissive = {0.10f, 0.04f, 0.05f}, .specular = 0.5f}; }},
    {"jewel", [] { return MaterialDesc{.baseColor = rgb(0.50f, 0.12f, 0.40f), .emissive = {0.10f, 0.03f, 0.08f}, .specular = 0.9f}; }},
    {"screen", [] { return MaterialDesc{.baseColor = rgb(0.45f, 0.62f, 0.95f), .emissive = {0.35f, 0.50f, 0.85f}, .unlit = true}; }},
    {"monitor_led", [] { return MaterialDesc{.baseColor = rgb(0.2f, 1.0f, 0.3f), .emissive = {0.2f, 1.0f, 0.3f}, .unlit = true}; }},
    {"alarm_led", [] { return MaterialDesc{.baseColor = rgb(1.0f, 0.15f, 0.1f), .emissive = {1.0f, 0.15f, 0.1f}, .unlit = true}; }},
    {"fuse_on", [] { return MaterialDesc{.baseColor = rgb(1.0f, 0.9f, 0.5f), .emissive = {1.0f, 0.9f, 0.5f}, .unlit = true}; }},
    {"radio_on", [] { return MaterialDesc{.baseColor = rgb(1.0f, 0.65f, 0.25f), .emissive = {1.0f, 0.65f, 0.25f}, .unlit = true}; }},
    {"nightlight", [] { return MaterialDesc{.baseColor = rgb(1.0f, 0.75f, 0.9f), .emissive = {1.0f, 0.7f, 0.85f}, .unlit = true}; }},
    {"dawn", [] { return MaterialDesc{.baseColor = rgb(1.0f, 0.85f, 0.6f), .emissive = {1.0f, 0.85f, 0.6f}, .unlit = true}; }},
};

std::string sizeKey(const char* kind, Vec3 a, Vec3 b = Vec3(0)) {
  char key[160];
  // Four decimals set how fine the cache is: widths of 0.50001 and 0.50002 both read 0.5000 and
  // share the mesh of whichever was asked for first. snprintf cuts a text that does not fit, but
  // keys for sizes of a few units take about 50 of the 160 characters.
  std::snprintf(key, sizeof key, "%s %.4f %.4f %.4f %.4f %.4f %.4f", kind, a.x, a.y, a.z, b.x, b.y, b.z);
  return key;
}

}  // namespace

// Looks in the table only, so it makes no material and logs nothing, unlike material(). The match
// is exact, capitals included.
bool Palette::knows(std::string_view name) {
  for (const Look& l : kLooks)
    if (name == l.name) return true;
  return false;
}

const std::vector<std::string>& Palette::names() {
  // Built at the first call and kept for the rest of the run, in the order of the table, so the
  // reference returned stays valid.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const Look& l : kLooks) v.emplace_back(l.name);
    return v;
  }();
  return all;
}

// Looks in this palette's cache, then in the table, then falls back to plaster, so the result is
// never an empty pointer for want of a name. Everything that asks for one name shares one
// Material, and a change made to it shows on all of them.
std::shared_ptr<Material> Palette::material(std::string_view name) {
  // Also finds unknown names that were given plaster before, which is why those do not reach the
  // warning again.
  if (auto it = m_materials.find(name); it != m_materials.end()) return it->second;
  for (const Look& l : kLooks) {
    if (name == l.name) {
      auto m = Material::create(l.make());
      // The key is a string of its own, because the caller's view may point to text that is gone
      // by the next call.
      m_materials.emplace(std::string(name), m);
      return m;
    }
  }
  // A string_view need not end in a zero, so its length is passed along with the pointer.
  engine::core::logWarning("content.material", "no material named '%.*s'; using plaster", int(name.size()), name.data());
  // Calls itself once at most, since "plaster" is in the table. Renaming that row without changing
  // this line would make the call repeat without end.
  auto m = material("plaster");
  // Remembers the fallback under the unknown name too. If a level names "plastr" on ten walls, the
  // log gets one line for this palette and all ten share the plaster material.
  m_materials.emplace(std::string(name), m);
  return m;
}

// Goes through offsetBox, so a plain box and one with a zero offset of the same size are one
// cached mesh.
std::shared_ptr<Mesh> Palette::box(Vec3 size) { return offsetBox(size, Vec3(0)); }

// A box whose corners are moved by the offset inside the mesh itself. The object that carries it
// keeps its own origin, so it can turn about a point other than the middle of the box, as a hinged
// part does.
std::shared_ptr<Mesh> Palette::offsetBox(Vec3 size, Vec3 offset) {
  std::string key = sizeKey("box", size, offset);
  // The mesh handed back may already be in use by other objects, so it has to be treated as fixed.
  if (auto it = m_meshes.find(key); it != m_meshes.end()) return it->second;
  MeshData data;
  // The offset becomes part of the vertices, which is why it must be part of the key as well: two
  // boxes of one size with different offsets are different meshes.
  data.append(makeBox(size), glm::translate(engine::Mat4(1), offset));
  auto mesh = Mesh::create(std::move(data));
  m_meshes.emplace(key, mesh);
  return mesh;
}

std::shared_ptr<Mesh> Palette::sphere(float radius) {
  // Vec3(radius) repeats the radius three times, so a radius of 0.25 gives "sphere 0.2500 0.2500
  // 0.2500" and three zeros.
  std::string key = sizeKey("sphere", Vec3(radius));
  if (auto it = m_meshes.find(key); it != m_meshes.end()) return it->second;
  // The 16 and 10 are the same for every sphere and so are left out of the key. If they ever vary,
  // they must join it, or spheres of one radius would share the first one's detail.
  auto mesh = Mesh::create(makeSphere(radius, 16, 10));
  m_meshes.emplace(key, mesh);
  return mesh;
}

std::shared_ptr<Mesh> Palette::cylinder(float radius, float height) {
  // Radius first and height second, so cylinder(0.1, 2) and cylinder(2, 0.1) keep separate
  // entries.
  std::string key = sizeKey("cylinder", Vec3(radius, height, 0));
  if (auto it = m_meshes.find(key); it != m_meshes.end()) return it->second;
  auto mesh = Mesh::create(makeCylinder(radius, height, 16));
  m_meshes.emplace(key, mesh);
  return mesh;
}

std::shared_ptr<Mesh> Palette::torus(float majorRadius, float minorRadius) {
  // Major radius first, then minor; the shape's name keeps the entry apart from a cylinder with
  // the same two numbers.
  std::string key = sizeKey("torus", Vec3(majorRadius, minorRadius, 0));
  if (auto it = m_meshes.find(key); it != m_meshes.end()) return it->second;
  auto mesh = Mesh::create(makeTorus(majorRadius, minorRadius, 20, 10));
  m_meshes.emplace(key, mesh);
  return mesh;
}

}  // namespace content
