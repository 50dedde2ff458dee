// The main menu: the house at night seen from its living room, slowly looking
// around behind a dark veil; the game's name over the general window (play, options,
// rate, more games, quit); the level choice; the options window.

#include <string>

#include "content/frame_time.h"
#include "content/level_builder.h"
#include "content/level_scene.h"
#include "content/links.h"
#include "content/menu_scenes.h"
#include "content/music.h"
#include "content/prefabs/menu_kit.h"
#include "content/sounds.h"
#include "content/texts/texts.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "game/flow/menu_button.h"
#include "game/ui/menu_script.h"
#include "game/ui/settings_keys.h"
#include "game/ui/settings_store.h"

namespace content {

using engine::scene::GameObject;
using engine::scene::World;
using engine::ui::Button;
using engine::ui::TextAnchor;
using namespace menu;

// Levels count from 1 and languages from 0. bindMenu follows the same rule when it turns a place
// in its button lists into a level or a language index.
std::string levelButtonName(int level) { return "LevelButton" + std::to_string(level); }
std::string languageButtonName(int index) { return "LanguageButton" + std::to_string(index); }

namespace {

/// Turns the menu's camera slowly back and forth, as someone peering round a room.
class MenuCameraSway : public engine::scene::Behaviour {
 public:
  // The middle of the swing, in degrees. It is set after the component has been added and read
  // afresh at each update.
  float baseYaw = 0;

