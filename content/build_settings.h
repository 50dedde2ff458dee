#pragma once
// The settings of the build: the advertising account values, the remote switch
// address, the store page and the other-apps address. They live in
// content/build_settings.json (or a file named by --settings) and are read once at
// start; the prefabs hand them to the behaviours that need them.

#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {
class World;
}

namespace content {

struct BuildSettings {
  std::string gameId;                     ///< the game at the advertising SDK
  std::string mediationSdkKey;            ///< 86 letters, digits, '-' or '_'
  std::string mediationInterstitialUnit;  ///< 16 lowercase hex digits
  std::string mediationRewardedUnit;      ///< 16 lowercase hex digits
  std::string mediationBannerUnit;        ///< 16 lowercase hex digits
  std::string remoteSwitchUrl;            ///< https:// address of the switch document
  std::string storePage;                  ///< https:// address of the game's store page
  std::string otherAppsUrl;               ///< https:// address of the other-apps page
};

struct BuildSettingsParse {
  BuildSettings settings;  ///< every value that was present and well formed; others empty
  /// One line per missing or malformed value ("mediationSdkKey: must be 86 letters,
  /// digits, '-' or '_'"), or the whole file's fault. Empty when all is well.
  std::vector<std::string> problems;
};

/// Checks every value of a settings file's text. A value that is missing or malformed
/// stays empty, so the feature that needs it does nothing rather than something wrong.
BuildSettingsParse parseBuildSettings(std::string_view json);

/// Reads and checks the file; an unreadable file is one problem and leaves all empty.
BuildSettingsParse readBuildSettingsFile(const std::string& path);

/// The settings file the game ships: <content folder>/build_settings.json.
std::string defaultBuildSettingsPath();

/// Reads the file and logs one warning per problem ("settings.invalid", naming the
/// file and the value; the game goes on without that value), and one "settings.read"
/// line when all is well.
BuildSettings loadBuildSettings(const std::string& path);

/// The settings of this run: the world's BuildSettings service when the app set one,
/// else the shipped file, read (and logged) once on first use.
const BuildSettings& buildSettings(const engine::scene::World& world);

}  // namespace content
