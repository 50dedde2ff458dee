// "SchoolSceneMenu" and the showcases behind it, driven by fingers on the screen: each
// button loads its scene, Back returns to the main menu (with the menu's banner up, as
// a player sees it), the back key of a showcase returns to the extras menu, and each
// showcase names its keys in the stored language.

#include <gtest/gtest.h>

#include <string>

#include "content/menu_scenes.h"
#include "content/showcase_scenes.h"
#include "content/texts/texts.h"
#include "game/ui/settings_keys.h"
#include "tests/flow/menu_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;

struct Showcase {
  const char* button;
  const char* scene;
  const char* keysText;  ///< id of the line naming its keys
};
const Showcase kShowcases[] = {{"CourtyardButton", content::kCourtyardScene, "showcase.courtyard_keys"}};

class ExtrasMenu : public MenuFixture {
 protected:
  /// As a player gets there: the run's advertisement manager from the boot scene, the
  /// main menu with its banner, then the Extras button.
  void openFromMainMenu() {
    useAdNetwork();
    load("Boot");
    frame();
    load("MainMenu");
    // Past the menu's first interstitial, which frame() closes once it can be.
    frames(int(7 / kFrame));
    tap("ExtrasButton");
    ASSERT_EQ(world.activeSceneName(), content::kExtrasScene);
    frames(3);
  }
  bool bannerShown() const {
    engine::scene::GameObject* b = world.find("AdBanner");
    return b && b->activeInHierarchy();
  }
};

class ExtrasButtons : public ExtrasMenu, public testing::WithParamInterface<Showcase> {};

TEST_P(ExtrasButtons, EachButtonLoadsItsShowcaseAndItsBackKeyReturns) {
  const Showcase& s = GetParam();
  ASSERT_NO_FATAL_FAILURE(openFromMainMenu());
  tap(s.button);
  EXPECT_EQ(world.activeSceneName(), s.scene);
  frames(5);
  input.setKey(engine::input::Key::Escape, true);
  frame();
  input.setKey(engine::input::Key::Escape, false);
  frame();
  EXPECT_EQ(world.activeSceneName(), content::kExtrasScene) << "a short press of the back key";
  EXPECT_FALSE(world.quitRequested());
}

TEST_P(ExtrasButtons, EachShowcaseNamesItsKeysInTheStoredLanguage) {
  const Showcase& s = GetParam();
  const content::texts::Entry* entry = content::texts::find(s.keysText);
  ASSERT_NE(entry, nullptr);
  for (int language = 0; language < content::texts::kLanguageCount; ++language) {
    prefs.setInt(keys::kLanguage, language);
    load(s.scene);
    frame();
    engine::scene::GameObject* line = world.find("Keys");
    ASSERT_NE(line, nullptr) << "the line naming the keys is shown";
    EXPECT_EQ(ownText("Keys"), entry->text[size_t(language)]) << "language " << language;
    if (language == 0) {
      EXPECT_NE(ownText("Keys").find("Esc: back"), std::string::npos) << "it names the way back";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Showcases, ExtrasButtons, testing::ValuesIn(kShowcases),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(ExtrasMenu, BackLoadsTheMainMenuWithTheBannerUp) {
  ASSERT_NO_FATAL_FAILURE(openFromMainMenu());
  // The banner stays up over the extras menu: Back must be clear of it.
  ASSERT_TRUE(bannerShown());
  tap("BackButton");
  EXPECT_EQ(world.activeSceneName(), content::kMainMenuScene);
  // And the way round again works: the menu's own Extras button is where Back was.
  frames(3);
  tap("ExtrasButton");
  EXPECT_EQ(world.activeSceneName(), content::kExtrasScene);
}

TEST_F(ExtrasMenu, NoButtonLiesUnderTheBanner) {
  ASSERT_NO_FATAL_FAILURE(openFromMainMenu());
  ASSERT_TRUE(bannerShown());
  auto screenRect = [](engine::scene::GameObject& o) { return o.getComponent<engine::ui::UiRect>()->computeScreenRect(); };
  const engine::ui::Rect banner = screenRect(*world.find("AdBanner"));
  int buttons = 0;
  for (engine::scene::GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy() || !o->getComponent<engine::ui::Button>() || o->name().rfind("Ad", 0) == 0) continue;
    const engine::ui::Rect r = screenRect(*o);
    const bool apart = r.x >= banner.x + banner.width || banner.x >= r.x + r.width || r.y >= banner.y + banner.height ||
                       banner.y >= r.y + r.height;
    EXPECT_TRUE(apart) << o->name() << " lies under the banner, which takes its taps";
    ++buttons;
  }
  EXPECT_GE(buttons, 2) << "a showcase button and Back";
}

}  // namespace
}  // namespace tiptoe::test
