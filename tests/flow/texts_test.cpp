// The ten languages: the table is whole, every label of every scene takes its texts
// from it, and TextTransScript shows the stored language's text when it is shown.

#include <gtest/gtest.h>

#include <set>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "content/menu_scenes.h"
#include "content/texts/texts.h"
#include "engine/ui/label.h"
#include "game/ui/settings_keys.h"
#include "game/ui/text_trans_script.h"
#include "tests/flow/menu_fixture.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;
using engine::scene::GameObject;

TEST(TextTable, EveryEntryHasTenTextsAndAUniqueId) {
  std::set<std::string_view> ids;
  for (const content::texts::Entry& e : content::texts::table()) {
    // insert() reports false in its second member for an id already in the set, which is how a
    // duplicate is found and named.
    EXPECT_TRUE(ids.insert(e.id).second) << "twice: " << e.id;
    for (int i = 0; i < content::texts::kLanguageCount; ++i) EXPECT_FALSE(e.text[size_t(i)].empty()) << e.id << " " << i;
    // A translation that is the English text again is a missed one, except for words
    // most languages borrow.
    int sameAsEnglish = 0;
    // Starts at 1 because index 0 is the English text itself. Up to three languages may share it;
    // a fourth fails the entry.
    for (int i = 1; i < content::texts::kLanguageCount; ++i) sameAsEnglish += e.text[size_t(i)] == e.text[0] ? 1 : 0;
    if (e.id != "menu.joystick" && e.id != "hud.menu") {
      EXPECT_LT(sameAsEnglish, 4) << e.id << " looks untranslated";
    }
  }
  // Guards the loop above, which would pass without checking anything if the table came back
  // empty.
  EXPECT_GE(ids.size(), 50u);
}

TEST(TextTable, LanguagesAreNamedInTheirOwnLanguage) {
  // The stored language number is an index into this order, so a moved entry would show players
  // another language. Four positions are sampled, from the first to the last.
  const auto& names = content::texts::languageNames();
  EXPECT_EQ(names[0], "English");
  EXPECT_EQ(names[3], "Deutsch");
  EXPECT_EQ(names[6], "Русский");
  EXPECT_EQ(names[9], "Türkçe");
}

class Texts : public MenuFixture {
 protected:
  /// Labels the player reads that say the same in every language: the game's name,
  /// numbers, symbols, the language names, the frame-time overlay.
  static bool readsTheSameEverywhere(const std::string& text) {
    // Compared whole: a longer text that merely contains one of these still has to come from the
    // table.
    if (text == "TIPTOE" || text == "X" || text == "II") return true;
    for (std::string_view name : content::texts::languageNames())
      if (text == name) return true;
    // Any letter makes a text translatable, so "60 %" passes and "Level 3" does not. Bytes from
    // 0x80 up belong to UTF-8 letters such as Cyrillic ones. The cast is needed because a signed
    // char never reaches 0x80.
    for (char c : text)
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (unsigned char)c >= 0x80) return false;
    return true;
  }
  /// Every label of the scene: localized, or one that reads the same everywhere.
  void expectEveryLabelLocalized(std::string_view scene) {
    int localized = 0;
    for (GameObject* o : world.objects()) {
      // The list can hold empty slots. Hidden objects are in it too, so windows that are still
      // closed are checked along with the rest.
      if (!o) continue;
      auto* label = o->getComponent<engine::ui::Label>();
      if (!label) continue;
      // The script's presence is enough here. Whether its texts are right is not looked at in this
      // loop.
      if (o->getComponent<game::TextTransScript>()) {
        ++localized;
        continue;
      }
      EXPECT_TRUE(readsTheSameEverywhere(label->text())) << scene << ": label " << o->name() << " '" << label->text()
                                                         << "' is not in the text table";
    }
    // A scene whose labels were all symbols, or which had none, would otherwise pass without a
    // single localized text.
    EXPECT_GT(localized, 0) << scene;
  }
};

TEST_F(Texts, EveryLabelOfEveryScreenComesFromTheTable) {
  prefs.setInt(keys::kFirstTimeInGame, 1);
  for (const char* scene : {"Splash", "Boot", "MainMenu", "Loading", "1", "SchoolSceneMenu"}) {
    load(scene);
    expectEveryLabelLocalized(scene);
  }
}

TEST_F(Texts, TheHudShowsTheStoredLanguageAndTheLevelsTask) {
  prefs.setInt(keys::kFirstTimeInGame, 1);
  // Index 6 is Russian, whose letters could not come from an English default by accident.
  prefs.setInt(keys::kLanguage, 6);
  load("1");
  frame();
  EXPECT_EQ(labelText("JumpButton"), "ПРЫЖОК");
  // rfind() with position 0 can match only at the start, so this is a test for a prefix and leaves
  // the rest of the text open.
  EXPECT_EQ(ownText("TouchText").rfind("СЕНСОР", 0), 0u);
  // The task window is hidden: it takes the language when it is shown.
  auto& task = component<game::TextTransScript>("TaskText");
  // The expected texts come from the level file itself, with the test house standing in when there
  // is no file for level 1.
  content::LevelParse house =
      content::loadLevel(content::contentFolder(), content::levelFileExists("1") ? "1" : "test_house");
  ASSERT_TRUE(house.level);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(*task.text(i), house.level->taskTexts[size_t(i)]) << i;
  // If the two texts were equal, the last check would also pass for a window that had stayed
  // English.
  EXPECT_NE(house.level->taskTexts[6], house.level->taskTexts[0]);
  // Activating the window is the event that makes the label inside it read the stored language; no
  // frame is needed in between.
  object("TasksWindow")->setActive(true);
  EXPECT_EQ(ownText("TaskText"), house.level->taskTexts[6]);
}

