#pragma once
// What stands where in a level, as read from content/levels/<name>.json. Plain data:
// the level builder turns it into objects, and the same boxes are drawn, collided
// and walked on, so what the player sees is what they hit.
//
// Units are metres, +Y up; yaw in degrees about +Y (0 faces -Z).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace content {

/// A solid box of the house: floor slab, wall piece, ceiling, furniture, stair step.
struct LevelBox {
  std::string name;
  engine::Vec3 center{0};
  engine::Vec3 size{1};
  float yaw = 0;
  std::string material = "plaster";
  bool walkable = true;   ///< part of the navigation mesh
  bool solid = true;      ///< collides
  bool visible = true;
};

/// A wall from one point to another on a floor, with door and window openings cut
/// out of it. Openings are measured along the wall from `from`.
struct LevelWall {
  engine::Vec2 from{0};  ///< x, z
  engine::Vec2 to{0};
  float baseY = 0;
  float height = 2.8f;
  float thickness = 0.15f;
  std::string material = "plaster";
  struct Opening {
    float at = 0;          ///< distance of the opening's centre from `from`
    float width = 1.0f;
    float bottom = 0;      ///< above baseY
    float top = 2.1f;      ///< above baseY
  };
  std::vector<Opening> openings;
};

/// A straight flight of steps, climbing from `start` in the direction of `yaw`.
struct LevelStairs {
  engine::Vec3 start{0};  ///< centre of the bottom edge of the first step, on the lower floor
  float yaw = 0;
  float width = 1.1f;
  int steps = 16;
  float rise = 0.18f;
  float run = 0.28f;
  std::string material = "wood";
};

struct LevelDoor {
  std::string name;
  engine::Vec3 hinge{0};  ///< bottom of the hinge side
  float yaw = 0;          ///< the leaf extends along +X rotated by yaw from the hinge
  float width = 0.9f;
  float height = 2.05f;
  float openAngle = 100;  ///< degrees the leaf swings when open
  bool locked = false;    ///< carries a lock; the player needs the key
};

/// Loose things: "pick" (can be carried and thrown), "key", "donut", "bed", a trigger
/// item named by the game ("Loot", "ItemForActivate", ...), or what a task switches:
/// "activationTarget" (shown while activated), "deactivationTarget" (shown until
/// deactivated) and "endScene" (shown when the last level's end scene starts).
struct LevelItem {
  std::string kind;
  std::string name;
  engine::Vec3 position{0};
  engine::Vec3 size{0.3f};
  float yaw = 0;
  std::string shape = "box";  ///< box, sphere, cylinder
  std::string material = "wood";
  float mass = 1.0f;
};

struct LevelLight {
  engine::Vec3 position{0};
  engine::Vec3 color{1, 0.9f, 0.75f};
  float intensity = 1.0f;
  float range = 6.0f;
};

/// A trigger volume the game reacts to by name ("Home", "Bed", a floor, ...).
struct LevelVolume {
  std::string name;
  engine::Vec3 center{0};
  engine::Vec3 size{1};
  /// Set for floor volumes: the floor the player or the enemy is on once inside.
  std::optional<int> floor;
};

/// A pane of glass standing in a wall's window opening. A breakable one shatters when
/// a dropped or thrown object reaches it.
struct LevelWindow {
  std::string name;
  engine::Vec3 center{0};
  engine::Vec3 size{1.4f, 1.1f, 0.03f};  ///< width along the wall, height, thickness
  float yaw = 0;
  bool breakable = false;
};

/// The enemy: where its feet stand when the level starts and which way it faces.
struct LevelEnemy {
  engine::Vec3 position{0};
  float yaw = 0;       ///< degrees about +Y; 0 faces -Z
  bool still = false;  ///< held still: it neither roams, looks nor chases (scripted runs)
};

struct LevelData {
  std::string name;
  std::string taskText;  ///< shown in the tasks window: the task in language 0
  /// The task in each of the ten languages. The file's "task" is either one string
  /// (every language shows it) or a list of exactly ten strings, language 0 first.
  std::array<std::string, 10> taskTexts;
  engine::Vec3 playerStart{0};
  float playerYaw = 0;
  engine::Vec3 ambient{0.08f, 0.08f, 0.11f};
  engine::Vec3 fogColor{0.02f, 0.02f, 0.035f};
  float fogDensity = 0.04f;
  std::vector<LevelBox> boxes;
  std::vector<LevelWall> walls;
  std::vector<LevelStairs> stairs;
  std::vector<LevelDoor> doors;
  std::vector<LevelItem> items;
  std::vector<LevelLight> lights;
  std::vector<LevelVolume> volumes;
  std::vector<LevelWindow> windows;
  std::vector<engine::Vec3> roamPoints;  ///< the enemy's roaming destinations, on floors
  std::optional<LevelEnemy> enemy;       ///< none: nothing hunts the player
};

/// What a level file may hold, so a damaged or hostile file can neither hang the
/// building of the house nor eat the machine's memory.
namespace level_limits {
inline constexpr float kMaxCoordinate = 1000.0f;  ///< metres from the origin, every axis
inline constexpr float kMaxBoxSide = 200.0f;      ///< a box, a wall's length, a volume's side
inline constexpr float kMaxHeight = 50.0f;        ///< a wall's height, an opening's edges
inline constexpr float kMaxThing = 20.0f;         ///< a door, an item, a window, a stair's width
inline constexpr int kMaxSteps = 200;
inline constexpr float kMaxRise = 1.0f;           ///< one step's rise
inline constexpr float kMaxRun = 2.0f;            ///< one step's run
/// All the static pieces' surface together, m²: the renderer cuts surfaces into
/// 1.5 m cells, so this bounds the work and memory of building the house.
inline constexpr double kMaxSurface = 200000.0;
inline constexpr size_t kMaxEntries = 20000;      ///< in any one list
inline constexpr size_t kMaxFileBytes = 16u << 20;
}  // namespace level_limits


struct LevelParse {
  std::optional<LevelData> level;
  std::string error;  ///< what is wrong and where, when level is empty
};

/// Parses a level file's text. Unknown fields are ignored; a missing required field,
/// a value of the wrong kind or one out of the range in level_limits is an error
/// naming the field.
LevelParse parseLevel(std::string_view json);
/// Reads content/levels/<name>.json from the content folder.
LevelParse loadLevel(const std::string& contentFolder, const std::string& name);
/// Reads a level file from any path: a regular file of at most kMaxFileBytes.
LevelParse loadLevelFile(const std::string& path);

/// Boxes the wall stands as once its openings are cut out (pieces beside, above and
/// below each opening). Zero-length walls give none.
void wallPieces(const LevelWall& wall, std::vector<LevelBox>& out);
/// One box per step.
void stairSteps(const LevelStairs& stairs, std::vector<LevelBox>& out);

}  // namespace content
