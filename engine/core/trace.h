#pragma once
// The run's trace: one JSON object per line for each thing worth replaying (scene
// loads, windows, preference writes, ads, wins, catches). Off unless a file is open.
// Lines carry game time and the frame number, never wall-clock time, so two runs with
// the same seed and input write the same bytes.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine::core {

class Clock;

struct TraceField {
  std::string_view key;
  std::variant<std::string_view, double, float, int64_t, bool> value;
  TraceField(std::string_view k, std::string_view v) : key(k), value(v) {}
  TraceField(std::string_view k, const char* v) : key(k), value(std::string_view(v)) {}
  TraceField(std::string_view k, const std::string& v) : key(k), value(std::string_view(v)) {}
  TraceField(std::string_view k, double v) : key(k), value(v) {}
  TraceField(std::string_view k, float v) : key(k), value(v) {}
  TraceField(std::string_view k, int v) : key(k), value(int64_t(v)) {}
  TraceField(std::string_view k, int64_t v) : key(k), value(v) {}
  TraceField(std::string_view k, uint64_t v) : key(k), value(int64_t(v)) {}
  TraceField(std::string_view k, bool v) : key(k), value(v) {}
};

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// @return false (and logs) when the file cannot be opened; the run goes on untraced.
  bool open(const std::string& path);
  /// @return false when the file had failed or fails to close (see failed()).
  bool close();
  bool isOpen() const { return m_file != nullptr; }
  /// True once a line could not be written (a full disk, /dev/full): logged once as
  /// "trace.write_failed"; the run goes on and the runner exits with an error.
  bool failed() const { return m_failed; }
  /// The clock whose time and frame stamp every line; may be null.
  void setClock(const Clock* clock) { m_clock = clock; }

  /// Writes {"t":..,"frame":..,"event":type, fields...}. Cheap no-op when closed.
  /// Times are written to the microsecond; other numbers in the shortest form that
  /// reads back the same (a float as a float); a number that is not finite as null.
  void write(std::string_view type, std::initializer_list<TraceField> fields = {});

  /// For tests: lines are also kept in memory when enabled.
  void keepInMemory(bool keep) { m_keep = keep; }
  const std::string& memory() const { return m_memory; }

 private:
  std::FILE* m_file = nullptr;
  const Clock* m_clock = nullptr;
  bool m_keep = false;
  bool m_failed = false;
  std::string m_path;
  std::string m_memory;
  std::string m_line;
};

}  // namespace engine::core
