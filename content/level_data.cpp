/*
 * Reads level files into LevelData and expands walls and stairs into plain boxes. loadLevel builds
 * a path for loadLevelFile, which reads the text and passes it to parseLevel; there a Reader
 * checks each known field against its range and keeps the first error. checkTotals then estimates
 * the size of the finished house, so it must allow for what wallPieces and stairSteps will later
 * produce. A parse gives either a complete level or an error message, so half-read data does not
 * reach the caller.
 */
#include "content/level_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"

namespace content {
namespace {

using nlohmann::json;
using engine::Vec2;
using engine::Vec3;

namespace lim = level_limits;

/// The values a number may take: from `min` (or above it, when `aboveMin`) to `max`.
struct Range {
  float min, max;
  bool aboveMin = false;
  // NaN fails these comparisons, so it counts as outside every range.
  bool holds(float v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
  // The wording follows the kind of lower bound: kThing gives "must be greater than 0 and at most
  // 20", while kEdge gives "must be from 0 to 50".
  std::string text() const {
    char buf[96];
    if (aboveMin) std::snprintf(buf, sizeof buf, "must be greater than %g and at most %g", double(min), double(max));
    else std::snprintf(buf, sizeof buf, "must be from %g to %g", double(min), double(max));
    return buf;
  }
};

constexpr Range kCoordinate{-lim::kMaxCoordinate, lim::kMaxCoordinate};
// Ten full turns either way are accepted, so angles need not be normalised in the file.
constexpr Range kYaw{-3600, 3600};
constexpr Range kBoxSide{0, lim::kMaxBoxSide, true};
constexpr Range kThing{0, lim::kMaxThing, true};
constexpr Range kHeight{0, lim::kMaxHeight, true};
constexpr Range kEdge{0, lim::kMaxHeight};  // an opening's bottom and top above the wall's base
// Twice the coordinate limit, 2000 m, lets one volume centred on the origin span the whole
// permitted level.
constexpr Range kVolumeSide{0, 2 * lim::kMaxCoordinate, true};
constexpr Range kColor{0, 10};

// Reading fields with the path of the field in every error, e.g. "doors[2].hinge".
class Reader {
 public:
  // An empty string means no error so far. This is the state that the read methods and the loops
  // in parseLevel share through ok() and fail().
  std::string error;

  bool ok() const { return error.empty(); }
  void fail(const std::string& path, const std::string& what) {
    // Later failures are ignored, so the message names the first problem met, in the order
    // parseLevel reads the fields, and not some consequence of it.
    if (error.empty()) error = path + ": " + what;
  }

