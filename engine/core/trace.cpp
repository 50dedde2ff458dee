#include "engine/core/trace.h"

#include <cinttypes>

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

void appendNumber(std::string& out, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  out += buf;
}

}  // namespace

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
  close();
  m_file = std::fopen(path.c_str(), "wb");
  if (!m_file) {
    logError("trace.open", "cannot write the trace file %s", path.c_str());
    return false;
  }
  return true;
}

void Trace::close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

void Trace::write(std::string_view type, std::initializer_list<TraceField> fields) {
  if (!m_file && !m_keep) return;
  m_line.clear();
  m_line += "{\"t\":";
  appendNumber(m_line, m_clock ? m_clock->time() : 0.0);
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
    else if (auto i = std::get_if<int64_t>(&f.value)) m_line += std::to_string(*i);
    else if (auto b = std::get_if<bool>(&f.value)) m_line += *b ? "true" : "false";
  }
  m_line += "}\n";
  if (m_file) {
    std::fwrite(m_line.data(), 1, m_line.size(), m_file);
    std::fflush(m_file);
  }
  if (m_keep) m_memory += m_line;
}

}  // namespace engine::core
