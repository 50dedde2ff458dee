#pragma once
// The loading screen: a bar that fills in five to seven random steps, one hint of
// several, the banner while it runs and one interstitial once the bar passes 60 %;
// when the bar is full the level named by MenuScript::selectedLevel is loaded. The
// bar is a timed animation: the level itself is built in one step at the end.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/sequence.h"

namespace engine::audio {
class AudioSource;
}
namespace engine::ui {
class Image;
}

namespace game {

class LoadGame : public engine::scene::Behaviour {
 public:
  static constexpr float kFullFill = 0.99f;
  static constexpr float kAdFill = 0.6f;
  static constexpr float kMinWait = 0.9f, kMaxWait = 2.9f;
  static constexpr float kMinStep = 0.15f, kMaxStep = 0.22f;

 private:
  int hintIndex = 0;
  bool adShown = false;

 public:
  engine::scene::ComponentRef<engine::ui::Image> progressBar;
  engine::scene::ComponentRef<engine::audio::AudioSource> audioSource;
  std::vector<engine::scene::ObjectRef> hints;

  /// Hides every hint and shows one picked at random.
  void ShowHint();
  /// Asks for the loading screen's one interstitial.
  void ShowCommercial();

  int shownHint() const { return hintIndex; }
  bool commercialShown() const { return adShown; }

 protected:
  void awake() override;

 private:
  engine::scene::Sequence Loading();
};

}  // namespace game