  // A missing optional field leaves `out` alone, so the default in the data struct stands. The
  // output is also untouched when the value is refused.
  void number(const json& j, const char* key, const std::string& path, float& out, Range range, bool required = false) {
    if (!j.contains(key)) {
      if (required) fail(path + "." + key, "missing");
      return;
    }
    if (!j[key].is_number()) return fail(path + "." + key, "must be a number");
    // Read as a double first: a float conversion turns 1e39 into infinity and 1e-50 into 0.
    const double v = j[key].get<double>();
    if (!std::isfinite(v)) return fail(path + "." + key, "must be finite");
    // The wide bound is tested on the double, before the cast, and the range on the resulting
    // float, which is the value stored. A size of 1e-50 becomes 0 and is refused where the range
    // must be above 0, while 20.0000001 rounds to 20 and passes a limit of 20.
    if (v < -1e9 || v > 1e9 || !range.holds(float(v))) return fail(path + "." + key, range.text());
    out = float(v);
  }
  void integer(const json& j, const char* key, const std::string& path, int& out, int min, int max) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    // A number written as 16.0 is held by the JSON library as floating point, so it is refused
    // here even though its value is whole.
    if (!v.is_number_integer()) return fail(path + "." + key, "must be a whole number");
    // Compared before narrowing, so 4294967297 does not wrap to 1.
    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::max(max, 0)) && int64_t(v.get<uint64_t>()) >= min
                                                : v.get<int64_t>() >= min && v.get<int64_t>() <= max;
    if (!inRange) return fail(path + "." + key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    out = int(v.get<int64_t>());
  }
  void boolean(const json& j, const char* key, const std::string& path, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) return fail(path + "." + key, "must be true or false");
    out = j[key].get<bool>();
  }
  // Required means that the key must be present; an empty string is still accepted.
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
    // A missing task is no error and leaves all N strings empty.
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (v.is_string()) {
      out.fill(v.get<std::string>());
      return;
    }
    // A list must match the number of languages exactly; a shorter one is refused rather than
    // padded.
    if (!v.is_array() || v.size() != N) return fail(path + "." + key, "must be a string or a list of " + std::to_string(N) + " strings");
    for (size_t i = 0; i < N; ++i) {
      if (!v[i].is_string()) return fail(path + "." + key + "[" + std::to_string(i) + "]", "must be a string");
      out[i] = v[i].get<std::string>();
    }
  }
  // Each component passes the same checks as number(). Components are written one at a time, so a
  // bad third number leaves the first two already stored; that does no harm because parseLevel
  // discards the data after an error.
  template <int N>
  void vec(const json& j, const char* key, const std::string& path, glm::vec<N, float>& out, Range range,
           bool required = false) {
    if (!j.contains(key)) {
      if (required) fail(path + "." + key, "missing");
      return;
    }
    const json& a = j[key];
    if (!a.is_array() || a.size() != N) return fail(path + "." + key, "must be a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!a[size_t(i)].is_number()) return fail(path + "." + key, "must be a list of numbers");
      const double v = a[size_t(i)].get<double>();
      if (!std::isfinite(v)) return fail(path + "." + key, "must be finite");
      if (v < -1e9 || v > 1e9 || !range.holds(float(v))) return fail(path + "." + key, "each number " + range.text());
      out[i] = float(v);
    }
  }
  // Reads an array of objects, calling readOne with each element, its path such as "doors[2]", and
  // an item that starts with its struct's defaults. Reading stops at the first error. The item
  // that failed may still be appended, which is harmless because the whole level is then dropped.
  template <class T, class F>
  void list(const json& j, const char* key, std::vector<T>& out, F readOne) {
    if (!j.contains(key) || !ok()) return;
    if (!j[key].is_array()) return fail(key, "must be a list");
    // The entry count is checked before reserve, so the size claimed by the file cannot lead to an
    // unbounded allocation.
    if (j[key].size() > lim::kMaxEntries) return fail(key, "holds more than " + std::to_string(lim::kMaxEntries) + " entries");
    out.reserve(j[key].size());
    for (size_t i = 0; i < j[key].size() && ok(); ++i) {
      const json& e = j[key][i];
      std::string path = std::string(key) + "[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        fail(path, "must be an object");
        break;
      }
      T item{};
      readOne(e, path, item);
      out.push_back(std::move(item));
    }
  }
};

// The sum is done in double to keep precision across large totals. A slab of 4 by 0.2 by 5 m gives
// 2 × (0.8 + 1 + 20) = 43.6 m².
double boxSurface(Vec3 s) { return 2.0 * (double(s.x) * s.y + double(s.y) * s.z + double(s.x) * s.z); }

