#pragma once
// Web requests: an HTTPS GET whose transfer runs on a worker thread while the main
// thread goes on with its frames; a timed sequence waits for isDone() without holding
// a frame. Only https is spoken, also after a redirect; certificates and host names
// are checked; a connect and a total time limit and a cap on the body bound every
// request. Any failure (no network, a refused certificate, an HTTP error status, a
// body over the cap, a time limit) ends as an empty text, with the reason in error().
//
//   WebRequest request = client.get(url);
//   co_await waitUntil(isDone, &request);
//   use(request.text());

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::net {

struct WebClientDesc {
  float connectTimeoutSeconds = 10.0f;
  float totalTimeoutSeconds = 15.0f;  ///< the whole transfer, redirects included
  size_t maxBodyBytes = 64 * 1024;
  int maxRedirects = 5;
  /// Certificate authorities to trust instead of the system's (tests); empty: system.
  std::string caFile;
};

namespace detail {
struct Transfer;
}

class WebRequest {
 public:
  /// A request that failed before it started (done, empty).
  WebRequest() = default;
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  ~WebRequest();

  /// True once the transfer ended, well or not. Main thread.
  bool isDone() const;
  /// The body once done and successful; empty while running and on every failure.
  const std::string& text() const;
  /// Why it failed, for the log; empty on success or while running.
  const std::string& error() const;
  /// The last HTTP status (0 when none came).
  long status() const;
  /// Drops the request: a transfer still running is cancelled and ends on its own.
  void release();

  /// For waitUntil: the request behind `context` is done.
  static bool isDone(const void* context) { return static_cast<const WebRequest*>(context)->isDone(); }

 private:
  friend class WebClient;
  explicit WebRequest(std::shared_ptr<detail::Transfer> t) : m_transfer(std::move(t)) {}
  std::shared_ptr<detail::Transfer> m_transfer;
};

class WebClient {
 public:
  explicit WebClient(WebClientDesc desc = {});
  /// Cancels whatever still runs and waits for the workers to end.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Starts a GET of `url` on a worker thread. An address that is not https:// fails
  /// at once (the request is done and empty).
  WebRequest get(std::string_view url);

  const WebClientDesc& desc() const { return m_desc; }
  void setDesc(const WebClientDesc& desc) { m_desc = desc; }
  /// Worker threads not yet joined (finished ones are joined as new requests start).
  int workerCount() const { return int(m_workers.size()); }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<detail::Transfer> transfer;
  };
  void joinFinished();

  WebClientDesc m_desc;
  std::vector<Worker> m_workers;
};

}  // namespace engine::net
