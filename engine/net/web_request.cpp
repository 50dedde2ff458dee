/*
 * Fetches https addresses with libcurl, one thread for each accepted request. get() checks the
 * scheme, copies the settings into a Transfer and starts a worker, which fills it through run()
 * and the curl callbacks. The handle, the client's worker list and the thread share ownership of
 * the Transfer, so any of them may let go first. Results become readable through done,
 * cancellation travels through cancel, and workerEnded tells the client which threads it can join
 * without waiting for a transfer.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>

namespace engine::net {

namespace detail {
// Shared by the handle on the main thread and the worker. The worker writes body,
// error and status, then sets done (release); the main thread reads them only after
// it saw done (acquire). cancel goes the other way.
struct Transfer {
  std::string url;
  WebClientDesc desc;
  std::string body;
  std::string error;
  long status = 0;
  std::atomic<bool> done{false};
  std::atomic<bool> cancel{false};
  std::atomic<bool> workerEnded{false};
};
}  // namespace detail

namespace {

using detail::Transfer;

// text() and error() return references, so the empty answer needs an object that outlives the
// call.
const std::string kEmpty;

bool isHttps(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The scheme alone, exactly 8 characters, is refused: something must follow it.
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so the body never exceeds the cap even when the server announces no
  // length. With a cap of 65536 and 65000 bytes held, a chunk of 536 fits and one of 537 aborts.
  if (t->body.size() + n > t->desc.maxBodyBytes) {
    t->error = "the body is larger than " + std::to_string(t->desc.maxBodyBytes) + " bytes";
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

// curl aborts the transfer on a nonzero return. Relaxed order is enough, as the flag publishes no
// other data.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel.load(std::memory_order_relaxed) ? 1 : 0;
}

void run(Transfer& t) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    t.error = "no transfer handle";
    return;
  }
  // Zeroed so that message[0] later tells whether curl wrote any detail.
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  // Keeps curl from using signals for timeouts, which is unsafe with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // https only: for the first request and for every redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(t.desc.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.desc.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, t.desc.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(t.desc.connectTimeoutSeconds * 1000.0f));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(t.desc.totalTimeoutSeconds * 1000.0f));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.desc.maxBodyBytes));
  // Turns a status of 400 or above into an error, so the text of a 404 page is not taken for a
  // result.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "tiptoe");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Despite the name, 0 switches progress calls on; without it cancel would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  CURLcode code = curl_easy_perform(curl);
  // Read on failure too, so a 404 keeps its status beside the error.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.status);
  if (code != CURLE_OK) {
    // The reason set by writeBody wins, then curl's detailed message, then its generic text for
    // the code.
    if (t.error.empty()) t.error = message[0] ? message : curl_easy_strerror(code);
    // Drops a partly received body, which keeps text() empty on failure.
    t.body.clear();
  }
  curl_easy_cleanup(curl);
}

std::once_flag g_curlInit;

}  // namespace

// --- the request handle -------------------------------------------------------------------

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  // On self-assignment release() would drop the very transfer being kept.
  if (this != &other) {
    release();
    m_transfer = std::move(other.m_transfer);
  }
  return *this;
}

WebRequest::~WebRequest() { release(); }

bool WebRequest::isDone() const { return !m_transfer || m_transfer->done.load(std::memory_order_acquire); }
const std::string& WebRequest::text() const { return isDone() && m_transfer ? m_transfer->body : kEmpty; }
const std::string& WebRequest::error() const {
  static const std::string kNotStarted = "no request";
  if (!m_transfer) return kNotStarted;
  return isDone() ? m_transfer->error : kEmpty;
}
long WebRequest::status() const { return isDone() && m_transfer ? m_transfer->status : 0; }

void WebRequest::release() {
  if (m_transfer) m_transfer->cancel.store(true, std::memory_order_relaxed);
  m_transfer.reset();
}

// --- the client -------------------------------------------------------------------------------

WebClient::WebClient(WebClientDesc desc) : m_desc(std::move(desc)) {
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebClient::~WebClient() {
  // Cancels all before joining any, so the transfers wind down together and not one after another.
  for (Worker& w : m_workers) w.transfer->cancel.store(true, std::memory_order_relaxed);
  for (Worker& w : m_workers) w.thread.join();
}

void WebClient::joinFinished() {
  std::erase_if(m_workers, [](Worker& w) {
    if (!w.transfer->workerEnded.load(std::memory_order_acquire)) return false;
    // A finished thread must still be joined: destroying a joinable std::thread terminates the
    // program.
    w.thread.join();
    return true;
  });
}

WebRequest WebClient::get(std::string_view url) {
  joinFinished();
  auto t = std::make_shared<Transfer>();
  t->url = url;
  // The worker gets its own copy, so a later setDesc() does not touch a running transfer.
  t->desc = m_desc;
  if (!isHttps(url)) {
    t->error = "only https:// addresses are fetched";
    t->done.store(true, std::memory_order_release);
    return WebRequest(std::move(t));
  }
  // The lambda holds its own reference, so the Transfer survives a handle dropped in mid-transfer.
  m_workers.push_back({std::thread([t] {
                         run(*t);
                         t->done.store(true, std::memory_order_release);
                         t->workerEnded.store(true, std::memory_order_release);
                       }),
                       t});
  return WebRequest(std::move(t));
}

}  // namespace engine::net
