#pragma once
// Opening a web address outside the game (the store page). The app installs one as
// a service of the world; without one the request only goes into the trace.

#include <string_view>

namespace game {

class WebPageOpener {
 public:
  virtual ~WebPageOpener() = default;
  virtual void openWebPage(std::string_view address) = 0;
};

}  // namespace game
