#pragma once
// Inside engine/physics only: the collide-and-slide sweeps of one controller move.
//   1. depenetrate: a few contact tests, moving out of what the capsule overlaps;
//   2. up: by the step offset (grounded and moving sideways) plus any upward motion;
//   3. side: up to four sweeps, stopping a skin short and sliding along what was hit;
//   4. down: by the step used plus the fall (plus two skins when it was grounded).
// A stepped move that lands higher than the start plus the step offset is done again
// without the step, and a side contact above that height is a wall whatever its normal:
// rounded capsules see tilted normals on step edges and would otherwise ride them up.

#include <array>

#include "engine/core/math.h"
#include "engine/physics/internal/hit_target.h"
#include "engine/physics/physics_types.h"

class btCollisionObject;
class btConvexShape;
struct btBroadphaseProxy;

namespace engine::physics {

class CharacterController;
class PhysicsWorld;

class CharacterMover {
 public:
  /// How much higher than the step offset a landing may be (tight on purpose).
  static constexpr float kClimbTolerance = 0.001f;
  static constexpr int kMaxContacts = 8;
  /// Off, every sweep walks the broadphase itself (tests compare the two ways).
  static inline bool gatherCandidates = true;

  struct Contact {
    HitTarget target;
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 moveDirection{0};
    float moveLength = 0;
  };
  /// What the feet stood on before the move.
  struct Ground {
    bool grounded = false;
    float height = 0;  ///< world y of the supporting contact
  };
  struct Result {
    Vec3 center{0};
    CollisionFlags flags = CollisionFlags::None;
    float groundHeight = 0;
    int contactCount = 0;
    std::array<Contact, kMaxContacts> contacts;
  };

  CharacterMover(CharacterController& cc, PhysicsWorld& pw);
  /// Moves the capsule centred at `center` by `motion`.
  Result run(Vec3 center, Vec3 motion, const Ground& before);

 private:
  struct Sweep {
    bool hit = false;
    float fraction = 1;
    float distance = 0;  ///< along the sweep (sweepBy only)
    Vec3 normal{0};
    Vec3 point{0};
    HitTarget target;
  };
  Sweep sweep(Vec3 from, Vec3 to) const;
  /// Sweeps `shape` (unturned) from `from` to `to` against what blocks this controller.
  Sweep sweepShape(const btConvexShape& shape, Vec3 from, Vec3 to) const;
  /// Sweeps `len` along unit `dir`, and a skin further.
  Sweep sweepBy(Vec3 from, Vec3 dir, float len) const;
  /// The hit carries the feet: walkable, or the edge of a walkable face.
  bool supportsFeet(const Sweep& s, Vec3 center) const;
  Vec3 depenetrate(Vec3 center);
  /// Whether the gathered list shows the capsule at `center` apart from everything
  /// that blocks it, every one of them a shape whose gap we can measure.
  bool clearOfEverything(Vec3 center) const;
  /// Gathers what blocks this controller within reach of every sweep of a move from
  /// `center` by `motion` (one walk of the broadphase for the whole move).
  void gather(Vec3 center, Vec3 motion);
  /// One try of the up, side and down passes. @return false when a step climbed too high.
  bool attempt(Vec3 start, Vec3 motion, const Ground& before, bool allowStep, Result& out) const;
  void slide(Vec3& pos, Vec3 horizontal, float wallAbove, Result& out) const;
  void addContact(Result& out, const Sweep& s, Vec3 direction, float length) const;
  bool walkable(Vec3 normal) const { return normal.y >= m_minWalkableY; }

  /// One thing a move may meet: its broadphase proxy and the box the broadphase keeps
  /// for it (what the walk of a sweep would test).
  struct Candidate {
    const btBroadphaseProxy* proxy;
    Vec3 lo, hi;
  };
  static constexpr int kMaxCandidates = 96;

  CharacterController& m_cc;
  PhysicsWorld& m_pw;
  std::array<Candidate, kMaxCandidates> m_candidates;
  int m_candidateCount = 0;
  bool m_gathered = false;  ///< m_candidates holds everything within m_reachLo..m_reachHi
  Vec3 m_reachLo{0}, m_reachHi{0};
  float m_halfHeight;
  float m_skin;
  float m_minWalkableY;
};

}  // namespace engine::physics
