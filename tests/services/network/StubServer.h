#pragma once
// HTTPS servers on 127.0.0.1 for the network client's tests: a stub whose routes a test sets,
// and a silent one that takes connections and never answers.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/services/network/TestCertificates.h"

namespace testing_support {

class StubServer {
 public:
  explicit StubServer(const CertificateFiles& files = TestCertificates::Get().Localhost())
      : server_(files.cert.c_str(), files.key.c_str()) {
    server_.set_keep_alive_timeout(1);  // so Stop does not wait long for an idle connection
    port_ = server_.bind_to_any_port("127.0.0.1");
  }
  ~StubServer() { Stop(); }

  // Routes are set before Start.
  httplib::Server& Routes() { return server_; }
  void Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }
  // Answers every path with this status and body.
  void AnswerAll(int status, std::string body) {
    auto answer = [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    };
    server_.Get(".*", answer);
    server_.Post(".*", answer);
  }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

// Accepts connections into its backlog and never reads or answers them.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len);
    ::listen(fd_, 64);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
