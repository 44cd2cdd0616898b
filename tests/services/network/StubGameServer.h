/*
 * The constructor registers the routes and starts the server; after that, httplib's threads run
 * the handlers while the test looks on. POST routes go through Post, which counts the request,
 * takes the mutex and parses the body, so their handlers use the accounts, sessions and tree
 * without locking. The two GET routes bypass it and are not counted: one touches no state, the
 * other locks for itself. Registering, signing in and presenting a device credential end in
 * StartSession, whose token the client sends back as a bearer header. The database routes work on
 * one JSON document and ask for no session.
 */
#pragma once
// A small in-memory game server on StubServer for the client's tests: e-mail accounts with the
// service's error codes, sessions by bearer token, device tokens, and the JSON tree with no
// access rules. Enough for the game's flows; the real server lives in server/.

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "services/client/AuthError.h"
#include "tests/services/network/StubServer.h"

namespace testing_support {

class StubGameServer {
 public:
  StubGameServer() {
    auto& r = server_.Routes();
    r.Get("/v1/ready", [](const httplib::Request&, httplib::Response& res) { Json(res, 200, {{"status", "Available"}}); });
    Post("/v1/auth/register", [this](const nlohmann::json& in, const httplib::Request&, httplib::Response& res) {
      const std::string email = in.value("email", ""), password = in.value("password", "");
      if (auto code = Check(email, password); code != services::AuthError::None) return AuthFail(res, code);
      // Counts bytes: "12345" is refused, "123456" passes.
      if (password.size() < 6) return AuthFail(res, services::AuthError::WeakPassword);
      if (accounts_.count(email)) return AuthFail(res, services::AuthError::EmailAlreadyInUse);
      // The right side is evaluated before operator[] adds the row, so the first account is
      // "uid1". Device accounts share the count: one made next is "dev2".
      accounts_[email] = {"uid" + std::to_string(accounts_.size() + 1), password, ""};
      StartSession(res, email);
    });
    Post("/v1/auth/signin", [this](const nlohmann::json& in, const httplib::Request&, httplib::Response& res) {
      const std::string email = in.value("email", ""), password = in.value("password", "");
      if (auto code = Check(email, password); code != services::AuthError::None) return AuthFail(res, code);
      auto it = accounts_.find(email);
      if (it == accounts_.end()) return AuthFail(res, services::AuthError::UserNotFound);
      if (it->second.password != password) return AuthFail(res, services::AuthError::WrongPassword);
      StartSession(res, email);
    });
    // Keeps nothing: the token is derived from the install key alone, so the same install gets the
    // same token, and through it the same account, each time.
    Post("/v1/device/token", [this](const nlohmann::json&, const httplib::Request& req, httplib::Response& res) {
      const std::string install = req.get_header_value("X-Install-Key");
      Json(res, 200, {{"identityToken", "device:" + install}, {"displayName", "Device Player"}});
    });
    Post("/v1/auth/credential", [this](const nlohmann::json& in, const httplib::Request&, httplib::Response& res) {
      const std::string token = in.value("identityToken", "");
      if (token.rfind("device:", 0) != 0) return AuthFail(res, services::AuthError::InvalidCredential, 401);
      // The device token itself is the account's key, so a repeated credential finds the existing
      // row and keeps its id and display name. The empty password cannot be used to sign in, as
      // Check refuses empty passwords.
      if (!accounts_.count(token)) accounts_[token] = {"dev" + std::to_string(accounts_.size() + 1), "", "Device Player"};
      StartSession(res, token);
    });
    r.Get("/v1/auth/me", [this](const httplib::Request& req, httplib::Response& res) {
      // This route does not pass through Post, so it locks here. Handlers given to Post must not:
      // the mutex is not recursive and they already run under it.
      std::lock_guard lock(mutex_);
      const std::string* email = SignedIn(req);
      if (!email) return AuthFail(res, services::AuthError::NoSignedInUser, 401);
      Json(res, 200, {{"user", User(*email)}});
    });
    Post("/v1/auth/display-name", [this](const nlohmann::json& in, const httplib::Request& req, httplib::Response& res) {
      const std::string* email = SignedIn(req);
      if (!email) return AuthFail(res, services::AuthError::NoSignedInUser, 401);
      accounts_[*email].displayName = in.value("displayName", "");
      Json(res, 200, nlohmann::json::object());
    });
    Post("/v1/auth/signout", [this](const nlohmann::json&, const httplib::Request& req, httplib::Response& res) {
      // An unknown or absent token erases nothing and still gets 200, so signing out twice
      // succeeds.
      sessions_.erase(Bearer(req));
      Json(res, 200, nlohmann::json::object());
    });
    Post("/v1/db/read", [this](const nlohmann::json& in, const httplib::Request&, httplib::Response& res) {
      const nlohmann::json::json_pointer at = Pointer(in);
      const bool exists = tree_.contains(at);
      // The tree is indexed only when the path exists, because operator[] on a mutable document
      // would create it. A missing path is reported with a null value.
      Json(res, 200, {{"exists", exists}, {"value", exists ? tree_[at] : nlohmann::json()}});
    });
    Post("/v1/db/write", [this](const nlohmann::json& in, const httplib::Request&, httplib::Response& res) {
      Write(Pointer(in), in["value"]);
      Json(res, 200, nlohmann::json::object());
    });
    Post("/v1/db/write-if-absent", [this](const nlohmann::json& in, const httplib::Request&, httplib::Response& res) {
      // Check and write happen under the one lock Post holds, so of two clients racing for a path
      // exactly one gets 200 and the other 409.
      if (tree_.contains(Pointer(in)))
        return Json(res, 409, {{"error", {{"source", "database"}, {"code", 3}, {"message", "already exists"}}}});
      Write(Pointer(in), in["value"]);
      Json(res, 200, nlohmann::json::object());
    });
    // Comes last because the routes have to be in place before the server listens.
    server_.Start();
  }

