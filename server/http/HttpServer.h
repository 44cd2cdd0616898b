#pragma once
// The HTTPS front: TLS connections dealt among a few I/O threads, each with its own poller
// (asynchronous, so slow or idle clients hold no thread), requests read whole within limits and
// handed to a pool of request threads (the API may block on the database, or answer later from
// another thread), answers written back asynchronously. Keep-alive.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/http/HttpTypes.h"

namespace server {

struct HttpLimits {
  size_t maxBodyBytes = 64 * 1024;
  size_t maxHeaderBytes = 8 * 1024;
  // A request (headers and body) must arrive within this; also the most a kept-alive
  // connection may sit idle and the TLS handshake may take.
  std::chrono::milliseconds requestTimeout{10000};
  std::chrono::milliseconds writeTimeout{10000};
  size_t maxConnections = 20000;
  size_t maxQueuedRequests = 4096;  // waiting for a request thread; beyond, 503 at once
};

class HttpServer {
 public:
  HttpServer(boost::asio::ssl::context& tls, ApiHandler handler, HttpLimits limits, size_t ioThreads,
             size_t requestThreads);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving; returns the port (the one given, or the one chosen for 0). Throws
  // std::system_error when the address cannot be bound.
  uint16_t Listen(const std::string& address, uint16_t port);
  // Blocks until Stop() (from any thread or a signal handler thread).
  void Run();
  void Stop();

  struct State;  // the I/O context, the request threads and the counters the sessions share

 private:
  std::unique_ptr<State> state_;
};

}  // namespace server
