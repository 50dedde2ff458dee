#include "content/level_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace content {
namespace {

using nlohmann::json;
using engine::Vec2;
using engine::Vec3;

// Reading fields with the path of the field in every error, e.g. "doors[2].hinge".
class Reader {
 public:
  std::string error;

  bool ok() const { return error.empty(); }
  void fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = path + ": " + what;
  }

  void number(const json& j, const char* key, const std::string& path, float& out, bool required = false) {
    if (!j.contains(key)) {
      if (required) fail(path + "." + key, "missing");
      return;
    }
    if (!j[key].is_number()) return fail(path + "." + key, "must be a number");
    out = j[key].get<float>();
    if (!std::isfinite(out)) fail(path + "." + key, "must be finite");
  }
  void integer(const json& j, const char* key, const std::string& path, int& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number_integer()) return fail(path + "." + key, "must be a whole number");
    out = j[key].get<int>();
  }
  void boolean(const json& j, const char* key, const std::string& path, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) return fail(path + "." + key, "must be true or false");
    out = j[key].get<bool>();
  }
  void text(const json& j, const char* key, const std::string& path, std::string& out, bool required = false) {
    if (!j.contains(key)) {
      if (required) fail(path + "." + key, "missing");
      return;
    }
    if (!j[key].is_string()) return fail(path + "." + key, "must be a string");
    out = j[key].get<std::string>();
  }
  /// One string for every language, or a list of one string per language.
  template <size_t N>
  void task(const json& j, const char* key, const std::string& path, std::array<std::string, N>& out) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (v.is_string()) {
      out.fill(v.get<std::string>());
      return;
    }
    if (!v.is_array() || v.size() != N) return fail(path + "." + key, "must be a string or a list of " + std::to_string(N) + " strings");
    for (size_t i = 0; i < N; ++i) {
      if (!v[i].is_string()) return fail(path + "." + key + "[" + std::to_string(i) + "]", "must be a string");
      out[i] = v[i].get<std::string>();
    }
  }
  template <int N>
  void vec(const json& j, const char* key, const std::string& path, glm::vec<N, float>& out, bool required = false) {
    if (!j.contains(key)) {
      if (required) fail(path + "." + key, "missing");
      return;
    }
    const json& a = j[key];
    if (!a.is_array() || a.size() != N) return fail(path + "." + key, "must be a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!a[size_t(i)].is_number()) return fail(path + "." + key, "must be a list of numbers");
      out[i] = a[size_t(i)].get<float>();
      if (!std::isfinite(out[i])) return fail(path + "." + key, "must be finite");
    }
  }
  template <class T, class F>
  void list(const json& j, const char* key, std::vector<T>& out, F readOne) {
    if (!j.contains(key)) return;
    if (!j[key].is_array()) return fail(key, "must be a list");
    for (size_t i = 0; i < j[key].size() && ok(); ++i) {
      const json& e = j[key][i];
      std::string path = std::string(key) + "[" + std::to_string(i) + "]";
      if (!e.is_object() && !std::is_same_v<T, Vec3>) {
        fail(path, "must be an object");
        break;
      }
      T item{};
      readOne(e, path, item);
      out.push_back(std::move(item));
    }
  }
};

void positive(Reader& r, const std::string& path, Vec3 size) {
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) r.fail(path, "sizes must be greater than 0");
}

}  // namespace

