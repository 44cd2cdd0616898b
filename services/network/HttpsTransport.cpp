/*
 * Sends blocking HTTPS requests through libcurl, with a mutex-guarded pool of easy handles shared
 * by the calling threads. Send takes a handle, sets every option afresh, performs the transfer and
 * puts the handle back. During the transfer curl calls Collect to gather the body and Progress to
 * look at the stop flag, and either can end it early. Send then turns the result into a status or
 * a failure text.
 */
#include "services/network/HttpsTransport.h"

#include <curl/curl.h>

#include <memory>

namespace services::network {
namespace {

// Lives on Send's stack and is handed to both callbacks, so it is used only while that transfer
// runs.
struct Transfer {
  std::string* body;
  size_t limit;
  bool tooLarge = false;
  const std::atomic<bool>* stopped;
};

// The limit counts bytes after decompression, and a body of exactly the limit still passes.
// Returning less than was offered makes curl fail with a write error; tooLarge lets Send tell the
// reason.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body->size() + n > t->limit) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body->append(data, n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopped->load(std::memory_order_acquire) ? 1 : 0;
}

void InitCurlOnce() {
  // A function-local static runs its initializer once, and other threads constructing a transport
  // meanwhile wait for it.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

std::string BaseWithoutSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

HttpsTransport::HttpsTransport(TransportOptions options) : options_(std::move(options)) {
  InitCurlOnce();
  // Request paths begin with a slash, so a base ending in one would give "//v1/ready".
  options_.baseUrl = BaseWithoutSlash(std::move(options_.baseUrl));
}

HttpsTransport::~HttpsTransport() {
  // Frees only pooled handles; one taken by a running Send is not here, so requests must have
  // ended before destruction.
  for (void* h : idle_) curl_easy_cleanup(static_cast<CURL*>(h));
}

void* HttpsTransport::TakeHandle() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      void* h = idle_.back();
      idle_.pop_back();
      return h;
    }
  }
  return curl_easy_init();
}

void HttpsTransport::ReturnHandle(void* handle) {
  std::lock_guard lock(mutex_);
  idle_.push_back(handle);
}

HttpResponse HttpsTransport::Send(const HttpRequest& request) {
  HttpResponse response;
  if (Stopped()) {
    response.failure = "the game is closing";
    response.stopped = true;
    return response;
  }
  CURL* curl = static_cast<CURL*>(TakeHandle());
  if (!curl) {
    response.failure = "no connection could be set up";
    return response;
  }
  curl_easy_reset(curl);  // keeps the open connections
  const std::string url = options_.baseUrl + request.path;
  char error[CURL_ERROR_SIZE] = {};
  Transfer transfer{&response.body, options_.maxResponseBytes, false, &stopped_};

  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  // curl does not copy the list, so it has to outlive the perform call; this frees it on leaving
  // Send.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> freeHeaders(headers, curl_slist_free_all);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we run on worker threads
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.requestTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression this build decodes
  // A redirect is not followed; its 3xx status comes back as the answer.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Without this curl never calls Progress, and Stop could not abort a running transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (std::string_view(request.method) != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method);
    // POSTFIELDS makes curl send a body, while CUSTOMREQUEST puts the real method's name on it.
    // The bytes are not copied, so request.body must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    // An HTTP error status also lands here, since curl reports OK for any completed answer.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else if (transfer.tooLarge) {
    response.failure = "the answer is larger than " + std::to_string(options_.maxResponseBytes >> 20) + " MiB";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.failure = "the game is closing";
    response.stopped = true;
  } else {
    response.failure = error[0] ? error : curl_easy_strerror(code);
  }
  // A transfer that broke off may have left part of a body, which must not pass for an answer.
  if (!response.Answered()) response.body.clear();
  // The buffer is on this stack frame, and the pooled handle would otherwise keep pointing at it.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  ReturnHandle(curl);
  return response;
}

}  // namespace services::network
