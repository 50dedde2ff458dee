#pragma once
// The main menu: runs the first-run setup of the settings, plays the menu music at
// the stored volume, offers the levels the player has unlocked, the options window
// (music with a mute switch, language, control scheme), the store page and other
// apps, and quitting. Choosing a level records it in `selectedLevel` and opens the
// loading screen.
//
// Button marks: a level button's first child is its unlocked look; a language
// button's first child is its selection mark; a scheme button's second child is its
// selection mark.

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace engine::audio {
class AudioSource;
}
namespace engine::ui {
class Button;
class Slider;
class Toggle;
}  // namespace engine::ui

namespace game {

class MenuScript : public engine::scene::Behaviour {
 public:
  /// Number of the level the loading screen loads next; lives for the process.
  static inline int selectedLevel = 0;

  template <class T>
  using Ref = engine::scene::ComponentRef<T>;

  Ref<engine::ui::Slider> menuMusicSlider;
  Ref<engine::ui::Toggle> muteToggle;
  engine::scene::ObjectRef optionsWindow;
  engine::scene::ObjectRef generalMenuWindow;
  std::vector<Ref<engine::ui::Button>> levelButtons;
  std::vector<Ref<engine::ui::Button>> languageButtons;
  Ref<engine::audio::AudioSource> audioSource;
  Ref<engine::ui::Button> joystickButton;
  Ref<engine::ui::Button> swipeButton;

  /// Settings of the build: the game's store page and the other-apps address.
  std::string storePage;
  std::string otherAppsPage;

  // --- bound to the menu's buttons ---
  void OpenStartGameWindow();
  void OpenGeneralMenu();
  void OpenOptionsWindow();
  void CloseOptionsWindow();
  void LoadLevel(int level);
  void SetLanguage(int index);
  void ChooseSwContr();
  void ChooseJoystContr();
  void VoteApp();
  void OtherApps();
  void QuitGame();

  // --- used by the ones above and at creation ---
  void CheckStartSettings();
  void UpdateLanguage();
  void ChangeContr();
  void SetActiveContrTypeSign();
  void UnlockLevels();

  /// The first-run part of CheckStartSettings: writes the five first-run values when
  /// "1stTimeInGame" reads 0. @return true when it wrote them.
  static bool WriteFirstRunSettings(engine::scene::World& world);

 protected:
  void awake() override;
  void update() override;

 private:
  void lockLevelButtons();
  void resetLanguageButtons();
  void openUrl(const std::string& address);
};

}  // namespace game