 protected:
  void update() override {
    // The angle is worked out from the clock instead of being added up frame by frame, so it
    // cannot drift and does not depend on the frame rate. It swings 28 degrees to each side, and a
    // full cycle takes 2 * pi / 0.12, about 52 seconds: some 13 seconds in, the camera stands at
    // baseYaw + 28. Unscaled time keeps it moving whatever the game's time scale is.
    const float yaw = baseYaw + 28.0f * std::sin(float(world().clock().unscaledTime()) * 0.12f);
    // The fixed tilt of 6 degrees is applied first and the turn about the vertical axis second.
    // The other way round the horizon would lean as the camera swings.
    transform().setRotation(glm::angleAxis(yaw * engine::kDegToRad, engine::kVecUp) *
                            glm::angleAxis(-6.0f * engine::kDegToRad, engine::Vec3(1, 0, 0)));
  }
};

/// The house behind the menu: the test house, lit and fogged as in play, seen from
/// where a player starts.
void buildBackdrop(World& world) {
  LevelParse parsed = loadLevel(contentFolder(), "test_house");
  // A house that cannot be read is no reason to lose the menu: the function leaves before it makes
  // any object, and buildMainMenuScene carries on with the canvas.
  if (!parsed.level) {
    engine::core::logWarning("content.menu", "no house behind the menu: %s", parsed.error.c_str());
    return;
  }
  Palette palette;
  // Only the house comes from the level here. No player is built, so the start position and yaw it
  // reports are used to place the menu's own camera.
  BuiltLevel level = buildLevel(world, *parsed.level, palette);
  GameObject& camera = world.createObject("MenuCamera");
  camera.setTag("MainCamera");
  // Eye height: a start at (2, 0, 3) puts the camera at (2, 1.6, 3).
  camera.transform().setPosition(level.playerStart + engine::Vec3(0, 1.6f, 0));
  camera.addComponent<engine::render::Camera>(engine::render::CameraDesc{.fieldOfView = 62.0f, .nearClip = 0.05f, .farClip = 60.0f});
  // The light sits on the camera's own object, so it stays at the viewpoint and brightens what is
  // within 7 units of it, while the camera sees as far as 60.
  camera.addComponent<engine::render::Light>(engine::render::LightDesc{.type = engine::render::LightType::Point,
                                                                       .color = {1.0f, 0.85f, 0.65f},
                                                                       .intensity = 0.5f,
                                                                       .range = 7.0f});
  camera.addComponent<MenuCameraSway>().baseYaw = level.playerYaw;
}

/// Unpressable buttons keep their colours: a chosen language or scheme is not greyed.
engine::ui::ButtonDesc keepColours() {
  engine::ui::ButtonDesc d;
  // Copies the normal colour as it is at this moment; code that changes the normal colour of the
  // result afterwards has to copy it again.
  d.colors.disabled = d.colors.normal;
  return d;
}

// Carries the widgets from the three window builders to bindMenu and the menu script. The pointers
// own nothing: the objects belong to the world. Each builder fills its own part, and bindMenu
// follows the button pointers without a null check, so all three must have run before it.
struct MenuWidgets {
  GameObject* general = nullptr;
  GameObject* levelChoice = nullptr;
  GameObject* options = nullptr;
  Button *play = nullptr, *openOptions = nullptr, *rate = nullptr, *moreGames = nullptr, *quit = nullptr,
         *extras = nullptr, *back = nullptr, *closeOptions = nullptr, *swipe = nullptr, *joystick = nullptr;
  engine::ui::Slider* music = nullptr;
  engine::ui::Toggle* mute = nullptr;
  engine::ui::Toggle* frameTime = nullptr;
  // Order matters: levels[0] is level 1, and languages[0] is language index 0.
  std::vector<Button*> levels, languages;
};

void buildGeneralWindow(Kit& kit, GameObject& canvas, MenuWidgets& m) {
  GameObject& general = kit.group("GeneralMenu", canvas);
  kit.label("Title", general, at({0.5f, 1}, {0, -200}, {1600, 220}), "TIPTOE", 190, TextAnchor::MiddleCenter, kAccent);
  kit.text("Tagline", general, at({0.5f, 1}, {0, -330}, {1600, 70}), "menu.tagline", 48, TextAnchor::MiddleCenter, kText);
  // The four lower buttons stand 110 apart and are 96 high, which leaves 14 between them. Play
  // takes those 14 as extra height, so a change to h moves the gaps of the whole column.
  const float x = 0, w = 560, h = 96;
  m.play = &kit.button("PlayButton", general, at(kCentre, {x, 20}, {w, h + 14}), "menu.play", kButtonStrong, 56);
  m.openOptions = &kit.button("OptionsButton", general, at(kCentre, {x, -100}, {w, h}), "menu.options");
  m.rate = &kit.button("RateButton", general, at(kCentre, {x, -210}, {w, h}), "menu.rate");
  m.moreGames = &kit.button("MoreGamesButton", general, at(kCentre, {x, -320}, {w, h}), "menu.more_games");
  m.quit = &kit.button("QuitButton", general, at(kCentre, {x, -430}, {w, h}), "menu.quit");
  // Anchored to the bottom right corner and not to the centre column, so it keeps its distance
  // from that corner on any screen shape.
  m.extras = &kit.button("ExtrasButton", general, at({1, 0}, {-200, 90}, {300, 90}), "menu.extras", kButton, 40);
  m.general = &general;
}

/// One cell of the level choice: the locked look underneath, then the button, whose
/// first child is the unlocked look that covers it once the level is playable.
Button& buildLevelCell(Kit& kit, GameObject& grid, int level, engine::Vec2 at_) {
  const std::string number = std::to_string(level);
  const std::string cellName = "Level" + number;
  // Cells are 230 x 180 and buildLevelChoice sets them 260 and 210 apart, so 30 is left free in
  // both directions.
  GameObject& cell = kit.group(cellName.c_str(), grid, at(kCentre, at_, {230, 180}));
  GameObject& locked = kit.panel("LockedLook", cell, stretch(), {0.10f, 0.11f, 0.14f, 0.92f}, 22, false);
  // A padlock: the shackle (a ring made of two panels), then the body with its keyhole.
  kit.panel("Shackle", locked, at(kCentre, {0, 34}, {64, 70}), {0.45f, 0.46f, 0.5f, 1}, 30, false);
  // The hole is a smaller panel in the background's colour laid over the shackle, so it leaves a
  // bar of (64 - 38) / 2 = 13 on each side. The panels must be made in this order, as each covers
  // part of the one before.
  kit.panel("ShackleHole", locked, at(kCentre, {0, 30}, {38, 50}), {0.10f, 0.11f, 0.14f, 1}, 18, false);
  // Reaches up over the foot of the shackle and hides its lower edge, so that only the arch stands
  // out above the body.
  kit.panel("Body", locked, at(kCentre, {0, -8}, {96, 70}), {0.45f, 0.46f, 0.5f, 1}, 12, false);
  kit.panel("Keyhole", locked, at(kCentre, {0, -4}, {14, 30}), {0.10f, 0.11f, 0.14f, 1}, 7, false);
  kit.label("Number", locked, at({0, 1}, {34, -30}, {60, 44}), number, 34, TextAnchor::MiddleCenter, kDimText);
  kit.text("LockedCaption", locked, at({0.5f, 0}, {0, 26}, {220, 40}), "menu.locked", 28, TextAnchor::MiddleCenter, kDimText);

  GameObject& buttonObject = kit.group(levelButtonName(level).c_str(), cell);
  // The button's own image is fully transparent, so the locked look shows through whenever the
  // unlocked one is hidden.
  buttonObject.addComponent<engine::ui::Image>(engine::ui::ImageDesc{.color = {0, 0, 0, 0}});
  Button& button = buttonObject.addComponent<Button>();
  // Has to stay the first child added to the button, ahead of any other decoration.
  GameObject& unlocked = kit.panel("UnlockedLook", buttonObject, stretch(), {0.26f, 0.33f, 0.46f, 1}, 22, false);
  kit.label("Number", unlocked, stretch(), number, 96, TextAnchor::MiddleCenter, kText);
  return button;
}

void buildLevelChoice(Kit& kit, GameObject& canvas, MenuWidgets& m) {
  GameObject& choice = kit.panel("LevelChoice", canvas, stretch(), {0.01f, 0.01f, 0.03f, 0.55f});
  kit.text("Title", choice, at({0.5f, 1}, {0, -110}, {1400, 110}), "menu.choose_level", 80, TextAnchor::MiddleCenter, kAccent);
  GameObject& grid = kit.group("Grid", choice, at(kCentre, {0, -20}, {1300, 620}));
  for (int level = 1; level <= game::SettingsKeys::kLevelCount; ++level) {
    // Five cells to a row, centred on the middle column. Level 1 lands at (-520, 210); level 7 has
    // column 1 and row 1, which gives (-260, 0); level 15 ends the third row at (520, -210). Three
    // rows fill the 620 high grid, and a 16th level would fall below it at y = -420.
    const int column = (level - 1) % 5, row = (level - 1) / 5;
    m.levels.push_back(&buildLevelCell(kit, grid, level, {float(column - 2) * 260.0f, 210.0f - float(row) * 210.0f}));
  }
  // Bottom right: the banner takes the bottom left while the menu shows.
  m.back = &kit.button("BackButton", choice, at({1, 0}, {-220, 90}, {320, 100}), "menu.back");
  choice.setActive(false);  // shown by Play, hidden by Back
  m.levelChoice = &choice;
}

void buildOptionsWindow(Kit& kit, GameObject& canvas, MenuWidgets& m, bool frameTimeOn) {
  // Filled in by kit.window; the controls below are placed on this body and not on the window
  // object itself.
  GameObject* body = nullptr;
  GameObject& options = kit.window("OptionsWindow", canvas, "menu.options", {1720, 1000}, &body);
  // All captions share this column and are aligned to the right, so they end at the same edge
  // beside their controls whatever their length in the chosen language.
  const float captionX = -620;
  kit.text("MusicCaption", *body, at(kCentre, {captionX, 330}, {360, 70}), "menu.music", 44, TextAnchor::MiddleRight, kDimText);
  m.music = &kit.slider("MenuMusicSlider", *body, at(kCentre, {-110, 330}, {520, 30}), {.minValue = 0, .maxValue = 1, .value = 1});
  m.mute = &kit.toggle("MuteToggle", *body, at(kCentre, {430, 330}, {420, 70}), "menu.mute");

  kit.text("LanguageCaption", *body, at(kCentre, {captionX, 215}, {360, 70}), "menu.language", 44, TextAnchor::MiddleRight,
           kDimText);
  // Must hold at least kLanguageCount names, in the order of the language indexes: button i shows
  // names[i], and a click on it passes i to SetLanguage.
  const auto& names = texts::languageNames();
  for (int i = 0; i < texts::kLanguageCount; ++i) {
    const int column = i % 5, row = i / 5;
    // Five buttons to a row, as in the level choice. Index 7 has column 2 and row 1, which puts it
    // at (240, 15).
    const engine::Vec2 pos{-250.0f + float(column) * 245.0f, 130.0f - float(row) * 115.0f};
    GameObject& o = kit.panel(languageButtonName(i).c_str(), *body, at(kCentre, pos, {232, 96}), kButton, 16);
    Button& b = o.addComponent<Button>(keepColours());
    // First child: the selection mark, a ring drawn round the caption.
    kit.panel("Mark", o, stretch({0, 0}, {1, 1}, {-6, -6}), kAccent, 20, false);
    // The mark reaches 6 beyond the button on every side, and this face covers its middle, so a
    // ring 6 wide is all that is seen of it. Without the face the whole button would take the
    // accent colour.
    kit.panel("Face", o, stretch(), kButton, 16, false);
    kit.label("Caption", o, stretch({0, 0}, {1, 1}, {8, 0}), std::string(names[size_t(i)]), 38);
    m.languages.push_back(&b);
  }

  kit.text("ControlsCaption", *body, at(kCentre, {captionX, -130}, {360, 70}), "menu.controls", 44, TextAnchor::MiddleRight,
           kDimText);
  // Makes the two scheme buttons from one body, 320 apart and 300 wide. Here the caption comes
  // before the mark, the reverse of the language buttons, so code that looks for the mark by its
  // place has to tell the two kinds apart.
  for (bool swipe : {true, false}) {
    GameObject& o = kit.panel(swipe ? "SwipeButton" : "JoystickButton", *body,
                              at(kCentre, {swipe ? -210.0f : 110.0f, -130}, {300, 100}), kButton, 16);
    Button& b = o.addComponent<Button>(keepColours());
    kit.text("Caption", o, stretch({0, 0}, {1, 1}, {8, 0}), swipe ? "menu.swipe" : "menu.joystick", 42);
    // Second child: the selection mark, a bar under the caption.
    kit.panel("Mark", o, {.anchorMin = {0.1f, 0}, .anchorMax = {0.9f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 10}, .sizeDelta = {0, 10}},
              kAccent, 5, false);
    (swipe ? m.swipe : m.joystick) = &b;
  }

  m.frameTime = &kit.toggle("FrameTimeToggle", *body, at(kCentre, {10, -250}, {740, 70}), "menu.frame_time");
  // Puts the stored choice on the switch without raising onValueChanged. A later change reaches
  // the listener that bindMenu adds, which saves it.
  m.frameTime->setIsOnWithoutNotify(frameTimeOn);
  m.closeOptions = &kit.button("OptionsClose", *body, at({0.5f, 0}, {0, 80}, {380, 100}), "menu.close", kButtonStrong);
  m.options = &options;
}

/// Each listener reaches the menu through a checked reference, so a click after the
/// menu is gone does nothing.
void bindMenu(World& world, const MenuWidgets& m, game::MenuScript& menuScript, game::MenuButton& extras) {
  engine::scene::ComponentRef<game::MenuScript> menuRef(&menuScript);
  // Makes a click listener out of any MenuScript method that takes no arguments. The inner lambda
  // holds its own copies of the reference and the method pointer, because bindMenu has long
  // returned when a click arrives.
  auto on = [menuRef](void (game::MenuScript::*op)()) {
    return [menuRef, op] {
      if (game::MenuScript* s = menuRef.get()) (s->*op)();
    };
  };
  engine::scene::ObjectRef choice = m.levelChoice->ref();
  // Makes a listener that shows or hides the level choice, again with everything captured by
  // value.
  auto showChoice = [choice](bool shown) {
    return [choice, shown] {
      if (GameObject* o = choice.get()) o->setActive(shown);
    };
  };
  // Play and Back need two listeners each: the menu script is given the general and options
  // windows but not the level choice, so the choice is switched separately. Without the second one
  // Play would leave the level choice hidden.
  m.play->onClick.addListener(on(&game::MenuScript::OpenStartGameWindow));
  m.play->onClick.addListener(showChoice(true));
  m.back->onClick.addListener(showChoice(false));
  m.back->onClick.addListener(on(&game::MenuScript::OpenGeneralMenu));
  m.openOptions->onClick.addListener(on(&game::MenuScript::OpenOptionsWindow));
  m.closeOptions->onClick.addListener(on(&game::MenuScript::CloseOptionsWindow));
  m.rate->onClick.addListener(on(&game::MenuScript::VoteApp));
  m.moreGames->onClick.addListener(on(&game::MenuScript::OtherApps));
  m.quit->onClick.addListener(on(&game::MenuScript::QuitGame));
  m.swipe->onClick.addListener(on(&game::MenuScript::ChooseSwContr));
  m.joystick->onClick.addListener(on(&game::MenuScript::ChooseJoystContr));
  // The list counts from 0 and levels from 1, so the first button loads level 1. Each listener
  // stores its own number, not the loop variable.
  for (size_t i = 0; i < m.levels.size(); ++i)
    m.levels[i]->onClick.addListener([menuRef, level = int(i) + 1] {
      if (game::MenuScript* s = menuRef.get()) s->LoadLevel(level);
    });
  for (size_t i = 0; i < m.languages.size(); ++i)
    m.languages[i]->onClick.addListener([menuRef, index = int(i)] {
      if (game::MenuScript* s = menuRef.get()) s->SetLanguage(index);
    });
  // Extras goes through a MenuButton component and not through the menu script; the scene it is
  // meant for is set in buildMainMenuScene.
  engine::scene::ComponentRef<game::MenuButton> extrasRef(&extras);
  m.extras->onClick.addListener([extrasRef] {
    if (game::MenuButton* b = extrasRef.get()) b->ButtonClick();
  });
  // Held as a plain pointer, unlike the references above: the world must outlive the toggle, which
  // is itself an object of that world.
  World* w = &world;
  m.frameTime->onValueChanged.addListener([w](bool on) {
    // Saved before the overlay is refreshed, since showFrameTimeOverlay receives the world alone
    // and not the new value.
    game::settings::setInt(*w, game::SettingsKeys::kShowFrameTime, on ? 1 : 0);
    showFrameTimeOverlay(*w);
  });
}

}  // namespace

// Builds from back to front: the house, the veil over it, then the level choice, the general
// window and the options window, all on one canvas. The order of the calls on the canvas is the
// order in which they cover each other. The menu object is then given the finished widgets, and
// bindMenu joins the buttons to it. It has to run inside a SceneMusicScope, as it asks for the
// menu's music.
void buildMainMenuScene(World& world) {
  buildBackdrop(world);
  Kit kit(world);
  GameObject& canvas = kit.canvas("MenuCanvas");
  kit.panel("Veil", canvas, stretch(), kBackdrop, 0, false);
  MenuWidgets m;
  buildLevelChoice(kit, canvas, m);
  buildGeneralWindow(kit, canvas, m);
  // The switch shows the player's own choice; --fps shows the overlay regardless.
  buildOptionsWindow(kit, canvas, m, game::settings::getInt(world, game::SettingsKeys::kShowFrameTime) != 0);

  // The menu itself goes on last, so every widget it refers to is awake before it.
  GameObject& menuObject = world.createObject("Menu");
  menuObject.addComponent<engine::audio::AudioSource>(
      engine::audio::AudioSourceDesc{.clip = sceneMusic(Music::Menu), .loop = true, .playOnAwake = true});
  auto& menuScript = menuObject.addComponent<game::MenuScript>();
  auto& extras = menuObject.addComponent<game::MenuButton>();
  extras.sceneName = kExtrasScene;
  menuScript.menuMusicSlider = m.music;
  menuScript.muteToggle = m.mute;
  menuScript.optionsWindow = m.options->ref();
  menuScript.generalMenuWindow = m.general->ref();
  // Copied in list order, so the script sees the same numbering as the click listeners.
  for (Button* b : m.levels) menuScript.levelButtons.emplace_back(b);
  for (Button* b : m.languages) menuScript.languageButtons.emplace_back(b);
  menuScript.joystickButton = m.joystick;
  menuScript.swipeButton = m.swipe;
  menuScript.storePage = storePageAddress(world);
  menuScript.otherAppsPage = otherAppsAddress(world);
  bindMenu(world, m, menuScript, extras);
}

}  // namespace content