  StubServer& Server() { return server_; }
  std::string Url() const { return server_.Url(); }
  // The stub serves this same certificate by default. Being self-signed, it is its own authority,
  // so a client given this file can verify the server.
  std::filesystem::path CaFile() const { return TestCertificates::Get().Localhost().cert; }
  // Forgets every session, as after they expire.
  void ExpireSessions() {
    std::lock_guard lock(mutex_);
    // Accounts and tree stay, and the token counter goes on, so an expired token never becomes
    // valid again.
    sessions_.clear();
  }
  // Returns a copy made under the lock, so a test can inspect it while requests go on.
  nlohmann::json Tree() {
    std::lock_guard lock(mutex_);
    return tree_;
  }
  int Requests() const { return requests_.load(); }

 private:
  struct AccountRow {
    std::string userId, password, displayName;
  };
  using Handler = std::function<void(const nlohmann::json&, const httplib::Request&, httplib::Response&)>;

  static void Json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
  }
  static void AuthFail(httplib::Response& res, services::AuthError code, int status = 400) {
    Json(res, status,
         {{"error", {{"source", "auth"}, {"code", static_cast<int>(code)}, {"message", services::AuthErrorText(code)}}}});
  }
  // The first failing check decides: with both fields empty the answer is MissingEmail, and "abc"
  // without a password gives MissingPassword, not InvalidEmail.
  static services::AuthError Check(const std::string& email, const std::string& password) {
    if (email.empty()) return services::AuthError::MissingEmail;
    if (password.empty()) return services::AuthError::MissingPassword;
    if (email.find('@') == std::string::npos) return services::AuthError::InvalidEmail;
    return services::AuthError::None;
  }
  static std::string Bearer(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    // "Bearer token1" gives "token1". Anything else gives an empty string, which matches no
    // session since tokens are never empty.
    return h.rfind("Bearer ", 0) == 0 ? h.substr(7) : std::string();
  }
  static nlohmann::json::json_pointer Pointer(const nlohmann::json& in) {
    std::string p;
    // ["leaderboard", "a", "score"] becomes "/leaderboard/a/score"; an empty list becomes the
    // pointer to the whole tree.
    for (const auto& key : in.at("path")) p += "/" + key.get<std::string>();
    return nlohmann::json::json_pointer(p);
  }

  void Post(const std::string& path, Handler handler) {
    server_.Routes().Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
      ++requests_;
      std::lock_guard lock(mutex_);
      handler(nlohmann::json::parse(req.body), req, res);
    });
  }
  // The result points into sessions_, so use it only under the lock and before that session is
  // erased.
  const std::string* SignedIn(const httplib::Request& req) {
    auto it = sessions_.find(Bearer(req));
    return it == sessions_.end() ? nullptr : &it->second;
  }
  // The account must exist, as operator[] would add a blank row. Device accounts report an empty
  // e-mail instead of their token.
  nlohmann::json User(const std::string& email) {
    const AccountRow& a = accounts_[email];
    return {{"userId", a.userId}, {"email", email.rfind("device:", 0) == 0 ? "" : email}, {"displayName", a.displayName}};
  }
  void StartSession(httplib::Response& res, const std::string& email) {
    const std::string token = "token" + std::to_string(++tokens_);
    sessions_[token] = email;
    Json(res, 200, {{"token", token}, {"user", User(email)}});
  }
  void Write(const nlohmann::json::json_pointer& at, const nlohmann::json& value) {
    if (value.is_null()) {
      // Writing null deletes the key. The parent stays even when emptied, so it still reads as
      // existing.
      if (tree_.contains(at)) tree_[at.parent_pointer()].erase(at.back());
    } else {
      // Missing levels are created on the way: 5 at /leaderboard/a/score in an empty tree gives
      // {"leaderboard":{"a":{"score":5}}}.
      tree_[at] = value;
    }
  }

  StubServer server_;
  std::mutex mutex_;
  std::map<std::string, AccountRow> accounts_;  // by e-mail (or device token)
  std::map<std::string, std::string> sessions_;  // token -> e-mail
  nlohmann::json tree_ = nlohmann::json::object();
  int tokens_ = 0;
  // Atomic because Requests reads it without the mutex.
  std::atomic<int> requests_{0};
};

}  // namespace testing_support
