#pragma once
// HTTPS requests to the game server, one at a time per calling thread: the caller (a worker of
// the services runtime) blocks until the answer, a failure or a timeout. Certificates are always
// verified, against the system's authorities and, when given, a CA file of a self-hosted
// server. Only https is spoken. Connections are kept open and reused between requests.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace services::network {

struct TransportOptions {
  std::string baseUrl;           // "https://host:port" or with a path prefix; requests add "/v1/..."
  std::filesystem::path caFile;  // empty: the system's authorities only
  std::chrono::milliseconds connectTimeout{3000};
  // The whole request, connecting included: a server that never answers fails it by then.
  std::chrono::milliseconds requestTimeout{10000};
  size_t maxResponseBytes = size_t{64} << 20;  // a larger answer fails instead of exhausting memory
};

struct HttpRequest {
  const char* method = "GET";
  std::string path;  // below the base URL, "/v1/ready"
  std::string body;  // JSON; sent when the method is not GET
  std::vector<std::string> headers;  // "Name: value"
};

struct HttpResponse {
  long status = 0;
  std::string body;
  std::string failure;  // why no answer came (unreachable, timeout, certificate refused, ...)
  bool stopped = false;  // abandoned because the transport was stopped
  bool Answered() const { return failure.empty(); }
};

class HttpsTransport {
 public:
  explicit HttpsTransport(TransportOptions options);
  ~HttpsTransport();
  HttpsTransport(const HttpsTransport&) = delete;
  HttpsTransport& operator=(const HttpsTransport&) = delete;

  HttpResponse Send(const HttpRequest& request);
  // Aborts the requests in flight and fails every later one at once (the game is closing).
  void Stop() { stopped_.store(true, std::memory_order_release); }
  bool Stopped() const { return stopped_.load(std::memory_order_acquire); }
  const TransportOptions& Options() const { return options_; }

 private:
  void* TakeHandle();
  void ReturnHandle(void* handle);

  TransportOptions options_;
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  std::vector<void*> idle_;  // CURL easy handles, each keeping its connection open
};

}  // namespace services::network
