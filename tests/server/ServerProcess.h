#pragma once
// A real server against a real PostgreSQL cluster, both made in a temp folder for a test or a
// benchmark: the cluster through LocalCluster (as "nobody" when run as root), servers as child
// processes of the built executable, and a small blocking HTTPS client that trusts the run's
// own certificate. Failures to set up throw std::runtime_error.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/db/LocalCluster.h"
#include "tests/support/TempDir.h"

namespace mvtest {

struct Reply {
  int status = 0;  // 0: no answer (the connection failed or closed)
  nlohmann::json body;
  std::string raw;
  std::string contentEncoding;
};

struct Headers {
  std::string installKey;
  std::string bearer;
  bool acceptGzip = false;  // the answer may come gzip-compressed (Reply::raw holds it so)
};

class TestCluster {
 public:
  TestCluster();
  const std::string& Url() const { return url_; }
  server::LocalCluster& Cluster() { return *cluster_; }
  const std::filesystem::path& Folder() const { return dir_.Path(); }

 private:
  TempDir dir_{"mv-pg"};
  std::unique_ptr<server::LocalCluster> cluster_;
  std::string url_;
};

class ServerProcess {
 public:
  // Starts `binary` on a free port; `extra` are more flags.
  ServerProcess(const std::string& binary, const TestCluster& cluster, const std::filesystem::path& tlsDir,
                std::vector<std::string> extra = {});
  ~ServerProcess();
  int Port() const { return port_; }
  void Kill();  // SIGKILL, at once

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class Client {
 public:
  Client(int port, std::filesystem::path caFile);
  ~Client();
  Reply Post(const std::string& path, const std::string& body, const Headers& headers = {});
  Reply Get(const std::string& path, const Headers& headers = {});
  // Sends the bytes as they are on a new TLS connection and reads one answer (or none).
  Reply Raw(const std::string& bytes, std::chrono::milliseconds timeout = std::chrono::seconds(15));

  struct Connection;

 private:
  Reply Send(const std::string& method, const std::string& path, const std::string& body, const Headers& headers);
  int port_;
  std::filesystem::path caFile_;
  std::unique_ptr<Connection> connection_;
};

// A random install key (64 lowercase hex).
std::string NewInstallKey();
// The certificate and key of the test servers, made in `dir`; returns the CA file.
std::filesystem::path MakeTestCertificate(const std::filesystem::path& dir);

}  // namespace mvtest