/// The pieces the house will be built of and their surface, worked out without
/// making them, so a file asking for too much is refused before anything is built.
void checkTotals(Reader& r, const LevelData& d) {
  double surface = 0;
  size_t pieces = d.boxes.size();
  for (const LevelBox& b : d.boxes) surface += boxSurface(b.size);
  for (const LevelWall& w : d.walls) {
    // The wall is measured as one uncut block; its openings affect only the piece count.
    const double length = glm::length(w.to - w.from);
    surface += 2.0 * (length * w.height + length * w.thickness + double(w.height) * w.thickness);
    // wallPieces makes at most three pieces per opening (before, below and above it) and one after
    // the last, so two openings count as 7. Keep this in step with wallPieces if the way it cuts
    // changes.
    pieces += 1 + 3 * w.openings.size();
  }
  for (size_t i = 0; i < d.stairs.size() && r.ok(); ++i) {
    const LevelStairs& s = d.stairs[i];
    // A default flight from height 0 ends at 16 × 0.18 = 2.88 m and reaches 16 × 0.28 = 4.48 m
    // forward. The yaw is not considered: the reach is added to both x and z, so a start at x =
    // 998 is refused whichever way the stairs run.
    const double top = double(s.start.y) + double(s.steps) * s.rise;
    const double reach = double(s.steps) * s.run;
    if (std::fabs(top) > lim::kMaxCoordinate || std::fabs(s.start.x) + reach > lim::kMaxCoordinate ||
        std::fabs(s.start.z) + reach > lim::kMaxCoordinate)
      r.fail("stairs[" + std::to_string(i) + "]", "climbs out of the level (beyond 1000 m)");
  }
  for (const LevelStairs& s : d.stairs) {
    // Step i (from 1) is a block `i × rise` high: sum the blocks' surfaces in closed form.
    const double n = s.steps, rises = n * (n + 1) / 2 * s.rise;
    // With 3 steps of 0.2 m rise the heights 0.2, 0.4 and 0.6 add up to 1.2, the same as 3 × 4 / 2
    // × 0.2. For a width of 1 and a run of 0.3 the surface is 2 × (1.2 + 0.36 + 0.9) = 4.92 m².
    surface += 2.0 * (double(s.width) * rises + rises * s.run + n * double(s.width) * s.run);
    pieces += size_t(s.steps);
  }
  // The limit per list is not enough alone: a wall may have 100 openings and so 301 pieces, and
  // 20000 such walls would make about six million. The total is capped at 80000.
  if (pieces > lim::kMaxEntries * 4) r.fail("level", "makes more than " + std::to_string(lim::kMaxEntries * 4) + " pieces of house");
  if (surface > lim::kMaxSurface) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "the house's surfaces add up to %.0f m², more than %.0f", surface, lim::kMaxSurface);
    r.fail("level", buf);
  }
}

}  // namespace

