// The build settings file: the shipped file is whole, and every missing or malformed
// value is named in one clear log line and left empty.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/build_settings.h"
#include "tests/support/log_capture.h"

namespace {

// The settings warnings of this test, in order.
std::vector<std::string> problems() {
  std::vector<std::string> out;
  // Filtered by id, so unrelated log lines do not affect the counts in the tests.
  for (const auto& l : tiptoe::test::capturedLog())
    if (l.id == "settings.invalid") out.push_back(l.message);
  return out;
}

using content::BuildSettings;
using content::parseBuildSettings;
using nlohmann::json;

// Reads the file anew on each call, so a case can damage its copy while the comparison still uses
// the shipped values. A file that is not valid JSON makes parse throw.
json shippedJson() {
  std::ifstream in(content::defaultBuildSettingsPath());
  return json::parse(in);
}

TEST(BuildSettings, ShippedFileIsWholeAndWellFormed) {
  BuildSettings s = content::loadBuildSettings(content::defaultBuildSettingsPath());
  EXPECT_TRUE(problems().empty());
  EXPECT_FALSE(s.gameId.empty());
  EXPECT_EQ(s.mediationSdkKey.size(), 86u);
  for (const std::string* unit : {&s.mediationInterstitialUnit, &s.mediationRewardedUnit, &s.mediationBannerUnit})
    EXPECT_EQ(unit->size(), 16u);
  EXPECT_EQ(s.storePage.size(), 67u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(s.storePage.rfind("https://", 0), 0u);
  EXPECT_EQ(s.remoteSwitchUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(s.otherAppsUrl.rfind("https://", 0), 0u);
}

struct BadValue {
  const char* key;
  json value;  // null: the key is left out
  const char* problem;
};

class BuildSettingsBadValue : public testing::TestWithParam<BadValue> {};

// Damages one key of the shipped settings, loads the result from a file and expects a single log
// line about that key. It then compares all eight values, so a fault in one cannot empty another.
TEST_P(BuildSettingsBadValue, IsNamedLoggedAndLeftEmptyWhileTheOthersStay) {
  const BadValue& c = GetParam();
  json j = shippedJson();
  if (c.value.is_null()) j.erase(c.key);
  else j[c.key] = c.value;

  // ctest runs the cases side by side: each writes a file of its own.
  std::string path = testing::TempDir() + "/settings_" +
                     testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
  // A parameterized test's name contains a slash, as in "Stay/0_gameId", which the file system
  // would take for a directory. Only characters beyond the separator added after TempDir() are
  // replaced, so the directory part stays intact.
  for (char& ch : path)
    if (ch == '/' && &ch > &path[testing::TempDir().size()]) ch = '_';
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path) << j.dump();
  BuildSettings s = content::loadBuildSettings(path);

  // An assertion that stops the test, because the next line reads the first element.
  ASSERT_EQ(problems().size(), 1u);
  const std::string line = problems()[0];
  EXPECT_NE(line.find(path), std::string::npos) << line;
  EXPECT_NE(line.find(std::string(c.key) + ": " + c.problem), std::string::npos) << line;
  // The malformed value is never echoed: it may be an account key.
  if (c.value.is_string() && !c.value.get<std::string>().empty()) {
    EXPECT_EQ(line.find(c.value.get<std::string>()), std::string::npos) << line;
  }

  json back = {{"gameId", s.gameId},
               {"mediationSdkKey", s.mediationSdkKey},
               {"mediationInterstitialUnit", s.mediationInterstitialUnit},
               {"mediationRewardedUnit", s.mediationRewardedUnit},
               {"mediationBannerUnit", s.mediationBannerUnit},
               {"remoteSwitchUrl", s.remoteSwitchUrl},
               {"storePage", s.storePage},
               {"otherAppsUrl", s.otherAppsUrl}};
  for (auto& [key, value] : back.items()) {
    if (key == c.key) {
      EXPECT_EQ(value, "") << key;
    } else {
      EXPECT_EQ(value, shippedJson()[key]) << key;
    }
  }
}

// One character short of the required 86. With "=" appended the length is right but the character
// is not allowed, so length and alphabet are tested apart.
const std::string kKey85(85, 'A');
// The units fail by upper case, by having 15 digits and by the letter g; the addresses by their
// scheme, a space and an empty host. Keys repeat among the cases, so the index in front keeps each
// test name unique.
INSTANTIATE_TEST_SUITE_P(
    Values, BuildSettingsBadValue,
    testing::Values(BadValue{"gameId", nullptr, "missing"}, BadValue{"gameId", "", "must be"},
                    BadValue{"gameId", 5318461, "must be"},
                    BadValue{"mediationSdkKey", kKey85, "must be 86 letters, digits, '-' or '_'"},
                    BadValue{"mediationSdkKey", kKey85 + "=", "must be 86"},
                    BadValue{"mediationInterstitialUnit", "3F9A1C7E5B2D8046", "must be 16 lowercase hex digits"},
                    BadValue{"mediationRewardedUnit", "a1b6e0d94c7f283", "must be 16 lowercase hex digits"},
                    BadValue{"mediationBannerUnit", "7c2e94f0b18d3a6g", "must be 16 lowercase hex digits"},
                    BadValue{"mediationBannerUnit", nullptr, "missing"},
                    BadValue{"remoteSwitchUrl", "http://tiptoe-game.example/ads/switch.txt", "must be an https://"},
                    BadValue{"storePage", "https://play.google.com/store apps", "must be an https://"},
                    BadValue{"otherAppsUrl", "https:///nohost", "must be an https://"}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::to_string(info.index) + "_" + info.param.key; });

TEST(BuildSettings, AnUnreadableOrDamagedFileIsOneLineAndAllEmpty) {
  BuildSettings missing = content::loadBuildSettings(testing::TempDir() + "/no_such_settings.json");
  std::string damaged = testing::TempDir() + "/damaged_settings.json";
  // Cut off inside a string, as an interrupted write would leave it.
  std::ofstream(damaged) << "{\"gameId\": \"53";
  BuildSettings broken = content::loadBuildSettings(damaged);
  // One line for each file, not one for each of the eight keys that could not be read.
  ASSERT_EQ(problems().size(), 2u);
  EXPECT_NE(problems()[0].find("cannot be read"), std::string::npos);
  EXPECT_NE(problems()[1].find("not a JSON object"), std::string::npos);
  EXPECT_TRUE(missing.storePage.empty());
  EXPECT_TRUE(broken.gameId.empty());
}

}  // namespace
