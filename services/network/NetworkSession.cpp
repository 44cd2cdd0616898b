/*
 * Holds the account, its token and a change counter under one mutex, and mirrors the account and
 * token in a private file. The constructor may resume from that file; Begin, SetDisplayName and
 * Refresh rewrite it through Save, while End and EndIfCurrent remove it through ForgetFile. The
 * bytes this process last resumed from or wrote stay in written_, by which removal recognises its
 * own sign-in.
 */
#include "services/network/NetworkSession.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/embedded/PrivateFile.h"

namespace services::network {
namespace {

// Wall-clock time, because the stored moment is compared after a restart, when a steady clock may
// have begun anew.
int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

NetworkSession::NetworkSession(std::filesystem::path dataDir, std::string serverUrl, std::chrono::seconds lifetime)
    : file_(std::move(dataDir) / kFileName), serverUrl_(std::move(serverUrl)) {
  auto text = embedded::ReadPrivateFile(file_);
  if (!text) return;
  try {
    nlohmann::json doc = nlohmann::json::parse(*text);
    // On this return written_ stays empty, so a sign-out leaves the other server's file in place.
    if (doc.value("server", "") != serverUrl_) return;  // another server's sign-in
    const int64_t at = doc.value("signedInAt", int64_t{0});
    const nlohmann::json user = doc.value("user", nlohmann::json::object());
    // With a lifetime of 30 days, 2592000 seconds, an age of exactly that counts as expired; a
    // missing signedInAt reads as 0 and expires too.
    if (NowSeconds() - at >= lifetime.count() || doc.value("token", "").empty()) {
      embedded::RemovePrivateFileHolding(file_, *text);
      return;
    }
    // The JSON reads that can throw are done before account_ is set, so a damaged file leaves the
    // session signed out.
    account_ = Account{user.value("userId", ""), user.value("email", ""), user.value("displayName", "")};
    token_ = doc.value("token", "");
    signedInAt_ = at;
  } catch (const nlohmann::json::exception&) {
    engine::Console::Warning("The saved sign-in is damaged; the game starts signed out");
    embedded::RemovePrivateFileHolding(file_, *text);
    return;
  }
  written_ = std::move(*text);
}

std::optional<Account> NetworkSession::Current() const {
  std::lock_guard lock(mutex_);
  return account_;
}

std::string NetworkSession::Token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

std::string NetworkSession::Begin(std::string token, Account account) {
  std::lock_guard lock(mutex_);
  account_ = std::move(account);
  signedInAt_ = NowSeconds();
  ++version_;
  // The swap comes before Save, which writes token_ to the file.
  std::string previous = std::exchange(token_, std::move(token));
  Save();
  return previous;
}

void NetworkSession::SetDisplayName(const std::string& userId, const std::string& displayName) {
  std::lock_guard lock(mutex_);
  if (!account_ || account_->userId != userId || account_->displayName == displayName) return;
  account_->displayName = displayName;
  ++version_;
  Save();
}

uint64_t NetworkSession::Version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

void NetworkSession::Refresh(uint64_t version, const Account& account) {
  std::lock_guard lock(mutex_);
  // A check begun at version 0 is dropped if Begin has since made it 1. Taking the server's name
  // leaves the version unchanged.
  if (version != version_ || !account_ || account_->userId != account.userId ||
      account_->displayName == account.displayName)
    return;
  account_->displayName = account.displayName;
  Save();
}

std::string NetworkSession::End() {
  std::lock_guard lock(mutex_);
  account_.reset();
  ++version_;
  ForgetFile();
  return std::exchange(token_, {});
}

void NetworkSession::EndIfCurrent(const std::string& token) {
  std::lock_guard lock(mutex_);
  if (token.empty() || token != token_) return;
  account_.reset();
  token_.clear();
  ++version_;
  ForgetFile();
}

// Needs account_ to be set, as its fields go into the document.
void NetworkSession::Save() {
  const nlohmann::json doc = {
      {"server", serverUrl_},
      {"token", token_},
      {"signedInAt", signedInAt_},
      {"user", {{"userId", account_->userId}, {"email", account_->email}, {"displayName", account_->displayName}}}};
  try {
    written_ = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    embedded::WritePrivateFile(file_, written_);
  } catch (const std::exception& e) {
    // Cleared so that ForgetFile does not try to remove a file this process failed to write; the
    // sign-in itself stays in memory.
    written_.clear();
    engine::Console::Warning(std::string("The sign-in will not be kept after the game closes: ") + e.what());
  }
}

void NetworkSession::ForgetFile() {
  // The file is shared by the game processes on this computer: it may hold another one's sign-in.
  if (!written_.empty()) embedded::RemovePrivateFileHolding(file_, written_);
  written_.clear();
}

}  // namespace services::network