LevelParse parseLevel(std::string_view text) {
  // Repeated here although loadLevelFile limits its read as well, because text may be passed to
  // this function directly.
  if (text.size() > lim::kMaxFileBytes) return {{}, "larger than " + std::to_string(lim::kMaxFileBytes) + " bytes"};
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // which the next line tests.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return {{}, "not valid JSON"};
  if (!j.is_object()) return {{}, "the level must be a JSON object"};
  Reader r;
  LevelData d;
  r.text(j, "name", "level", d.name, true);
  r.task(j, "task", "level", d.taskTexts);
  d.taskText = d.taskTexts[0];
  r.vec<3>(j, "playerStart", "level", d.playerStart, kCoordinate, true);
  r.number(j, "playerYaw", "level", d.playerYaw, kYaw);
  r.vec<3>(j, "ambient", "level", d.ambient, kColor);
  r.vec<3>(j, "fogColor", "level", d.fogColor, kColor);
  // Zero is allowed, and applyEnvironment in the level builder takes it as no fog.
  r.number(j, "fogDensity", "level", d.fogDensity, {0, 10});

  // These callbacks run one after another on the same Reader and do not stop at a failed field;
  // the remaining reads go on and fail() keeps the earliest message.
  r.list(j, "boxes", d.boxes, [&](const json& e, const std::string& p, LevelBox& b) {
    r.text(e, "name", p, b.name);
    r.vec<3>(e, "center", p, b.center, kCoordinate, true);
    r.vec<3>(e, "size", p, b.size, kBoxSide, true);
    r.number(e, "yaw", p, b.yaw, kYaw);
    r.text(e, "material", p, b.material);
    r.boolean(e, "walkable", p, b.walkable);
    r.boolean(e, "solid", p, b.solid);
    r.boolean(e, "visible", p, b.visible);
  });
  r.list(j, "walls", d.walls, [&](const json& e, const std::string& p, LevelWall& w) {
    r.vec<2>(e, "from", p, w.from, kCoordinate, true);
    r.vec<2>(e, "to", p, w.to, kCoordinate, true);
    r.number(e, "baseY", p, w.baseY, kCoordinate);
    r.number(e, "height", p, w.height, kHeight);
    r.number(e, "thickness", p, w.thickness, kThing);
    r.text(e, "material", p, w.material);
    // Both ends can lie within the coordinate limit and still be about 2828 m apart, from corner
    // to corner, so the length needs its own check. It waits for ok() because the ends mean
    // nothing if either failed to read.
    if (r.ok() && glm::length(w.to - w.from) > lim::kMaxBoxSide)
      return r.fail(p, "is longer than " + std::to_string(int(lim::kMaxBoxSide)) + " m");
    // Leaves only this callback; list() still appends the wall, which then stands without
    // openings.
    if (!e.contains("openings")) return;
    const json& openings = e["openings"];
    if (!openings.is_array()) return r.fail(p + ".openings", "must be a list");
    if (openings.size() > 100) return r.fail(p + ".openings", "holds more than 100 entries");
    for (size_t i = 0; i < openings.size() && r.ok(); ++i) {
      const json& o = openings[i];
      std::string op = p + ".openings[" + std::to_string(i) + "]";
      if (!o.is_object()) return r.fail(op, "must be an object");
      LevelWall::Opening opening;
      // The limit is the longest permitted wall, not this wall's length. An opening beyond the end
      // passes here and is clamped away in wallPieces.
      r.number(o, "at", op, opening.at, {0, lim::kMaxBoxSide}, true);
      r.number(o, "width", op, opening.width, kBoxSide);
      r.number(o, "bottom", op, opening.bottom, kEdge);
      r.number(o, "top", op, opening.top, kEdge);
      // Defaults take part in this check: an opening that gives only a bottom of 2.5 keeps the
      // default top of 2.1 and is refused.
      if (r.ok() && opening.top <= opening.bottom) r.fail(op, "needs top > bottom");
      w.openings.push_back(opening);
    }
  });
  r.list(j, "stairs", d.stairs, [&](const json& e, const std::string& p, LevelStairs& s) {
    r.vec<3>(e, "start", p, s.start, kCoordinate, true);
    r.number(e, "yaw", p, s.yaw, kYaw);
    r.number(e, "width", p, s.width, kThing);
    r.integer(e, "steps", p, s.steps, 1, lim::kMaxSteps);
    r.number(e, "rise", p, s.rise, {0, lim::kMaxRise, true});
    r.number(e, "run", p, s.run, {0, lim::kMaxRun, true});
    r.text(e, "material", p, s.material);
  });
  r.list(j, "doors", d.doors, [&](const json& e, const std::string& p, LevelDoor& door) {
    r.text(e, "name", p, door.name);
    r.vec<3>(e, "hinge", p, door.hinge, kCoordinate, true);
    r.number(e, "yaw", p, door.yaw, kYaw);
    r.number(e, "width", p, door.width, kThing);
    r.number(e, "height", p, door.height, kThing);
    r.number(e, "openAngle", p, door.openAngle, {-180, 180});
    r.boolean(e, "locked", p, door.locked);
  });
  r.list(j, "items", d.items, [&](const json& e, const std::string& p, LevelItem& it) {
    // Any string passes; the kinds are told apart only when the level is built.
    r.text(e, "kind", p, it.kind, true);
    r.text(e, "name", p, it.name);
    r.vec<3>(e, "position", p, it.position, kCoordinate, true);
    r.vec<3>(e, "size", p, it.size, kThing);
    r.number(e, "yaw", p, it.yaw, kYaw);
    r.text(e, "shape", p, it.shape);
    r.text(e, "material", p, it.material);
    r.number(e, "mass", p, it.mass, {0, 10000});
  });
  r.list(j, "lights", d.lights, [&](const json& e, const std::string& p, LevelLight& l) {
    r.vec<3>(e, "position", p, l.position, kCoordinate, true);
    r.vec<3>(e, "color", p, l.color, kColor);
    r.number(e, "intensity", p, l.intensity, {0, 100});
    r.number(e, "range", p, l.range, {0, 200, true});
  });
  r.list(j, "volumes", d.volumes, [&](const json& e, const std::string& p, LevelVolume& v) {
    r.text(e, "name", p, v.name, true);
    r.vec<3>(e, "center", p, v.center, kCoordinate, true);
    r.vec<3>(e, "size", p, v.size, kVolumeSide, true);
    // The key's presence decides whether this is a floor volume, so leaving it out differs from
    // writing 1. The initial 1 cannot survive a bad value, since that error rejects the level.
    if (e.contains("floor")) {
      int floor = 1;
      r.integer(e, "floor", p, floor, -100, 100);
      v.floor = floor;
    }
  });
  r.list(j, "windows", d.windows, [&](const json& e, const std::string& p, LevelWindow& w) {
    r.text(e, "name", p, w.name);
    r.vec<3>(e, "center", p, w.center, kCoordinate, true);
    r.vec<3>(e, "size", p, w.size, kThing);
    r.number(e, "yaw", p, w.yaw, kYaw);
    r.boolean(e, "breakable", p, w.breakable);
  });
  if (j.contains("roamPoints") && r.ok()) {
    const json& points = j["roamPoints"];
    if (!points.is_array()) r.fail("roamPoints", "must be a list");
    else if (points.size() > lim::kMaxEntries) r.fail("roamPoints", "holds too many entries");
    else
      for (size_t i = 0; i < points.size() && r.ok(); ++i) {
        // Roam points are bare lists of three numbers, not objects, so list() does not fit.
        // Wrapping each point under a key lets vec() check it, at the price of a path like
        // "roamPoints[3].p" in errors.
        json wrap = {{"p", points[i]}};
        Vec3 v{0};
        r.vec<3>(wrap, "p", "roamPoints[" + std::to_string(i) + "]", v, kCoordinate, true);
        d.roamPoints.push_back(v);
      }
  }
  if (j.contains("enemy")) {
    const json& e = j["enemy"];
    // A level without an enemy leaves the key out; writing null is an error because null is not an
    // object.
    if (!e.is_object()) {
      r.fail("enemy", "must be an object");
    } else {
      LevelEnemy enemy;
      r.vec<3>(e, "position", "enemy", enemy.position, kCoordinate, true);
      r.number(e, "yaw", "enemy", enemy.yaw, kYaw);
      r.boolean(e, "still", "enemy", enemy.still);
      d.enemy = enemy;
    }
  }
  // The totals are worked out only from values that passed their own checks, so lengths and step
  // counts are already bounded here.
  if (r.ok()) checkTotals(r, d);
  if (!r.ok()) return {{}, r.error};
  return {std::move(d), {}};
}

