#pragma once
// The signed-in account of a game server and its session token, kept in
// "<dataDir>/server-session" (mode 0600) so that a sign-in survives a restart for the session's
// lifetime (30 days from the sign-in, as the server counts it). The file names the server it
// belongs to: a token is never sent to another server. Game processes sharing a data folder
// share the file; the last sign-in is the one a restart resumes, and signing out removes the
// file only while it holds this process's sign-in. Thread-safe.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "services/client/AuthClient.h"

namespace services::network {

class NetworkSession {
 public:
  static constexpr const char* kFileName = "server-session";

  // Resumes the file's sign-in when it belongs to this server and is younger than `lifetime`.
  NetworkSession(std::filesystem::path dataDir, std::string serverUrl, std::chrono::seconds lifetime);

  std::optional<Account> Current() const;
  std::string Token() const;

  // Makes the account current with its token; returns the token it replaces ("" when none).
  std::string Begin(std::string token, Account account);
  void SetDisplayName(const std::string& userId, const std::string& displayName);
  // Signs out; returns the token that ended ("" when none was held).
  std::string End();
  // Signs out when `token` is still the current one (the server no longer knows it).
  void EndIfCurrent(const std::string& token);

  // Counts the changes of the sign-in, so that a slow answer cannot undo a newer change.
  uint64_t Version() const;
  // Takes the server's display name of the account, unless the sign-in changed since `version`.
  void Refresh(uint64_t version, const Account& account);

 private:
  void Save();  // mutex held
  void ForgetFile();  // mutex held

  std::filesystem::path file_;
  std::string serverUrl_;
  mutable std::mutex mutex_;
  std::optional<Account> account_;
  std::string token_;
  int64_t signedInAt_ = 0;
  uint64_t version_ = 0;
  std::string written_;  // what this process last put in the file
};

}  // namespace services::network
