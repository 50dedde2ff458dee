/*
 * Plays a level's task as a state machine that reads the world each frame and answers with stick,
 * look and button input. A task step starts in Plan, which turns its goal into waypoints; Walk
 * follows them, changes to OpenDoor at a shut door and back, and Act collects, enters or presses
 * before nextStep returns to Plan. The phases share the waypoint list, its index and the timers,
 * so a change of phase must leave these ready for the next one. Input is set first and recorded
 * after it, so the script holds the values the bot left on the axes.
 */
#include "tests/bot/level_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/prefabs/player.h"
#include "game/player/first_person_controller.h"
#include "game/world/door_open_script.h"

namespace tiptoe::test {

using engine::Vec2;
using engine::Vec3;
using engine::scene::GameObject;

namespace {

/// Degrees the view may turn in one frame: a brisk thumb.
constexpr float kMaxTurn = 9.0f;
/// How close a path corner must be before the next is taken, metres.
constexpr float kCornerReach = 0.3f;
/// Where the bot stands to open a door: clear of the swinging leaf.
constexpr float kDoorStandOff = 1.25f;
/// Seconds without getting closer before the bot looks for another way.
constexpr float kStuckSeconds = 2.5f;
// Counted per task step, since nextStep sets the count back to 0: the ninth stall within one step
// ends the run.
constexpr int kMaxReplans = 8;

// The y of a flat vector is the world's z, so a larger y lies further south.
Vec2 flat(Vec3 v) { return {v.x, v.z}; }

/// Compass heading of a direction on the floor: 0 north (-z), 90 east (+x).
float heading(Vec2 d) { return std::atan2(d.x, -d.y) * engine::kRadToDeg; }

/// The script's time of this frame's input: the level's first frame is 0.
double scriptTime(const engine::scene::World& world) {
  return double(world.clock().frameCount() - 1) * LevelWorld::kFrame;
}

// Brings a difference of headings to the short way round: 350 - 10 = 340 becomes -20, a small turn
// left instead of nearly a full circle right.
float wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

}  // namespace

// Keeps references to the level and its data, so both must outlive the bot; the task is its own
// copy. m_doorways is filled in the order of data.doors, and one index serves both lists
// everywhere below.
LevelBot::LevelBot(LevelWorld& level, const content::LevelData& data, LevelTask task)
    : m_level(level), m_data(data), m_task(std::move(task)) {
  for (const content::LevelDoor& d : data.doors) m_doorways.push_back(doorwayOf(d));
  if (GameObject* p = level.world.find("Player")) m_player = p->getComponent<game::FirstPersonController>();
  if (!m_player) fail("no player in the level");
}

void LevelBot::note(const std::string& line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%7.2f ", m_level.world.time());
  m_diary += stamp + line + "\n";
}

// Keeps only the first reason, while the diary gets each one. A non-empty m_failure makes
// stepInput return at once, so the sticks are centred here or they would stay pushed.
void LevelBot::fail(const std::string& why) {
  if (m_failure.empty()) m_failure = why;
  note("gives up: " + why);
  stopMoving();
}

// The player's transform sits at mid-body, so half the height and a 2 cm gap are taken off to get
// a point on the floor for path queries and distances.
Vec3 LevelBot::feet() const {
  return m_player->transform().position() - Vec3(0, content::kPlayerHeight * 0.5f + 0.02f, 0);
}

// Asks the running door script, not the level file, so a door counts as open as soon as its script
// says so. A missing zone or script counts as shut.
bool LevelBot::doorOpen(int door) const {
  GameObject* zone = m_level.world.find("DoorZone_" + m_data.doors[size_t(door)].name);
  auto* script = zone ? zone->getComponentInChildren<game::DoorOpenScript>() : nullptr;
  return script && script->isOpen;
}

// Prefers the lock object's present position. Without one it falls back to the middle of the
// doorway, 1 m above the hinge's height.
Vec3 LevelBot::lockPoint(int door) const {
  GameObject* zone = m_level.world.find("DoorZone_" + m_data.doors[size_t(door)].name);
  if (zone)
    if (engine::scene::Transform* lock = zone->transform().find("Hinge/" + m_data.doors[size_t(door)].name + "/Lock"))
      return lock->position();
  const Doorway& w = m_doorways[size_t(door)];
  return {w.centre().x, m_data.doors[size_t(door)].hinge.y + 1.0f, w.centre().y};
}

// Clears the look axes of both sources, because aimAt writes to just one of them, depending on the
// control scheme.
void LevelBot::stopMoving() {
  engine::input::VirtualInput& standard = m_level.input.standard();
  standard.setAxis("Vertical", 0);
  standard.setAxis("Horizontal", 0);
  standard.setAxis("Horizontal1", 0);
  standard.setAxis("Vertical1", 0);
  m_level.input.touchPad().setAxis("Horizontal1", 0);
  m_level.input.touchPad().setAxis("Vertical1", 0);
}

// A door blocks only while it is locked in the level file and not open now, so a plan made after
// the lock is opened may pass through it.
bool LevelBot::crossesLockedDoor(Vec3 from, Vec3 to) const {
  for (size_t d = 0; d < m_doorways.size(); ++d) {
    if (!m_data.doors[d].locked || doorOpen(int(d))) continue;
    // Skips a door on another storey, but only if both ends are far from its height: a stair from
    // 0 to 3 m is still tested against a door at 0.
    if (std::abs(m_data.doors[d].hinge.y - from.y) > 1.5f && std::abs(m_data.doors[d].hinge.y - to.y) > 1.5f) continue;
    if (crosses(m_doorways[d], flat(from), flat(to))) return true;
  }
  return false;
}

// Appends to m_path at most one corner per door and leaves the end point to the caller. Each door
// is taken at its openAngle, whether or not it stands open yet, since the bot may open it on the
// way.
void LevelBot::aroundLeaf(Vec2 from, Vec2 to, float y) {
  // An open leaf stands out of the wall at its hinge, into the room it swings into; a
  // walk that would cut through it goes round its free edge instead.
  for (size_t d = 0; d < m_doorways.size(); ++d) {
    const content::LevelDoor& door = m_data.doors[d];
    if (std::abs(door.hinge.y - y) > 1.0f) continue;
    const Doorway& w = m_doorways[d];
    const Vec2 along = glm::normalize(w.b - w.a);
    const float t = door.openAngle * engine::kDegToRad;
    // Turns the closed leaf's direction by the opening angle, with the same sense of rotation as
    // the yaw in doorwayOf, so the result equals a leaf at yaw + openAngle.
    const Vec2 open{along.x * std::cos(t) + along.y * std::sin(t), -along.x * std::sin(t) + along.y * std::cos(t)};
    // The tested leaf is longer than the real one and the corner lies further out still: a 0.9 m
    // door is tested to 1.25 m and rounded at 1.5 m, which leaves room for the player's body.
    const Doorway leaf{w.a, w.a + open * (door.width + 0.35f)};
    if (!crosses(leaf, from, to)) continue;
    const Vec2 round = w.a + open * (door.width + 0.6f);
    m_path.push_back({Vec3(round.x, y, round.y), -1});
  }
}

// On false, corners may already be overwritten and length is left as it was, so callers use them
// only after true.
bool LevelBot::leg(Vec3 from, Vec3 to, std::vector<Vec3>& corners, float& length) const {
  Vec3 buffer[256];
  engine::nav::NavPathResult r = m_level.nav.findPath(from, to, ~0u, buffer);
  if (r.status != engine::nav::NavPathStatus::Complete || r.cornerCount == 0 || r.cornerCount > 256) return false;
  // A path may end a little short where the goal lies off the mesh, but more than 0.8 m away
  // counts as not reached.
  if (glm::length(buffer[r.cornerCount - 1] - to) > 0.8f) return false;
  corners.assign(buffer, buffer + r.cornerCount);
  corners.front() = from;
  for (size_t i = 1; i < corners.size(); ++i)
    if (crossesLockedDoor(corners[i - 1], corners[i])) return false;
  length = r.length;
  return true;
}

// Finds the shortest chain of legs with Dijkstra's algorithm, then lays out waypoints along it
// with a straight passage through each doorway. Node 0 is the bot and node 1 the goal; each usable
// door adds two nodes, one per side. Needs a current task step, as the failure text names it.
void LevelBot::plan(Vec3 goal) {
  m_path.clear();
  m_next = 0;
  // The way round locked doors: from door to door (a stand-off before and after each
  // door that opens), the shortest chain of mesh paths that crosses no locked door.
  std::vector<Vec3> nodes{feet(), goal};
  for (size_t d = 0; d < m_doorways.size(); ++d) {
    if (m_data.doors[d].locked && !doorOpen(int(d))) continue;
    const Doorway& w = m_doorways[d];
    for (float side : {1.0f, -1.0f}) {
      const Vec2 p = w.centre() + w.normal() * (side * kDoorStandOff);
      nodes.push_back({p.x, m_data.doors[d].hinge.y, p.y});
    }
  }
  const size_t n = nodes.size();
  std::vector<float> best(n, 1e9f);
  std::vector<int> previous(n, -1);
  std::vector<bool> done(n, false);
  best[0] = 0;
  std::vector<Vec3> corners;
  for (size_t round = 0; round < n; ++round) {
    int u = -1;
    for (size_t i = 0; i < n; ++i)
      if (!done[i] && best[i] < 1e8f && (u < 0 || best[i] < best[size_t(u)])) u = int(i);
    // Stops when nothing reachable is left or the goal is the nearest open node, as its distance
    // can then no longer shrink.
    if (u < 0 || u == 1) break;
    done[size_t(u)] = true;
    for (size_t v = 1; v < n; ++v) {
      if (done[v]) continue;
      float length = 0;
      if (leg(nodes[size_t(u)], nodes[v], corners, length) && best[size_t(u)] + length < best[v]) {
        best[v] = best[size_t(u)] + length;
        previous[v] = u;
      }
    }
  }
  // The goal has a predecessor only if some chain of legs reached it.
  if (previous[1] < 0) return fail("no way to " + m_task.steps[m_step].what + " that is not locked");
  std::vector<size_t> chain;
  // Follows the predecessors back from the goal; the start has -1, which ends the loop.
  for (int v = 1; v >= 0; v = previous[size_t(v)]) chain.insert(chain.begin(), size_t(v));
  for (size_t k = 1; k < chain.size(); ++k) {
    float length = 0;
    leg(k == 1 ? feet() : nodes[chain[k - 1]], nodes[chain[k]], corners, length);
    for (size_t i = 1; i < corners.size(); ++i) {
      const Vec3 from = corners[i - 1], to = corners[i];
      // A door on the way: stand before it, open it if shut, walk straight through.
      std::vector<std::pair<float, int>> doors;
      for (size_t d = 0; d < m_doorways.size(); ++d) {
        const Doorway& w = m_doorways[d];
        if (std::abs(m_data.doors[d].hinge.y - from.y) > 1.5f && std::abs(m_data.doors[d].hinge.y - to.y) > 1.5f) continue;
        if (crosses(w, flat(from), flat(to))) doors.push_back({glm::length(w.centre() - flat(from)), int(d)});
      }
      // Sorted by distance from the start of the segment, so two doors on one straight stretch are
      // passed in walking order.
      std::sort(doors.begin(), doors.end());
      for (auto [distance, d] : doors) {
        const Doorway& w = m_doorways[size_t(d)];
        Vec2 nrm = w.normal();
        // Points the normal back to the side the bot comes from, so that before is on the near
        // side and after on the far side whichever way the door faces.
        if (glm::dot(flat(from) - w.centre(), nrm) < 0) nrm = -nrm;
        const float y = m_data.doors[size_t(d)].hinge.y;
        // Corners right before the doorway give way to the straight walk through it.
        while (!m_path.empty() && m_path.back().door < 0 && std::abs(m_path.back().at.y - y) < 1.0f &&
               glm::length(flat(m_path.back().at) - w.centre()) < kDoorStandOff + 0.1f &&
               glm::dot(flat(m_path.back().at) - w.centre(), nrm) > 0)
          m_path.pop_back();
        // With the doorway's middle at 0 and the bot coming from the positive side, it stops at
        // 1.25, passes 0 and goes on to -0.7.
        const Vec2 before = w.centre() + nrm * kDoorStandOff, after = w.centre() - nrm * 0.7f;
        aroundLeaf(m_path.empty() ? flat(from) : flat(m_path.back().at), before, y);
        // Only this waypoint carries the door's index; walk() checks it on arrival and opens the
        // door if it is shut.
        m_path.push_back({Vec3(before.x, y, before.y), d});
        m_path.push_back({Vec3(w.centre().x, y, w.centre().y), -1});
        m_path.push_back({Vec3(after.x, y, after.y), -1});
      }
      if (!m_path.empty() && !doors.empty()) aroundLeaf(flat(m_path.back().at), flat(to), to.y);
      // A corner just past the doorway is passed already.
      bool passed = false;
      for (size_t d = 0; d < m_doorways.size(); ++d)
        if (!doors.empty() && i + 1 < corners.size() && std::abs(m_data.doors[d].hinge.y - to.y) < 1.0f &&
            glm::length(flat(to) - m_doorways[d].centre()) < 0.8f)
          passed = true;
      if (!passed) m_path.push_back({to, -1});
    }
  }
  // Round the leaves of doors that stand open (or will, once the bot opens them).
  std::vector<Waypoint> walked;
  Vec2 last = flat(feet());
  for (const Waypoint& w : m_path) {
    // aroundLeaf appends to m_path, so the new list takes that place for the call. Swapping
    // vectors keeps iterators and references valid, so the loop and w still refer to the old
    // waypoints.
    std::swap(m_path, walked);
    const size_t before = m_path.size();
    aroundLeaf(last, flat(w.at), w.at.y);
    (void)before;
    std::swap(m_path, walked);
    walked.push_back(w);
    last = flat(w.at);
  }
  m_path = std::move(walked);
  m_phase = Phase::Walk;
  m_bestDistance = 1e9f;
  m_stuckTime = 0;
}

// Turns the view one frame's worth towards the point. The result is judged on the view before this
// turn, so it becomes true a frame after the view has arrived.
bool LevelBot::aimAt(Vec3 point, float dt) {
  (void)dt;
  GameObject* camera = m_player->transform().find("Camera") ? &m_player->transform().find("Camera")->gameObject() : nullptr;
  if (!camera) return false;
  const Vec3 eye = camera->transform().position();
  const Vec3 look = camera->transform().forward();
  const Vec3 want = point - eye;
  const float yawError = wrap(heading(flat(want)) - heading(flat(look)));
  const float pitchWant = std::atan2(want.y, glm::length(flat(want))) * engine::kRadToDeg;
  const float pitchNow = std::asin(std::clamp(look.y, -1.0f, 1.0f)) * engine::kRadToDeg;
  const float pitchError = pitchWant - pitchNow;

  const bool swipe = game::ChangeControlScript::controlType == 0;
  engine::input::VirtualInput& source = swipe ? m_level.input.touchPad() : m_level.input.standard();
  const float divisor = swipe ? 20.0f : 1.0f;
  // The wanted degrees are divided by the sensitivity to get an axis value: at sensitivity 2 a 9
  // degree turn is 4.5 on the standard axis and 90 on the touch pad. The lower limit keeps the
  // division away from zero.
  const float xs = std::max(0.01f, m_player->m_MouseLook.XSensitivity / divisor);
  const float ys = std::max(0.01f, m_player->m_MouseLook.YSensitivity / divisor);
  source.setAxis("Horizontal1", std::clamp(yawError, -kMaxTurn, kMaxTurn) / xs);
  source.setAxis("Vertical1", std::clamp(pitchError, -kMaxTurn, kMaxTurn) / ys);
  return std::abs(yawError) < 2.0f && std::abs(pitchError) < 3.0f;
}

void LevelBot::walk(float dt) {
  if (m_next >= m_path.size()) {
    stopMoving();
    m_phase = Phase::Act;
    m_phaseTime = 0;
    return;
  }
  const Waypoint& w = m_path[m_next];
  const Vec3 here = feet();
  const float distance = glm::length(flat(w.at - here));
  const bool last = m_next + 1 == m_path.size();
  // Only floor distance counts. The last waypoint is approached more closely, because Act starts
  // from where the bot stops.
  if (distance < (last ? 0.2f : kCornerReach)) {
    if (w.door >= 0 && !doorOpen(w.door)) {
      if (m_data.doors[size_t(w.door)].locked &&
          !(m_task.steps[m_step].action == TaskStep::Action::OpenLock && m_task.steps[m_step].door == w.door)) {
        // Locked and not the task's lock: only the way on the other side of it leads on.
        return fail("the way leads through the locked door " + m_data.doors[size_t(w.door)].name);
      }
      if (!m_data.doors[size_t(w.door)].locked) {
        stopMoving();
        m_door = w.door;
        m_phase = Phase::OpenDoor;
        m_phaseTime = 0;
        note("opens " + m_data.doors[size_t(w.door)].name);
        return;
      }
    }
    ++m_next;
    m_bestDistance = 1e9f;
    m_stuckTime = 0;
    return;
  }

  // Look where the feet go, level, and push the stick once facing the corner.
  Vec3 lookAt = w.at + Vec3(0, content::kEyeHeight + content::kPlayerHeight * 0.5f, 0);
  // Uses the player's own height instead of the corner's, so a corner further up or down a stair
  // does not tilt the view.
  lookAt.y = m_player->transform().position().y + content::kEyeHeight;
  aimAt(lookAt, dt);
  const Vec3 forward = m_player->transform().forward();
  const float error = std::abs(wrap(heading(flat(w.at - here)) - heading(flat(forward))));
  // Full speed within 30 degrees, a slow walk up to 60, and beyond that the bot turns on the spot,
  // so it does not swing wide into walls.
  m_level.input.standard().setAxis("Vertical", error < 30.0f ? 1.0f : (error < 60.0f ? 0.4f : 0.0f));

  // Progress means beating the best distance by 10 cm, so jitter against an obstacle does not
  // restart the stuck timer.
  if (distance < m_bestDistance - 0.1f) {
    m_bestDistance = distance;
    m_stuckTime = 0;
  } else if ((m_stuckTime += dt) > kStuckSeconds) {
    if (++m_replans > kMaxReplans) return fail("stuck on the way to " + m_task.steps[m_step].what);
    char where[96];
    std::snprintf(where, sizeof where, "stuck at %.2f %.2f %.2f heading for %.2f %.2f %.2f; looks for another way", here.x,
                  here.y, here.z, w.at.x, w.at.y, w.at.z);
    note(where);
    m_level.input.standard().pressButton("Jump");
    char line[64];
    // record() covers axes only, so the jump is written to the script here. The button is released
    // at the next stepInput.
    std::snprintf(line, sizeof line, "{\"t\":%.2f,\"button\":\"Jump\"}\n", scriptTime(m_level.world));
    m_script += line;
    m_phase = Phase::Plan;
  }
}

// The note comes first because it reads the step that is about to be left.
void LevelBot::nextStep() {
  note("done: " + m_task.steps[m_step].what);
  ++m_step;
  m_phase = Phase::Plan;
  m_replans = 0;
  stopMoving();
}

void LevelBot::click(const char* button) {
  char line[96];
  std::snprintf(line, sizeof line, "{\"t\":%.2f,\"click\":\"%s\"}\n", scriptTime(m_level.world), button);
  m_script += line;
  m_level.ui.clickByName(button);
}

// Writes an axis only when its value changes. In axes, 0 and 1 move, 2 and 3 are the standard
// look, 4 and 5 the touch look, so a look axis and its twin are two apart.
void LevelBot::record() {
  struct Axis {
    engine::input::VirtualInput* source;
    const char* name;
    const char* suffix;
  };
  const Axis axes[6] = {{&m_level.input.standard(), "Vertical", ""},
                        {&m_level.input.standard(), "Horizontal", ""},
                        {&m_level.input.standard(), "Horizontal1", ""},
                        {&m_level.input.standard(), "Vertical1", ""},
                        {&m_level.input.touchPad(), "Horizontal1", ",\"source\":\"touch\""},
                        {&m_level.input.touchPad(), "Vertical1", ",\"source\":\"touch\""}};
  auto write = [&](int i, float v) {
    char line[128];
    // Nine significant digits are enough to read back exactly the same float.
    std::snprintf(line, sizeof line, "{\"t\":%.2f,\"axis\":\"%s\",\"value\":%.9g%s}\n", scriptTime(m_level.world),
                  axes[i].name, double(v), axes[i].suffix);
    m_script += line;
  };
  const bool swipe = game::ChangeControlScript::controlType == 0;
  for (int i = 0; i < 6; ++i) {
    if (i >= 2 && (i >= 4) != swipe) continue;  // the scheme the bot does not drive
    const float v = axes[i].source->axis(axes[i].name);
    if (v == m_recorded[i]) continue;
    m_recorded[i] = v;
    write(i, v);
    // The look goes into both schemes' inputs, the swipe pad's 20 times larger, so the
    // script turns the view alike whichever scheme the player has chosen.
    if (i >= 2) {
      const int twin = i < 4 ? i + 2 : i - 2;
      m_recorded[twin] = i < 4 ? v * 20.0f : v / 20.0f;
      write(twin, m_recorded[twin]);
    }
  }
}

void LevelBot::step() {
  stepInput();
  record();
}

void LevelBot::stepInput() {
  // Nothing is touched once the run is over; fail and nextStep have already centred the sticks.
  if (!m_failure.empty() || finished() || !m_player) return;
  const float dt = LevelWorld::kFrame;
  m_phaseTime += dt;
  m_level.input.standard().releaseButton("Jump");
  const TaskStep& s = m_task.steps[m_step];
  engine::ui::UiSystem& ui = m_level.ui;

  switch (m_phase) {
    case Phase::Plan: {
      Vec3 goal = s.place;
      if (s.action == TaskStep::Action::OpenLock) {
        // Stand before the locked door, on this side of it.
        const Doorway& w = m_doorways[size_t(s.door)];
        Vec2 n = w.normal();
        // The lock is on the face the door swings away from.
        if (glm::dot(flat(lockPoint(s.door)) - w.centre(), n) < 0) n = -n;
        // The step's place is the middle of the doorway, which the shut door fills, so the goal
        // moves 1.25 m out on the lock's side.
        const Vec2 p = w.centre() + n * kDoorStandOff;
        goal = {p.x, s.place.y, p.y};
      }
      note("walks to " + s.what);
      plan(goal);
      break;
    }
    case Phase::Walk:
      walk(dt);
      break;
    case Phase::OpenDoor: {
      const Doorway& w = m_doorways[size_t(m_door)];
      const Vec3 leaf{w.centre().x, m_data.doors[size_t(m_door)].hinge.y + 1.1f, w.centre().y};
      const bool aimed = aimAt(leaf, dt);
      // A click restarts the timer, so the next try comes at least 0.2 s later, and the bot walks
      // on only when the door has been open for over a second since the last click, time for the
      // leaf to swing.
      if (aimed && ui.findButton("DoorButton") && !doorOpen(m_door) && m_phaseTime > 0.2f) {
        click("DoorButton");
        m_phaseTime = 0;
      }
      if (doorOpen(m_door) && m_phaseTime > 1.0f) {
        stopMoving();
        // Steps past the door's own waypoint; the path continues with the middle of the doorway.
        ++m_next;
        m_phase = Phase::Walk;
        m_bestDistance = 1e9f;
        m_stuckTime = 0;
      } else if (m_phaseTime > 6.0f) {
        fail("cannot open " + m_data.doors[size_t(m_door)].name);
      }
      break;
    }
    case Phase::Act: {
      switch (s.action) {
        case TaskStep::Action::Collect: {
          // Collected once the trace says so; until then, step right onto it.
          const std::string seen = "\"event\":\"item\",\"name\":\"" + s.what + "\"";
          if (m_level.world.trace().memory().find(seen) != std::string::npos) {
            nextStep();
            break;
          }
          Vec3 at = s.place;
          at.y = m_player->transform().position().y + content::kEyeHeight;
          aimAt(at, dt);
          // Half speed until 5 cm from the item, so the bot does not overshoot it.
          m_level.input.standard().setAxis("Vertical", glm::length(flat(s.place - feet())) > 0.05f ? 0.5f : 0.0f);
          if (m_phaseTime > 4.0f) fail("cannot pick up " + s.what);
          break;
        }
        case TaskStep::Action::EnterHome:
          // The volume does the rest; a moment to let its trigger fire.
          if (m_phaseTime > 0.3f) nextStep();
          break;
        case TaskStep::Action::OpenLock: {
          const bool aimed = aimAt(lockPoint(s.door), dt);
          if (aimed && ui.findButton("LockButton")) {
            note("opens the lock of " + s.what);
            click("LockButton");
            nextStep();
          } else if (m_phaseTime > 6.0f) {
            fail("cannot aim at the lock of " + s.what);
          }
          break;
        }
        case TaskStep::Action::Deactivate:
        case TaskStep::Action::Activate: {
          // Both actions work alike: the bot already stands in the zone and waits up to 3 s for
          // the button to appear, without aiming at anything.
          const char* button = s.action == TaskStep::Action::Deactivate ? "DeactivateButton" : "ActivateButton";
          if (ui.findButton(button)) {
            note(std::string("presses ") + button);
            click(button);
            nextStep();
          } else if (m_phaseTime > 3.0f) {
            fail(std::string("no ") + button + " in " + s.what);
          }
          break;
        }
      }
      break;
    }
    case Phase::PassDoor:
    case Phase::Wait:
      break;
  }
}

}  // namespace tiptoe::test