LevelParse loadLevelFile(const std::string& path) {
  // A folder, a FIFO or a device is not a level: the reader refuses them without
  // waiting on one, and says which it met (or that there is no file at all).
  std::string text;
  const engine::core::FileResult read = engine::core::readRegularFile(path, lim::kMaxFileBytes, text);
  if (!read) return {{}, "cannot read " + path + ": " + read.error};
  LevelParse p = parseLevel(text);
  // Puts the file in front of the field path, giving for example "a.json: doors[2].hinge:
  // missing".
  if (!p.level) p.error = path + ": " + p.error;
  return p;
}

LevelParse loadLevel(const std::string& contentFolder, const std::string& name) {
  return loadLevelFile(contentFolder + "/levels/" + name + ".json");
}

// Walks along the wall from `from`, adding a full-height piece up to each opening and the parts
// below and above it. A 5 m wall, 2.8 m high, with a default opening at 2 gives three boxes: 0 to
// 1.5 at full height, 1.5 to 2.5 from 2.1 up to 2.8, and 2.5 to 5 at full height. Boxes are
// appended, and whatever `out` already holds stays.
void wallPieces(const LevelWall& wall, std::vector<LevelBox>& out) {
  Vec2 d = wall.to - wall.from;
  float length = glm::length(d);
  // This also guards the division below, which would otherwise turn the direction of a zero-length
  // wall into NaN.
  if (length < 1e-4f) return;
  // These vectors hold x and z, so dir.y is the world's z. The minus sign in the yaw follows from
  // that: a wall running towards +Z has dir (0, 1) and gets a yaw of -90, which turns +X onto +Z.
  Vec2 dir = d / length;
  // Yaw that turns +X onto the wall's direction (yaw 0 faces -Z, so +X stays +X).
  float yaw = std::atan2(-dir.y, dir.x) * engine::kRadToDeg;
  // Takes a span along the wall and a span above baseY. Anything under 1 mm, or with its ends
  // reversed, is dropped, so the loop below can ask for empty pieces freely, such as the one under
  // a door whose bottom is 0.
  auto piece = [&](float a, float b, float bottom, float top) {
    if (b - a < 1e-3f || top - bottom < 1e-3f) return;
    LevelBox box;
    Vec2 mid = wall.from + dir * ((a + b) * 0.5f);
    box.center = {mid.x, wall.baseY + (bottom + top) * 0.5f, mid.y};
    box.size = {b - a, top - bottom, wall.thickness};
    box.yaw = yaw;
    box.material = wall.material;
    // The default is walkable, so this must be cleared or the tops of walls and sills would count
    // as walkable ground.
    box.walkable = false;
    out.push_back(box);
  };
  std::vector<LevelWall::Opening> openings = wall.openings;
  // The cursor only moves forward, so openings have to come in order of their centres, whatever
  // their order in the file. The copy is sorted because the wall is const.
  std::sort(openings.begin(), openings.end(), [](auto& x, auto& y) { return x.at < y.at; });
  float cursor = 0;
  for (const auto& o : openings) {
    // An opening that overhangs an end is cut off there: centre 0.3 with width 1 covers 0 to 0.8,
    // not -0.2 to 0.8.
    float a = std::clamp(o.at - o.width * 0.5f, 0.0f, length);
    float b = std::clamp(o.at + o.width * 0.5f, 0.0f, length);
    piece(cursor, a, 0, wall.height);
    // Opening edges may exceed the wall's height, so they are limited to it. With a top above the
    // wall, the piece over the opening has no height and is dropped.
    piece(a, b, 0, std::min(o.bottom, wall.height));
    piece(a, b, std::min(o.top, wall.height), wall.height);
    // A narrow opening can lie inside a wider one. With spans 1 to 5 and 3.75 to 4.25 the cursor
    // must stay at 5; moving back to 4.25 would let the next full-height piece fill part of the
    // wider opening.
    cursor = std::max(cursor, b);
  }
  // Closes the wall after the last opening, or makes the whole wall when there are none.
  piece(cursor, length, 0, wall.height);
}

void stairSteps(const LevelStairs& stairs, std::vector<LevelBox>& out) {
  engine::Quat q = engine::quatFromEulerDegrees({0, stairs.yaw, 0});
  Vec3 forward = q * engine::kVecForward;
  for (int i = 0; i < stairs.steps; ++i) {
    // Each step is a block from the floor up to its tread, so no gap opens below.
    float top = stairs.rise * float(i + 1);
    // The box keeps its defaults of walkable, solid and visible, so buildStaticBox draws the
    // steps, collides with them and adds them to navigation as walkable.
    LevelBox b;
    // With a rise of 0.18 and a run of 0.28, the third step (i = 2) is 0.54 m high, and its centre
    // lies 0.7 m forward and 0.27 m up from the start.
    b.center = stairs.start + forward * (stairs.run * (float(i) + 0.5f)) + Vec3(0, top * 0.5f, 0);
    b.size = {stairs.width, top, stairs.run};
    b.yaw = stairs.yaw;
    b.material = stairs.material;
    b.name = "Step";
    out.push_back(b);
  }
}

}  // namespace content
