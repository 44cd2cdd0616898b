#pragma once
// A PostgreSQL cluster of the server's own in a folder, for hosting with no database set up:
// made with initdb on first use, started with pg_ctl, reachable only through a Unix socket in
// the folder (no TCP port is opened). The postgres programs refuse to run as root; `runAs`
// names a user to run them as (tests do this), and the folder is handed to that user.

#include <filesystem>
#include <string>
#include <vector>

namespace server {

class LocalCluster {
 public:
  static constexpr const char* kBinDir = "/usr/lib/postgresql/15/bin";
  static bool BinariesPresent();

  // Throws std::runtime_error with what went wrong (the postgres log is in <folder>/postgres.log).
  LocalCluster(std::filesystem::path folder, int port, std::string runAs = {});
  // Stops the cluster if this object started it.
  ~LocalCluster();
  LocalCluster(const LocalCluster&) = delete;
  LocalCluster& operator=(const LocalCluster&) = delete;

  // A libpq connection string for the database "monsoon" of the cluster.
  std::string Url() const;
  // pg_ctl stop -m <mode> and start again (tests: a restart under load).
  void Stop(const char* mode = "fast");
  void Start();

 private:
  void Run(const std::vector<std::string>& args, const char* what) const;

  std::filesystem::path folder_;
  int port_;
  std::string runAs_;
  bool started_ = false;
};

}  // namespace server
