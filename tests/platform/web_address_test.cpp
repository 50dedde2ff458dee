/*
 * Checks which addresses count as web addresses, and that a platform hands on only those. A table
 * feeds isWebAddress directly; the other tests build a Platform without a window and go through
 * openUrl, once with a launcher that records its calls and once with none. The last test also
 * covers the configured screen size, scripted input and quitting.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::platform;

namespace {

struct AddressCase {
  const char* address;
  bool accepted;
};

class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddresses, OnlyHttpAndHttpsWithAHost) { EXPECT_EQ(isWebAddress(GetParam().address), GetParam().accepted); }

INSTANTIATE_TEST_SUITE_P(
    Table, WebAddresses,
    ::testing::Values(AddressCase{"https://example.org/game?id=1", true}, AddressCase{"http://example.org", true},
                      AddressCase{"HTTPS://EXAMPLE.ORG/", true}, AddressCase{"https://", false},
                      AddressCase{"https:///path", false}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"ftp://example.org", false},
                      AddressCase{"example.org", false}, AddressCase{"", false},
                      AddressCase{"https://example.org/a b", false}, AddressCase{"https://example.org/\n--x", false},
                      AddressCase{"https://example.org/\"; rm -rf ~", false},
                      AddressCase{"-https://example.org", false}));

TEST(OpenUrl, GoesToTheLauncherOnlyWhenAccepted) {
  scene::World world;
  input::Input input;
  Platform platform(world, input, nullptr);
  std::vector<std::string> launched;
  platform.setUrlLauncher([&](std::string_view a) {
    launched.emplace_back(a);
    return true;
  });
  EXPECT_TRUE(platform.openUrl("https://example.org/store"));
  {
    // The refusal must log exactly one line under this name while the scope lasts.
    tiptoe::test::ExpectLog expect("platform.bad_address");
    EXPECT_FALSE(platform.openUrl("file:///etc/passwd"));
    EXPECT_EQ(expect.count(), 1);
  }
  // One entry shows that the refused address never reached the launcher; it did not replace the
  // last opened one either.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "https://example.org/store");
  EXPECT_EQ(platform.lastOpenedUrl(), "https://example.org/store");
}

TEST(HeadlessPlatform, ReportsItsSizeRecordsAddressesAndQuits) {
  scene::World world;
  input::Input input;
  Platform platform(world, input, nullptr, {.headlessScreenSize = {1920, 1080}});
  EXPECT_EQ(platform.screenSize(), Vec2(1920, 1080));
  EXPECT_EQ(input.screenSize(), Vec2(1920, 1080)) << "input learns the size at once";
  EXPECT_TRUE(platform.openUrl("https://example.org")) << "headless: recorded, no browser";
  EXPECT_EQ(platform.lastOpenedUrl(), "https://example.org");
  input.setKey(input::Key::A, true);  // a script's press for the coming frame
  platform.beginFrame(world);
  EXPECT_TRUE(input.keyDown(input::Key::A)) << "headless, the input's feeder owns its frames";
  platform.quit();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
