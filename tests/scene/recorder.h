#pragma once
// A behaviour that writes every hook it receives into a shared log, so tests can
// assert on the order of the lifecycle.

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {

using Log = std::vector<std::string>;

class Recorder : public engine::scene::Behaviour {
 public:
  Recorder(Log& log, std::string label) : m_log(log), m_label(std::move(label)) {}
  void awake() override { add("awake"); }
  void onEnable() override { add("enable"); }
  void start() override { add("start"); }
  void fixedUpdate() override { add("fixed"); }
  void update() override { add("update"); }
  void lateUpdate() override { add("late"); }
  void onDisable() override { add("disable"); }
  void onDestroy() override { add("destroy"); }
  void add(const std::string& what) { m_log.push_back(m_label + "." + what); }

 private:
  Log& m_log;
  std::string m_label;
};

/// Keeps the entries of `log` that start with `prefix`.
inline Log only(const Log& log, const std::string& prefix) {
  Log out;
  for (const auto& s : log)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

}  // namespace tiptoe::test
