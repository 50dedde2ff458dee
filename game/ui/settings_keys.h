#pragma once
// Everything the game remembers between runs: the keys of the preferences store,
// their types and the values the first run writes. The one place that names them.
//
// A key never written reads 0 (or 0.0). "ContrType", "CompletedLevels" and
// "AdsRemoved" have no first-run value and rely on that: swipe control, only the
// first level playable, advertisements on.

#include <string_view>

namespace game::SettingsKeys {

// integer: 0 before the first-run setup has run, 1 after.
inline constexpr std::string_view kFirstTimeInGame = "1stTimeInGame";
// float: look sensitivity; a level's slider tops out at kMaxLevelSensitivity.
inline constexpr std::string_view kSensitivity = "Sensitivity";
// float: sound effects volume, 0 silent to 1 full.
inline constexpr std::string_view kVolume = "Volume";
// float: music volume, 0 to 1.
inline constexpr std::string_view kMusicVolume = "MusicVolume";
// integer: language index 0 to 9.
inline constexpr std::string_view kLanguage = "Language";
// integer: control scheme, 0 swipe, 1 joystick; any other value selects neither.
inline constexpr std::string_view kControlType = "ContrType";
// integer: highest level won, 0 (none) to 15; level n is playable when n <= this + 1.
inline constexpr std::string_view kCompletedLevels = "CompletedLevels";
// integer: nonzero means no advertisement of any kind is shown. Nothing writes it.
inline constexpr std::string_view kAdsRemoved = "AdsRemoved";

// integer, our own: nonzero shows the frame-time overlay on every scene. Switched in
// the main menu's options; absent (0) means off.
inline constexpr std::string_view kShowFrameTime = "ShowFrameTime";

// What the first-run setup writes, in this order.
inline constexpr int kFirstRunFirstTimeInGame = 1;
inline constexpr float kFirstRunSensitivity = 4.9f;
inline constexpr int kFirstRunLanguage = 0;
inline constexpr float kFirstRunVolume = 1.0f;
inline constexpr float kFirstRunMusicVolume = 1.0f;

// Ranges a level's sliders enforce when the level starts.
inline constexpr float kMaxLevelSensitivity = 40.0f;
inline constexpr float kMaxLevelVolume = 1.0f;
inline constexpr int kLanguageCount = 10;
inline constexpr int kLevelCount = 15;

enum class ControlScheme : int { Swipe = 0, Joystick = 1 };

}  // namespace game::SettingsKeys
