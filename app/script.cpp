/*
 * Reads an input script and plays it into the game's input frame by frame. parseScript() turns
 * each line into an event, stops at the first line it does not understand, and sorts events by
 * time between the marks that divide the script into parts. ScriptPlayer then walks that list with
 * one index: at the start of a frame it ends last frame's taps, clicks watched buttons, and
 * applies each event that has come due. A scene mark holds the walk until its scene is active and
 * restarts the time count.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace app {
namespace {

using Kind = ScriptEvent::Kind;
using Action = ScriptEvent::Action;

// The first finger a script's taps use: apart from the mouse, which is finger 0.
constexpr int kScriptFinger = 10;

// The latest event time a script may name (a little over eleven days of play).
constexpr double kMaxEventTime = 1e6;

// A missing action means a tap. The type is checked first because value() throws when the key
// holds something other than a string.
bool parseAction(const nlohmann::json& j, Action& out) {
  if (j.contains("action") && !j["action"].is_string()) return false;
  std::string a = j.value("action", std::string("tap"));
  if (a == "press" || a == "down") out = Action::Press;
  else if (a == "release" || a == "up") out = Action::Release;
  else if (a == "tap") out = Action::Tap;
  else return false;
  return true;
}

// One line: {"t": 1.5, "axis": "Vertical", "value": 1}, {"t": 2, "button": "Jump"},
// {"t": 2, "key": "space", "action": "press"}, {"t": 3, "click": "PickButton"},
// {"t": 3, "press": "RunButton"}, {"t": 4, "release": "RunButton"}, {"t": 3, "tap": "BackButton"},
// {"t": 9, "quit": true}
std::string parseLine(const nlohmann::json& j, ScriptEvent& e) {
  if (!j.is_object()) return "not a JSON object";
  // Watch and scene lines are handled before the time check, as they act by their place in the
  // script and need no "t".
  if (j.contains("watch")) {
    e.kind = Kind::Watch;
    e.name = j["watch"].is_string() ? j["watch"].get<std::string>() : std::string();
    return e.name.empty() ? "\"watch\" needs a button name" : std::string();
  }
  if (j.contains("scene")) {
    e.kind = Kind::Scene;
    e.name = j["scene"].is_string() ? j["scene"].get<std::string>() : std::string();
    return e.name.empty() ? "\"scene\" needs a scene name" : std::string();
  }
  if (!j.contains("t") || !j["t"].is_number() || !(j["t"].get<double>() >= 0 && j["t"].get<double>() <= kMaxEventTime))
    return "needs \"t\": seconds from 0 to 1e6";
  e.time = j["t"].get<double>();
  // Call only after contains(key): reading a missing key from a const JSON object is undefined.
  auto str = [&](const char* key) { return j[key].is_string() ? j[key].get<std::string>() : std::string(); };
  // The first key found in this chain decides the kind, so a line with both "axis" and "button" is
  // an axis event.
  if (j.contains("axis")) {
    e.kind = Kind::Axis;
    e.name = str("axis");
    if (!j.contains("value") || !j["value"].is_number()) return "an axis needs a numeric \"value\"";
    // Checked as the double JSON holds: 1e39 would become an infinite float.
    const double value = j["value"].get<double>();
    if (!(std::abs(value) <= engine::input::kMaxAxisMagnitude)) return "an axis \"value\" lies within +-10000";
    e.value = float(value);
    if (j.contains("source") && !j["source"].is_string()) return "\"source\" is \"standard\" or \"touch\"";
    std::string source = j.value("source", std::string("standard"));
    if (source != "standard" && source != "touch") return "\"source\" is \"standard\" or \"touch\"";
    e.touchSource = source == "touch";
  } else if (j.contains("button")) {
    e.kind = Kind::Button;
    e.name = str("button");
    if (!parseAction(j, e.action)) return "\"action\" is press, release or tap";
  } else if (j.contains("key")) {
    e.kind = Kind::Key;
    e.name = str("key");
    // Refused while parsing, so apply() can look the name up again without a check.
    if (engine::input::keyFromName(e.name) == engine::input::Key::None) return "unknown key name";
    if (!parseAction(j, e.action)) return "\"action\" is press, release or tap";
  } else if (j.contains("click")) {
    e.kind = Kind::Click;
    e.name = str("click");
  } else if (j.contains("press")) {
    e.kind = Kind::Press;
    e.name = str("press");
  } else if (j.contains("release")) {
    e.kind = Kind::Release;
    e.name = str("release");
  } else if (j.contains("tap")) {
    e.kind = Kind::Tap;
    e.name = str("tap");
  } else if (j.contains("quit")) {
    e.kind = Kind::Quit;
    // Returns early because quit has no name and would fail the test below.
    return {};
  } else {
    return "needs one of axis, button, key, click, press, release, tap, quit, scene";
  }
  if (e.name.empty()) return "the name must be a non-empty string";
  return {};
}

}  // namespace

ScriptParse parseScript(std::string_view text) {
  ScriptParse result;
  size_t lineNo = 0, pos = 0;
  // The bound includes text.size() so that empty text and a final newline each give one last empty
  // line, which is skipped. The end is reached because pos is set one past each line's end, beyond
  // size() after the last.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    size_t first = line.find_first_not_of(" \t\r");
    // Blank lines and # comments are skipped after being counted, so line numbers in errors match
    // the file.
    if (first == std::string_view::npos || line[first] == '#') continue;
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ScriptEvent e;
    std::string why = j.is_discarded() ? std::string("not valid JSON") : parseLine(j, e);
    if (!why.empty()) {
      result.error = "line " + std::to_string(lineNo) + ": " + why;
      return result;
    }
    result.events.push_back(std::move(e));
  }
  // Sorted by time within each part; a scene mark ends a part and starts the next.
  auto partStart = result.events.begin();
  // Marks keep their place while the events around them are sorted: times 5, 2, scene, 3, 1 become
  // 2, 5, scene, 1, 3. The end is tested first, as it must not be dereferenced but still has to
  // close the last part.
  for (auto it = result.events.begin();; ++it) {
    if (it == result.events.end() || it->kind == Kind::Scene || it->kind == Kind::Watch) {
      // Stable, so events with equal times play in the order they were written.
      std::stable_sort(partStart, it, [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
      if (it == result.events.end()) break;
      partStart = it + 1;
    }
  }
  return result;
}

ScriptPlayer::ScriptPlayer(engine::input::Input& input, std::vector<ScriptEvent> events)
    : m_input(input), m_events(std::move(events)) {
  // The lists are cleared each frame but keep this room; more entries simply make them grow.
  m_taps.reserve(16);
  m_fingers.reserve(4);
}

void ScriptPlayer::beginFrame(engine::scene::World& world) {
  // Must come before any event is applied, so that the releases and presses below belong to the
  // new frame.
  if (m_ownsFrame) m_input.newFrame();
  // Taps pressed in the previous frame are released now: a tap lasts one frame.
  for (const ScriptEvent& t : m_taps) {
    // A copy marked Release, so apply() does not add to m_taps while this loop walks it.
    ScriptEvent release = t;
    release.action = Action::Release;
    apply(world, release);
  }
  m_taps.clear();
  // Each finger lifts where it went down, even if the button has moved since.
  for (const Finger& f : m_fingers) m_input.pointerUp(f.id, {f.x, f.y});
  m_fingers.clear();
  // Scripts count real seconds since the start, paused time included: a script must be
  // able to close the window that stopped the game clock.
  const double now = world.clock().unscaledTime() + engine::core::kTimeEpsilon;
  // Watches run before the script's events, so one added below first clicks in the next frame.
  // They never expire and go on after the last event.
  for (const std::string& name : m_watches)
    if (m_widgets && m_widgets->clickable(name)) {
      const bool ok = m_widgets->click(name);
      world.trace().write("script_widget", {{"name", name}, {"ok", ok}});
    }
  while (m_next < m_events.size()) {
    const ScriptEvent& e = m_events[m_next];
    // A watch does not restart the time count. An event at 2 written after one at 5 and a watch
    // plays in the same frame as the one at 5, not before it.
    if (e.kind == Kind::Watch) {
      m_watches.push_back(e.name);
      ++m_next;
      continue;
    }
    if (e.kind == Kind::Scene) {
      if (world.activeSceneName() != e.name) {
        // The wait counts from the moment the mark was reached, however long the part
        // before it played.
        if (m_waitStart < 0) m_waitStart = world.clock().unscaledTime();
        // The mark stays current, so the test repeats each frame. Once the limit has passed, the
        // index jumps to the end, which drops the remaining events and lets finished() become
        // true.
        if (world.clock().unscaledTime() - m_waitStart > kSceneWaitLimit) {
          engine::core::logWarning("script.scene", "scene '%s' did not come within %.0f s; the script ends here",
                                   e.name.c_str(), kSceneWaitLimit);
          m_next = m_events.size();
        }
        break;
      }
      // If the scene is found active at 7.5 s, an event with "t": 2 after the mark is due at 9.5
      // s.
      m_base = world.clock().unscaledTime();
      m_waitStart = -1;
      world.trace().write("script_scene", {{"scene", e.name}});
      ++m_next;
      continue;
    }
    // Times rise within a part, so the first event not yet due ends the frame's work. Several due
    // events all play in one frame.
    if (m_base + e.time > now) break;
    apply(world, m_events[m_next++]);
  }
}

void ScriptPlayer::apply(engine::scene::World& world, const ScriptEvent& e) {
  using engine::input::keyFromName;
  // A tap counts as down here; its release follows in the next frame.
  const bool down = e.action != Action::Release;
  switch (e.kind) {
    case Kind::Axis:
      (e.touchSource ? m_input.touchPad() : m_input.standard()).setAxis(e.name, e.value);
      break;
    case Kind::Button:
      if (down) m_input.standard().pressButton(e.name);
      else m_input.standard().releaseButton(e.name);
      break;
    case Kind::Key:
      m_input.setKey(keyFromName(e.name), down);
      break;
    case Kind::Click:
    case Kind::Press:
    case Kind::Release: {
      // Stays false without a widget driver, so the event is still traced and warned about.
      bool ok = false;
      if (m_widgets) {
        ok = e.kind == Kind::Click ? m_widgets->click(e.name)
             : e.kind == Kind::Press ? m_widgets->press(e.name)
                                     : m_widgets->release(e.name);
      }
      world.trace().write("script_widget", {{"name", e.name}, {"ok", ok}});
      if (!ok) engine::core::logWarning("script.widget", "no live widget named '%s' took the event", e.name.c_str());
      break;
    }
    case Kind::Tap: {
      // Taps in the same frame are fingers of their own.
      Finger f{.id = kScriptFinger + int(m_fingers.size())};
      // Finger numbers start at 10: two taps in one frame use 10 and 11. A tap that finds no
      // button uses up no number.
      const bool ok = m_widgets && m_widgets->centre(e.name, f.x, f.y);
      if (ok) {
        m_input.pointerDown(f.id, {f.x, f.y});
        m_fingers.push_back(f);
      }
      world.trace().write("script_widget", {{"name", e.name}, {"ok", ok}});
      if (!ok) engine::core::logWarning("script.widget", "no live widget named '%s' to tap", e.name.c_str());
      break;
    }
    case Kind::Quit:
      world.requestQuit();
      break;
    // beginFrame() deals with these marks itself and never passes them on.
    case Kind::Scene:
    case Kind::Watch:
      break;
  }
  // The kind must be tested too, because Tap is the default action of every event. Without it a
  // click would be queued and clicked a second time in the next frame, as its branch ignores the
  // action.
  if (e.action == Action::Tap && (e.kind == Kind::Button || e.kind == Kind::Key)) m_taps.push_back(e);
}

}  // namespace app
