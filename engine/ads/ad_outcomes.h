#pragma once
// How the local ad network answers: per placement or ad unit, whether loads fill or
// fail, whether shows fail, how late the answers come; and whether initialization
// fails. Tests set these directly; the command line writes them as text
// (docs/headless.md):
//
//   --ads interstitial=fail-load,rewarded=late:3+fail-show,init=fail
//
//   item     := target "=" outcome { "+" outcome }
//   target   := a placement name, an ad unit identifier, or the kind of ad:
//               interstitial, rewarded, banner (the advertising SDK's placements),
//               mediation-interstitial, mediation-rewarded, mediation-banner;
//               or init (the advertising SDK's initialization: only "fail")
//   outcome  := fill | no-fill | fail-load[:N] | fail-show | late:S
//
// fill answers every load with an ad (the default); no-fill and fail-load answer
// loads with a failure (no fill, or an internal error), every one or only the next N;
// fail-show makes a show of a loaded ad fail; late:S delays every answer (loads,
// the banner, initialization) by S seconds of real time.

#include <map>
#include <string>
#include <string_view>

#include "engine/ads/advertising_sdk.h"

namespace engine::ads {

struct UnitOutcome {
  /// Loads still to fail before one fills; -1: every load fails.
  int failLoads = 0;
  LoadError loadError = LoadError::NoFill;
  bool failShow = false;
  /// Real seconds between a request and its answer (0: the next frame).
  float lateSeconds = 0;
};

struct AdOutcomes {
  bool failInitialization = false;
  float initializationLateSeconds = 0;
  /// By placement name, ad unit identifier or kind of ad (see above).
  std::map<std::string, UnitOutcome, std::less<>> byTarget;
};

struct AdOutcomesParse {
  AdOutcomes outcomes;
  std::string error;  ///< what is wrong, naming the item; empty when it parsed
};

AdOutcomesParse parseAdOutcomes(std::string_view text);

}  // namespace engine::ads