LevelParse parseLevel(std::string_view text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return {{}, "not valid JSON"};
  if (!j.is_object()) return {{}, "the level must be a JSON object"};
  Reader r;
  LevelData d;
  r.text(j, "name", "level", d.name, true);
  r.task(j, "task", "level", d.taskTexts);
  d.taskText = d.taskTexts[0];
  r.vec<3>(j, "playerStart", "level", d.playerStart, true);
  r.number(j, "playerYaw", "level", d.playerYaw);
  r.vec<3>(j, "ambient", "level", d.ambient);
  r.vec<3>(j, "fogColor", "level", d.fogColor);
  r.number(j, "fogDensity", "level", d.fogDensity);

  r.list(j, "boxes", d.boxes, [&](const json& e, const std::string& p, LevelBox& b) {
    r.text(e, "name", p, b.name);
    r.vec<3>(e, "center", p, b.center, true);
    r.vec<3>(e, "size", p, b.size, true);
    r.number(e, "yaw", p, b.yaw);
    r.text(e, "material", p, b.material);
    r.boolean(e, "walkable", p, b.walkable);
    r.boolean(e, "solid", p, b.solid);
    r.boolean(e, "visible", p, b.visible);
    positive(r, p + ".size", b.size);
  });
  r.list(j, "walls", d.walls, [&](const json& e, const std::string& p, LevelWall& w) {
    r.vec<2>(e, "from", p, w.from, true);
    r.vec<2>(e, "to", p, w.to, true);
    r.number(e, "baseY", p, w.baseY);
    r.number(e, "height", p, w.height);
    r.number(e, "thickness", p, w.thickness);
    r.text(e, "material", p, w.material);
    if (w.height <= 0 || w.thickness <= 0) r.fail(p, "height and thickness must be greater than 0");
    if (e.contains("openings")) {
      if (!e["openings"].is_array()) return r.fail(p + ".openings", "must be a list");
      for (size_t i = 0; i < e["openings"].size(); ++i) {
        const json& o = e["openings"][i];
        std::string op = p + ".openings[" + std::to_string(i) + "]";
        if (!o.is_object()) return r.fail(op, "must be an object");
        LevelWall::Opening opening;
        r.number(o, "at", op, opening.at, true);
        r.number(o, "width", op, opening.width);
        r.number(o, "bottom", op, opening.bottom);
        r.number(o, "top", op, opening.top);
        if (opening.width <= 0 || opening.top <= opening.bottom) r.fail(op, "needs width > 0 and top > bottom");
        w.openings.push_back(opening);
      }
    }
  });
  r.list(j, "stairs", d.stairs, [&](const json& e, const std::string& p, LevelStairs& s) {
    r.vec<3>(e, "start", p, s.start, true);
    r.number(e, "yaw", p, s.yaw);
    r.number(e, "width", p, s.width);
    r.integer(e, "steps", p, s.steps);
    r.number(e, "rise", p, s.rise);
    r.number(e, "run", p, s.run);
    r.text(e, "material", p, s.material);
    if (s.steps < 1 || s.steps > 200 || s.rise <= 0 || s.run <= 0 || s.width <= 0)
      r.fail(p, "needs 1 to 200 steps and rise, run and width greater than 0");
  });
  r.list(j, "doors", d.doors, [&](const json& e, const std::string& p, LevelDoor& door) {
    r.text(e, "name", p, door.name);
    r.vec<3>(e, "hinge", p, door.hinge, true);
    r.number(e, "yaw", p, door.yaw);
    r.number(e, "width", p, door.width);
    r.number(e, "height", p, door.height);
    r.number(e, "openAngle", p, door.openAngle);
    r.boolean(e, "locked", p, door.locked);
    if (door.width <= 0 || door.height <= 0) r.fail(p, "width and height must be greater than 0");
  });
  r.list(j, "items", d.items, [&](const json& e, const std::string& p, LevelItem& it) {
    r.text(e, "kind", p, it.kind, true);
    r.text(e, "name", p, it.name);
    r.vec<3>(e, "position", p, it.position, true);
    r.vec<3>(e, "size", p, it.size);
    r.number(e, "yaw", p, it.yaw);
    r.text(e, "shape", p, it.shape);
    r.text(e, "material", p, it.material);
    r.number(e, "mass", p, it.mass);
    positive(r, p + ".size", it.size);
  });
  r.list(j, "lights", d.lights, [&](const json& e, const std::string& p, LevelLight& l) {
    r.vec<3>(e, "position", p, l.position, true);
    r.vec<3>(e, "color", p, l.color);
    r.number(e, "intensity", p, l.intensity);
    r.number(e, "range", p, l.range);
  });
  r.list(j, "volumes", d.volumes, [&](const json& e, const std::string& p, LevelVolume& v) {
    r.text(e, "name", p, v.name, true);
    r.vec<3>(e, "center", p, v.center, true);
    r.vec<3>(e, "size", p, v.size, true);
    r.integer(e, "floor", p, v.floor);
    positive(r, p + ".size", v.size);
  });
  if (j.contains("roamPoints")) {
    if (!j["roamPoints"].is_array()) r.fail("roamPoints", "must be a list");
    else
      for (size_t i = 0; i < j["roamPoints"].size() && r.ok(); ++i) {
        json wrap = {{"p", j["roamPoints"][i]}};
        Vec3 v{0};
        r.vec<3>(wrap, "p", "roamPoints[" + std::to_string(i) + "]", v, true);
        d.roamPoints.push_back(v);
      }
  }
  if (j.contains("enemy")) {
    const json& e = j["enemy"];
    if (!e.is_object()) {
      r.fail("enemy", "must be an object");
    } else {
      LevelEnemy enemy;
      r.vec<3>(e, "position", "enemy", enemy.position, true);
      r.number(e, "yaw", "enemy", enemy.yaw);
      r.boolean(e, "still", "enemy", enemy.still);
      d.enemy = enemy;
    }
  }
  if (!r.ok()) return {{}, r.error};
  return {std::move(d), {}};
}

