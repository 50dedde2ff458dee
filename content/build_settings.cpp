/*
 * Checks a JSON text against one table of rules and decides which settings a run uses. Text goes
 * from readBuildSettingsFile to parseBuildSettings, which collects good values and problems side
 * by side, so one bad entry does not cost the others. loadBuildSettings logs the problems and
 * hands on only the values. buildSettings prefers the world's service and otherwise falls back to
 * a single shared copy of the shipped file.
 */
#include "content/build_settings.h"

#include <nlohmann/json.hpp>

#include "content/level_scene.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace content {
namespace {

using nlohmann::json;

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
// True for an empty string, so each rule that uses it has to check the length itself.
bool allOf(std::string_view s, bool (*pred)(char)) {
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

// An address the game may open or fetch: https, a host, no blanks or control bytes.
bool isHttpsAddress(std::string_view s) {
  constexpr std::string_view kScheme = "https://";
  if (s.size() <= kScheme.size() || s.substr(0, kScheme.size()) != kScheme) return false;
  if (s[kScheme.size()] == '/') return false;
  // Read as unsigned, bytes from 0x80 up stay above ' '; as a signed char they would be negative
  // and fail the test.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// What makes a value well formed, and how to say it is not.
struct Rule {
  const char* key;
  // The member that receives the value, so one loop can fill every field.
  std::string BuildSettings::*field;
  bool (*valid)(std::string_view);
  const char* expected;
};

bool validGameId(std::string_view s) { return !s.empty() && s.size() <= 64 && allOf(s, isKeyChar); }
bool validSdkKey(std::string_view s) { return s.size() == 86 && allOf(s, isKeyChar); }
bool validUnit(std::string_view s) { return s.size() == 16 && allOf(s, isLowerHex); }

// A field without a row here is neither filled nor reported as missing.
const Rule kRules[] = {
    {"gameId", &BuildSettings::gameId, validGameId, "1 to 64 letters, digits, '-' or '_'"},
    {"mediationSdkKey", &BuildSettings::mediationSdkKey, validSdkKey, "86 letters, digits, '-' or '_'"},
    {"mediationInterstitialUnit", &BuildSettings::mediationInterstitialUnit, validUnit, "16 lowercase hex digits"},
    {"mediationRewardedUnit", &BuildSettings::mediationRewardedUnit, validUnit, "16 lowercase hex digits"},
    {"mediationBannerUnit", &BuildSettings::mediationBannerUnit, validUnit, "16 lowercase hex digits"},
    {"remoteSwitchUrl", &BuildSettings::remoteSwitchUrl, isHttpsAddress, "an https:// address"},
    {"storePage", &BuildSettings::storePage, isHttpsAddress, "an https:// address"},
    {"otherAppsUrl", &BuildSettings::otherAppsUrl, isHttpsAddress, "an https:// address"},
};

}  // namespace

BuildSettingsParse parseBuildSettings(std::string_view text) {
  BuildSettingsParse out;
  // With exceptions turned off, broken syntax comes back as a discarded value, tested next.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    out.problems.push_back("not a JSON object");
    return out;
  }
  for (const Rule& rule : kRules) {
    auto it = j.find(rule.key);
    if (it == j.end()) {
      out.problems.push_back(std::string(rule.key) + ": missing");
      continue;
    }
    // The type test has to come first, because get_ref throws when the value is not a string.
    if (!it->is_string() || !rule.valid(it->get_ref<const std::string&>())) {
      // The value itself is not repeated: it may be an account key.
      out.problems.push_back(std::string(rule.key) + ": must be " + rule.expected);
      continue;
    }
    out.settings.*rule.field = it->get<std::string>();
  }
  return out;
}

BuildSettingsParse readBuildSettingsFile(const std::string& path) {
  // A regular file of a few KB: never a FIFO that blocks the start, never /dev/zero.
  constexpr size_t kMaxSettingsBytes = 64 * 1024;
  std::string text;
  engine::core::FileResult read = engine::core::readRegularFile(path, kMaxSettingsBytes, text);
  if (!read) return {{}, {"cannot be read: " + read.error}};
  return parseBuildSettings(text);
}

std::string defaultBuildSettingsPath() { return contentFolder() + "/build_settings.json"; }

BuildSettings loadBuildSettings(const std::string& path) {
  BuildSettingsParse parsed = readBuildSettingsFile(path);
  for (const std::string& problem : parsed.problems)
    engine::core::logWarning("settings.invalid", "build settings %s: %s", path.c_str(), problem.c_str());
  if (parsed.problems.empty()) engine::core::logInfo("settings.read", "build settings read from %s", path.c_str());
  return parsed.settings;
}

const BuildSettings& buildSettings(const engine::scene::World& world) {
  if (const BuildSettings* s = world.service<BuildSettings>()) return *s;
  // Initialised on the first call that finds no service; later calls get the same object, even for
  // another world, and edits to the file go unnoticed.
  static const BuildSettings shipped = loadBuildSettings(defaultBuildSettingsPath());
  return shipped;
}

}  // namespace content
