#pragma once
// What the server is told: a config file (JSON) and flags, flags winning.
//
//   ./monsoon server [--config FILE] [--listen HOST:PORT] [--cert FILE] [--key FILE]
//                    [--database-url URL] [--data-dir DIR] [--password-cost interactive|minimum]
//
// The config file takes the same settings by the names "listen", "cert", "key", "databaseUrl",
// "dataDir", "passwordCost", and also "requestThreads", "databaseConnections",
// "signInAttemptsPerAddress", "signInAttemptsPerAccount", "signInWindowSeconds".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/api/Api.h"

namespace server {

struct ServerConfig {
  std::string host = "0.0.0.0";
  uint16_t port = 8443;
  std::filesystem::path certFile, keyFile;  // both empty: a self-signed pair in the data folder
  std::string databaseUrl;                  // empty: a cluster of the server's own in the data folder
  std::filesystem::path dataDir;
  size_t requestThreads = 32;
  size_t databaseConnections = 32;
  ApiOptions api;
};

struct ParsedServerConfig {
  std::optional<ServerConfig> config;
  std::string message;  // the error, or the usage text for --help
  int exitCode = 0;
};

ParsedServerConfig ParseServerConfig(const std::vector<std::string>& args);

}  // namespace server
