#pragma once
// The install key: the secret that identifies this data folder to a game server (a guest's
// reserved name and leaderboard entry belong to it). The folder keeps 32 random bytes in
// "install.key" (mode 0600); each server is sent its own key derived from them, so one server
// never learns what another accepts from this install.

#include <filesystem>
#include <string>
#include <string_view>

namespace services::network {

inline constexpr const char* kInstallKeyFileName = "install.key";

// 64 lowercase hex characters: HMAC-SHA256 of the server's base URL under the folder's secret,
// made on first use. Throws std::runtime_error when the secret cannot be read or written.
std::string InstallKeyFor(const std::filesystem::path& dataDir, std::string_view serverUrl);

}  // namespace services::network