TEST_F(Texts, AnIdMissingFromTheTableIsAFaultNotABlank) {
  ExpectLog missing("content.texts");
  GameObject& o = world.createObject("Label");
  o.addComponent<engine::ui::Label>();
  content::texts::localize(o, "menu.no_such_text");
  EXPECT_EQ(missing.count(), 1);
  // The id itself becomes the label's text, so the gap can be seen on the screen as well as in the
  // log.
  EXPECT_EQ(o.getComponent<engine::ui::Label>()->text(), "menu.no_such_text");
}

// With stored false the key is never written and the language number is ignored.
struct LanguageCase {
  bool stored;
  int language;
  std::string expected;
};
class Language : public MenuFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Language, ALabelShowsTheTextOfTheStoredLanguageWhenShown) {
  const LanguageCase& c = GetParam();
  if (c.stored) prefs.setInt(keys::kLanguage, c.language);
  world.addScene("Labels", [](engine::scene::World& w) {
    GameObject& o = w.createObject("Label");
    o.addComponent<engine::ui::Label>(engine::ui::LabelDesc{.text = "from the scene"});
    auto& t = o.addComponent<game::TextTransScript>();
    // Each language gets a text of its own, so the label's content tells which index was read.
    for (int i = 0; i < 10; ++i) *t.text(i) = "text" + std::to_string(i);
    // An empty text within the range still counts as a choice: it must replace the scene's text
    // with a blank, unlike an index out of range.
    t.text4.clear();
  });
  load("Labels");
  EXPECT_EQ(ownText("Label"), c.expected);
}

// A missing key acts as language 0. 4 gives the emptied text, while 12 and -1 lie outside 0 to 9
// and leave the label as the scene wrote it.
INSTANTIATE_TEST_SUITE_P(Stored, Language,
                         ::testing::Values(LanguageCase{false, 0, "text0"}, LanguageCase{true, 2, "text2"},
                                           LanguageCase{true, 1, "text1"}, LanguageCase{true, 9, "text9"},
                                           LanguageCase{true, 4, ""}, LanguageCase{true, 12, "from the scene"},
                                           LanguageCase{true, -1, "from the scene"}));

TEST_F(Language, ALabelKeepsTheOldLanguageUntilItIsShownAgain) {
  world.addScene("Labels", [](engine::scene::World& w) {
    GameObject& o = w.createObject("Label");
    o.addComponent<engine::ui::Label>();
    content::texts::localize(o, "menu.play");
  });
  load("Labels");
  EXPECT_EQ(ownText("Label"), "Play");
  prefs.setInt(keys::kLanguage, 5);
  // A frame passes to show that the label does not poll the setting. Only switching the object off
  // and on again, below, makes it read the new language.
  frame();
  EXPECT_EQ(ownText("Label"), "Play");
  object("Label")->setActive(false);
  object("Label")->setActive(true);
  EXPECT_EQ(ownText("Label"), "Jogar");
}

// --- the level file's task ---------------------------------------------------------------

std::string levelWithTask(const std::string& task) {
  // The task is pasted in as raw JSON, so the caller supplies the quotes or brackets and can pass
  // a value of the wrong type.
  return R"({"name": "T", "playerStart": [0, 0, 0], "task": )" + task + "}";
}

TEST(LevelTask, OneStringIsTheTaskInEveryLanguage) {
  content::LevelParse p = content::parseLevel(levelWithTask("\"Find the key.\""));
  ASSERT_TRUE(p.level) << p.error;
  // A single string is copied into all ten places, so code that reads by language index needs no
  // special case for it.
  for (const std::string& t : p.level->taskTexts) EXPECT_EQ(t, "Find the key.");
  EXPECT_EQ(p.level->taskText, "Find the key.");
}

TEST(LevelTask, TenStringsAreOnePerLanguage) {
  std::string list = "[";
  // A comma goes before each item but the first, which gives ["t0","t1",...,"t9"].
  for (int i = 0; i < 10; ++i) list += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
  list += "]";
  content::LevelParse p = content::parseLevel(levelWithTask(list));
  ASSERT_TRUE(p.level) << p.error;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p.level->taskTexts[size_t(i)], "t" + std::to_string(i));
  // The single text is the first of the list, the English one.
  EXPECT_EQ(p.level->taskText, "t0");
}

TEST(LevelTask, AListOfAnotherLengthOrOfNumbersIsAnErrorNamingTheTask) {
  // Three different mistakes: a list that is too short, a list of the right length with the wrong
  // type, and a value that is neither string nor list.
  for (const char* bad : {R"(["a", "b"])", R"([1, 2, 3, 4, 5, 6, 7, 8, 9, 10])", "12"}) {
    content::LevelParse p = content::parseLevel(levelWithTask(bad));
    EXPECT_FALSE(p.level) << bad;
    // The message has to name the field, which also shows that the file was refused for its task
    // and not for something else in it.
    EXPECT_NE(p.error.find("task"), std::string::npos) << p.error;
  }
}

}  // namespace
}  // namespace tiptoe::test
