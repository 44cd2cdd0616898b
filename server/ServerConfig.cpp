/*
 * Builds the server's settings from the command line and an optional JSON file. ParseServerConfig
 * collects the flags first, applies the file, and then applies the flags, so a flag wins wherever
 * it stands on the line. Both sources go through Set, which finds a setting by its file name and
 * checks the value. The first problem ends parsing with no config, a message and exit code 2.
 */
#include "server/ServerConfig.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace server {
namespace {

constexpr const char* kUsage =
    "usage: monsoon server [--config FILE] [--listen HOST:PORT] [--cert FILE] [--key FILE]\n"
    "                      [--database-url URL] [--data-dir DIR] [--password-cost interactive|minimum]\n";

// XDG_DATA_HOME goes before HOME, and an empty variable counts as unset. With neither, the folder
// is relative to the working directory.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "monsoon" / "server";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "monsoon" / "server";
  return "monsoon-server";
}

bool SetListen(ServerConfig& c, const std::string& value) {
  // The last colon starts the port, so a bracketed IPv6 host keeps its own: "[::1]:8443" gives
  // host "::1" and port 8443.
  size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int port = -1;
  auto [end, ec] = std::from_chars(value.data() + colon + 1, value.data() + value.size(), port);
  // The number must reach the end of the text, so "host:" and "host:80x" are refused. The range
  // check keeps the cast to uint16_t exact; port 0 passes.
  if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) return false;
  c.host = value.substr(0, colon);
  if (c.host.size() > 2 && c.host.front() == '[' && c.host.back() == ']') c.host = c.host.substr(1, c.host.size() - 2);
  c.port = static_cast<uint16_t>(port);
  return true;
}

bool SetPasswordCost(ServerConfig& c, const std::string& value) {
  if (value == "interactive") c.api.passwordLimits = services::PasswordLimits::Interactive();
  else if (value == "minimum") c.api.passwordLimits = services::PasswordLimits::Minimum();
  else return false;
  return true;
}

// One setting by name, from the file or a flag; false when the value does not fit.
bool Set(ServerConfig& c, const std::string& name, const nlohmann::json& value) {
  // Takes whole numbers from 1 to 100000; -5, 2.5 and "8" fail the type test. The upper limit also
  // keeps the cast within the range of the target fields.
  auto positive = [&value](auto& out) {
    if (!value.is_number_unsigned() || value.get<uint64_t>() == 0 || value.get<uint64_t>() > 100000) return false;
    out = static_cast<std::remove_reference_t<decltype(out)>>(value.get<uint64_t>());
    return true;
  };
  if (name == "requestThreads") return positive(c.requestThreads);
  if (name == "databaseConnections") return positive(c.databaseConnections);
  if (name == "signInAttemptsPerAddress") return positive(c.api.perAddress.attempts);
  if (name == "signInAttemptsPerAccount") return positive(c.api.perAccount.attempts);
  if (name == "signInWindowSeconds") {
    int seconds = 0;
    if (!positive(seconds)) return false;
    // One setting feeds both limits, so the address and account windows stay equally long.
    c.api.perAddress.windowSeconds = c.api.perAccount.windowSeconds = seconds;
    return true;
  }
  // Everything below takes text. Flag values arrive as JSON strings, so the numeric settings above
  // can only come from the file.
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (name == "listen") return SetListen(c, text);
  if (name == "cert") c.certFile = text;
  else if (name == "key") c.keyFile = text;
  else if (name == "databaseUrl") c.databaseUrl = text;
  else if (name == "dataDir") c.dataDir = text;
  else if (name == "passwordCost") return SetPasswordCost(c, text);
  else return false;
  return true;
}

ParsedServerConfig Error(std::string message) { return {std::nullopt, "monsoon server: " + message + "\n" + kUsage, 2}; }

}  // namespace

ParsedServerConfig ParseServerConfig(const std::vector<std::string>& args) {
  static const std::vector<std::pair<std::string, std::string>> kFlags = {
      {"--listen", "listen"},     {"--cert", "cert"},       {"--key", "key"},
      {"--database-url", "databaseUrl"}, {"--data-dir", "dataDir"}, {"--password-cost", "passwordCost"}};
  ServerConfig config;
  struct Given {
    std::string flag, name, value;
  };
  std::vector<Given> flags;
  std::string configFile;
  for (size_t i = 0; i < args.size(); ++i) {
    // Help answers as soon as it is reached; a bad argument before it is reported instead.
    if (args[i] == "--help" || args[i] == "-h") return {std::nullopt, kUsage, 0};
    bool isConfig = args[i] == "--config";
    auto flag = std::find_if(kFlags.begin(), kFlags.end(), [&](const auto& f) { return f.first == args[i]; });
    if (!isConfig && flag == kFlags.end()) return Error("unknown argument \"" + args[i] + "\"");
    // A following word that starts with "--" counts as the next flag, so "--cert --key k" reports
    // that --cert needs a value.
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return Error(args[i] + " needs a value");
    if (isConfig) configFile = args[++i];
    else flags.push_back({flag->first, flag->second, args[++i]});
  }
  if (!configFile.empty()) {
    std::ifstream in(configFile);
    if (!in) return Error("the config file " + configFile + " cannot be read");
    // With exceptions off, broken JSON yields a discarded value, which is not an object either, so
    // the next check covers both cases.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object()) return Error("the config file " + configFile + " is not a JSON object");
    for (const auto& [name, value] : file.items())
      if (!Set(config, name, value)) return Error("the config file's \"" + name + "\" is unknown or has a wrong value");
  }
  for (const auto& given : flags)
    if (!Set(config, given.name, given.value)) return Error("the value of " + given.flag + " is not usable");
  // Checked after merging, so the certificate may come from the file and the key from a flag.
  if (config.certFile.empty() != config.keyFile.empty()) return Error("--cert and --key go together");
  if (config.dataDir.empty()) config.dataDir = DefaultDataDir();
  return {std::move(config), "", 0};
}

}  // namespace server
