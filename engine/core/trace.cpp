/*
 * Turns each event into one line of JSON and sends it to a file, to memory or to both. write()
 * builds the whole line in one reused buffer, with time and frame from the clock when one is set,
 * and formats each field by the type its variant holds. The first failed write sets a flag that
 * stops file output until the next open(), and close() returns false while that flag is set.
 */
#include "engine/core/trace.h"

#include <charconv>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstring>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine::core {
namespace {

void appendEscaped(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        // The cast keeps UTF-8 bytes, negative where char is signed, out of the escape branch.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// The type of v picks the shortest form: 0.1f gives 0.1, where the same value widened to double
// would give 0.10000000149011612.
template <class T>
void appendNumber(std::string& out, T v) {
  if (!std::isfinite(v)) {
    out += "null";  // JSON has no NaN or infinity
    return;
  }
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, result.ptr);
}

// Game seconds to the microsecond, trailing zeros dropped: 0.1, 10000.02, 3. A frame
// time is a float summed in a double, so the shortest exact form would read 0.0999999977.
void appendTime(std::string& out, double t) {
  if (!std::isfinite(t)) {
    out += "null";
    return;
  }
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%.6f", t);
  // A time such as 1e60 needs more than 64 bytes in this form, so it goes through appendNumber()
  // instead.
  if (n <= 0 || n >= int(sizeof buf)) {
    appendNumber(out, t);
    return;
  }
  while (n > 1 && buf[n - 1] == '0') --n;
  // The point ends the loop above, so 100.000000 arrives here as "100." and keeps its whole part.
  if (buf[n - 1] == '.') --n;
  out.append(buf, size_t(n));
}

}  // namespace

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
  close();
  m_failed = false;
  m_path = path;
  m_file = std::fopen(path.c_str(), "wb");
  if (!m_file) {
    logError("trace.open", "cannot write the trace file %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

bool Trace::close() {
  if (m_file && std::fclose(m_file) != 0 && !m_failed) {
    m_failed = true;
    logError("trace.write_failed", "the trace file %s could not be written: %s", m_path.c_str(), std::strerror(errno));
  }
  // fclose() ends the stream even when it fails, so the pointer must not be used again.
  m_file = nullptr;
  return !m_failed;
}

void Trace::write(std::string_view type, std::initializer_list<TraceField> fields) {
  if (!m_file && !m_keep) return;
  m_line.clear();
  m_line += "{\"t\":";
  appendTime(m_line, m_clock ? m_clock->time() : 0.0);
  m_line += ",\"frame\":";
  m_line += std::to_string(m_clock ? m_clock->frameCount() : 0);
  m_line += ",\"event\":";
  appendEscaped(m_line, type);
  for (const TraceField& f : fields) {
    m_line += ',';
    appendEscaped(m_line, f.key);
    m_line += ':';
    if (auto s = std::get_if<std::string_view>(&f.value)) appendEscaped(m_line, *s);
    else if (auto d = std::get_if<double>(&f.value)) appendNumber(m_line, *d);
    else if (auto fl = std::get_if<float>(&f.value)) appendNumber(m_line, *fl);
    else if (auto i = std::get_if<int64_t>(&f.value)) m_line += std::to_string(*i);
    else if (auto b = std::get_if<bool>(&f.value)) m_line += *b ? "true" : "false";
  }
  m_line += "}\n";
  if (m_file && !m_failed) {
    // Flushed line by line so a killed run keeps what it traced; a failed write is said
    // once, not once a line.
    if (std::fwrite(m_line.data(), 1, m_line.size(), m_file) != m_line.size() || std::fflush(m_file) != 0) {
      m_failed = true;
      logError("trace.write_failed", "the trace file %s could not be written: %s; tracing stops", m_path.c_str(),
               std::strerror(errno));
    }
  }
  // Memory still gets the line after the file has failed.
  if (m_keep) m_memory += m_line;
}

}  // namespace engine::core
