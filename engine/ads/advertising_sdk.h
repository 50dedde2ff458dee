#pragma once
// What the game asks of an advertising SDK that addresses its ads by placement name:
// initialize, load and show full-screen ads with listeners, and one banner. Every
// notification arrives on the main thread between frames, never inside the call
// that asked for it. A real network's SDK would sit behind this interface; here the
// local ad network implements it (local_ad_network.h).

#include <functional>
#include <string_view>

namespace engine::ads {

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
                       AlreadyShowing, InternalError, Timeout };
enum class ShowCompletionState { Completed, Skipped, Unknown };

/// The names the log uses for the error kinds ("NO_FILL", "NOT_READY", ...).
const char* errorName(InitializationError e);
const char* errorName(LoadError e);
const char* errorName(ShowError e);
const char* stateName(ShowCompletionState s);

class InitializationListener {
 public:
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(InitializationError error, std::string_view message) = 0;

 protected:
  ~InitializationListener() = default;
};

class LoadListener {
 public:
  virtual void onAdLoaded(std::string_view placement) = 0;
  virtual void onAdFailedToLoad(std::string_view placement, LoadError error, std::string_view message) = 0;

 protected:
  ~LoadListener() = default;
};

class ShowListener {
 public:
  virtual void onShowFailure(std::string_view placement, ShowError error, std::string_view message) = 0;
  virtual void onShowStart(std::string_view placement) = 0;
  virtual void onShowClick(std::string_view placement) = 0;
  virtual void onShowComplete(std::string_view placement, ShowCompletionState state) = 0;

 protected:
  ~ShowListener() = default;
};

/// The banner's load notifications. `owner` names who set them, so forget(owner)
/// drops them when that owner ends.
struct BannerLoadOptions {
  const void* owner = nullptr;
  std::function<void()> loadCallback;
  std::function<void(std::string_view message)> errorCallback;
};
struct BannerShowOptions {
  const void* owner = nullptr;
  std::function<void()> showCallback;
  std::function<void()> hideCallback;
  std::function<void()> clickCallback;
};

class AdvertisingSdk {
 public:
  virtual ~AdvertisingSdk() = default;

  /// One onInitializationComplete or onInitializationFailed follows.
  virtual void initialize(std::string_view gameId, bool testMode, InitializationListener* listener) = 0;
  /// One loaded or failed-to-load notification per request, naming the placement.
  virtual void load(std::string_view placement, LoadListener* listener) = 0;
  /// A show failure, or a start and later a completion (completed, skipped).
  virtual void show(std::string_view placement, ShowListener* listener) = 0;

  virtual void setBannerPosition(BannerPosition position) = 0;
  /// Exactly one of the two callbacks follows.
  virtual void loadBanner(std::string_view placement, BannerLoadOptions options) = 0;
  virtual void showBanner(std::string_view placement, BannerShowOptions options) = 0;
  /// Hides the banner without destroying it: showBanner brings it back.
  virtual void hideBanner() = 0;
  /// True once the banner has loaded.
  virtual bool isBannerLoaded() const = 0;

  /// Drops every notification still due to `listener` (a listener or an owner of
  /// banner callbacks): call it before the listener ends.
  virtual void forget(const void* listener) = 0;
};

}  // namespace engine::ads
