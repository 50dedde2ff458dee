#include "engine/prefs/preferences.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/prefs_file.h"
#include "engine/prefs/prefs_writer.h"

namespace engine::prefs {
namespace {

// A preferences file is a few hundred bytes; anything past this is not ours.
constexpr size_t kMaxFileBytes = size_t(1) << 20;

std::string joinPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

Preferences::Preferences(const PreferencesDesc& desc) {
  if (desc.folder.empty()) return;
  m_path = joinPath(desc.folder, kFileName);
  const std::string lastPath = m_path + std::string(kLastGoodSuffix);

  std::string text;
  bool truncated = false;
  int readError = 0;
  detail::ReadStatus status = detail::readWholeFile(m_path, kMaxFileBytes, text, truncated, readError);
  detail::ValueMap current;
  detail::ParseReport report;
  if (status == detail::ReadStatus::Ok) report = detail::parsePrefsText(text, current);

  // The last good copy: the file as it was before the latest save. Used only when the
  // current one is missing or damaged, and only when it is whole itself.
  std::string lastText;
  bool lastTruncated = false;
  detail::ValueMap last;
  int lastError = 0;
  detail::ReadStatus lastStatus = detail::readWholeFile(lastPath, kMaxFileBytes, lastText, lastTruncated, lastError);
  bool lastGood = false;
  if (lastStatus == detail::ReadStatus::Ok && !lastTruncated) {
    detail::ParseReport lastReport = detail::parsePrefsText(lastText, last);
    lastGood = !lastReport.damaged() && lastReport.endOk;
  }
  if (!lastGood) last.clear();

  bool damaged = status == detail::ReadStatus::Failed;
  bool cutAtLine = false;
  if (status == detail::ReadStatus::Ok) {
    // Every file saved beside a last good copy ends with an end line: without one, it
    // was cut short just after a whole line.
    cutAtLine = !report.endOk && lastStatus != detail::ReadStatus::Missing;
    damaged = report.damaged() || truncated || cutAtLine;
  }

  // What the game starts from: the current file when it is whole; when it is damaged,
  // the last good copy with every line of the current one that could still be read on
  // top (those are newer), so a file cut short loses at most its last save.
  if (damaged || status == detail::ReadStatus::Missing) {
    m_values = std::move(last);
    for (auto& [key, value] : current) m_values.insert_or_assign(key, value);
  } else {
    m_values = std::move(current);
  }

  detail::PrefsWriterSetup setup{
      .folder = desc.folder,
      .path = m_path,
      .initial = m_values,
      .writeDelay = desc.writeDelay,
      .retryInterval = desc.retryInterval,
      .lastGoodPath = lastPath,
  };
  if (status == detail::ReadStatus::Ok && !damaged) {
    // What a save of these values would write; equal text later means nothing to save.
    detail::formatPrefsText(m_values, setup.textOnDisk);
  }
  if (status == detail::ReadStatus::Missing && lastGood) {
    // Deleted outside the game: the last good copy is all there is.
    setup.saveSoon = true;
    core::logWarning("prefs.restored", "%s is missing; starting from the last good copy %s (%zu values)",
                     m_path.c_str(), lastPath.c_str(), m_values.size());
  }
  if (damaged) {
    int setAsideError = 0;
    std::string keptAs = detail::setAside(m_path, setAsideError);
    setup.saveSoon = true;  // a clean file with what could be read
    setup.setAsidePending = keptAs.empty();
    setup.currentGood = false;
    char why[160];
    if (status == detail::ReadStatus::Failed)
      std::snprintf(why, sizeof why, "unreadable: %s", std::strerror(readError));
    else
      std::snprintf(why, sizeof why, "%s%d bad lines%s%s", report.headerOk ? "" : "no valid header, ",
                    report.badLines, truncated ? ", too long" : "", cutAtLine ? ", cut short after a line" : "");
    core::logError("prefs.damaged", "%s is damaged (%s); %s%s; starting from the %zu values that could be read%s",
                   m_path.c_str(), why, keptAs.empty() ? "could not rename it: " : "kept as ",
                   keptAs.empty() ? std::strerror(setAsideError) : keptAs.c_str(), m_values.size(),
                   lastGood ? " there and in the last good copy" : "");
  }
  m_writer = std::make_unique<detail::PrefsWriter>(std::move(setup));
}

Preferences::~Preferences() = default;

std::string Preferences::defaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored, the same as unset.
  if (xdg && xdg[0] == '/') return joinPath(xdg, "tiptoe");
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !home[0]) return {};
  return joinPath(home, ".local/share/tiptoe");
}

int32_t Preferences::getInt(std::string_view key) const {
  auto it = m_values.find(key);
  return it != m_values.end() && it->second.type == detail::ValueType::Int ? it->second.asInt() : 0;
}

float Preferences::getFloat(std::string_view key) const {
  auto it = m_values.find(key);
  return it != m_values.end() && it->second.type == detail::ValueType::Float ? it->second.asFloat() : 0.0f;
}

bool Preferences::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Preferences::setInt(std::string_view key, int32_t value) {
  set(key, detail::StoredValue::fromInt(value));
}

void Preferences::setFloat(std::string_view key, float value) {
  set(key, detail::StoredValue::fromFloat(value));
}

void Preferences::set(std::string_view key, detail::StoredValue value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    it = m_values.emplace(std::string(key), value).first;
  }
  if (m_writer) m_writer->handOver(it->first, value);
  if (m_listener) {
    bool isInt = value.type == detail::ValueType::Int;
    m_listener(it->first, isInt ? double(value.asInt()) : double(value.asFloat()), isInt);
  }
}

std::string Preferences::savedText() const {
  std::string text;
  detail::formatPrefsText(m_values, text);
  return text;
}

bool Preferences::flush() { return m_writer ? m_writer->flush() : true; }

uint64_t Preferences::fileWrites() const { return m_writer ? m_writer->fileWrites() : 0; }

bool Preferences::isSaveFailing() const { return m_writer && m_writer->isFailing(); }

}  // namespace engine::prefs
