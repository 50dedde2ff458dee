#pragma once
// The in-game HUD on the level's UI root "Canvas": holds every control, indicator and
// window of the level (the player reads them at start), opens and closes the options,
// tasks and help windows (stopping the clock while one is open), leads out of the
// level, and asks the ad manager for advertisements at fixed moments and on a timer.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace game {

class ChangeControlScript;
class FirstPersonController;

class UIControlScript : public engine::scene::Behaviour {
 public:
  /// Game seconds to the first timed interstitial, then between the next ones.
  static constexpr float kFirstAdDelay = 120.0f;
  static constexpr float kAdInterval = 300.0f;
  /// Game seconds the start hint stays.
  static constexpr float kStartHintLifetime = 6.0f;

  template <class T>
  using Ref = engine::scene::ComponentRef<T>;
  using ObjectRef = engine::scene::ObjectRef;

  // Set by the content.
  Ref<engine::ui::Slider> sensitivitySlider;
  Ref<engine::ui::Slider> volumeSlider;
  Ref<engine::ui::Slider> musicSlider;
  Ref<engine::ui::Slider> staminaSlider;
  ObjectRef staminaBar;
  Ref<engine::ui::Slider> throwGauge;
  /// Copied once, at spawnPoint's position and rotation, when the HUD is created.
  engine::scene::Prefab spawnTemplate;
  ObjectRef spawnPoint;
  ObjectRef optionsWindow;
  ObjectRef tasksWindow;
  ObjectRef helpWindow;
  ObjectRef startHint;
  ObjectRef hudControl1;
  ObjectRef hudControl2;
  ObjectRef hudControl3;
  ObjectRef gameOverWindow;
  ObjectRef winWindow;
  ObjectRef itemIcon;
  ObjectRef donutButton;
  ObjectRef keyIcon;
  ObjectRef lockButton;
  ObjectRef hideButton;
  ObjectRef unhideButton;
  ObjectRef doorButton;
  Ref<engine::ui::Button> pickButton;
  Ref<engine::ui::Button> dropButton;
  ObjectRef activateButton;
  ObjectRef deactivateButton;
  ObjectRef hudControl4;
  ObjectRef hudControl5;
  ObjectRef hudControl6;
  ObjectRef hudControl7;
  Ref<engine::ui::Label> donutCountText;
  // Found at start.
  Ref<ChangeControlScript> changeControl;
  Ref<FirstPersonController> player;
  /// A setting of the build: the game's store page, opened by RateAppLink.
  std::string storePage;

  void OpenOptionsWindow();
  void CloseOptionsWindow();
  void OpenCurrentTasksWindow();
  void CloseTasks();
  void OpenHelpWindow();
  void CloseHelpWindow();
  void ContinueGame();
  void RestartGame();
  void ExitToMenu();
  void RateAppLink();
  /// An interstitial unless "AdsRemoved" is set.
  void ShowCommercial();
  /// The timer's call: ShowCommercial unless the remote switch turned ads off.
  void Show();

 protected:
  void awake() override;
  void start() override;

 private:
  void setClockScale(float scale);
  /// Closing, restarting and leaving ask for an interstitial when both switches allow.
  void interstitialRule();
};

/// Shows or hides a HUD window and writes the "window" trace event.
void setWindowShown(engine::scene::World& world, const engine::scene::ObjectRef& window, const char* name, bool shown);

}  // namespace game