LevelParse loadLevel(const std::string& contentFolder, const std::string& name) {
  std::string path = contentFolder + "/levels/" + name + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, "cannot read " + path};
  std::stringstream s;
  s << in.rdbuf();
  LevelParse p = parseLevel(s.str());
  if (!p.level) p.error = path + ": " + p.error;
  return p;
}

void wallPieces(const LevelWall& wall, std::vector<LevelBox>& out) {
  Vec2 d = wall.to - wall.from;
  float length = glm::length(d);
  if (length < 1e-4f) return;
  Vec2 dir = d / length;
  // Yaw that turns +X onto the wall's direction (yaw 0 faces -Z, so +X stays +X).
  float yaw = std::atan2(-dir.y, dir.x) * engine::kRadToDeg;
  auto piece = [&](float a, float b, float bottom, float top) {
    if (b - a < 1e-3f || top - bottom < 1e-3f) return;
    LevelBox box;
    Vec2 mid = wall.from + dir * ((a + b) * 0.5f);
    box.center = {mid.x, wall.baseY + (bottom + top) * 0.5f, mid.y};
    box.size = {b - a, top - bottom, wall.thickness};
    box.yaw = yaw;
    box.material = wall.material;
    box.walkable = false;
    out.push_back(box);
  };
  std::vector<LevelWall::Opening> openings = wall.openings;
  std::sort(openings.begin(), openings.end(), [](auto& x, auto& y) { return x.at < y.at; });
  float cursor = 0;
  for (const auto& o : openings) {
    float a = std::clamp(o.at - o.width * 0.5f, 0.0f, length);
    float b = std::clamp(o.at + o.width * 0.5f, 0.0f, length);
    piece(cursor, a, 0, wall.height);
    piece(a, b, 0, std::min(o.bottom, wall.height));
    piece(a, b, std::min(o.top, wall.height), wall.height);
    cursor = std::max(cursor, b);
  }
  piece(cursor, length, 0, wall.height);
}

void stairSteps(const LevelStairs& stairs, std::vector<LevelBox>& out) {
  engine::Quat q = engine::quatFromEulerDegrees({0, stairs.yaw, 0});
  Vec3 forward = q * engine::kVecForward;
  for (int i = 0; i < stairs.steps; ++i) {
    // Each step is a block from the floor up to its tread, so no gap opens below.
    float top = stairs.rise * float(i + 1);
    LevelBox b;
    b.center = stairs.start + forward * (stairs.run * (float(i) + 0.5f)) + Vec3(0, top * 0.5f, 0);
    b.size = {stairs.width, top, stairs.run};
    b.yaw = stairs.yaw;
    b.material = stairs.material;
    b.name = "Step";
    out.push_back(b);
  }
}

}  // namespace content
