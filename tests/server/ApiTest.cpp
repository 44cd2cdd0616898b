// The API against a real server and database: the account endpoints' errors and the access
// rules, as the clients of several computers meet them.

#include <gtest/gtest.h>

#include "server/db/PgConnection.h"
#include "tests/server/ServerFixture.h"

namespace mvtest {
namespace {

// The tests share one server and one database, started once for the suite, so whatever a test
// writes stays for the ones after it. Each test therefore registers addresses that no other test
// uses.
class ApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without the database binaries nothing is started and the pointers stay null, which the
    // deletes in TearDownTestSuite accept.
    if (!server::LocalCluster::BinariesPresent()) return;
    tls_ = new TempDir("mv-tls");
    ca_ = MakeTestCertificate(tls_->Path());
    cluster_ = new TestCluster();
    server_ = new ServerProcess(MV_SERVER_BINARY, *cluster_, tls_->Path());
  }
  static void TearDownTestSuite() {
    // Goes in the reverse order of creation: the server process uses the cluster and the
    // certificate directory, so it must end before they do.
    delete server_;
    delete cluster_;
    delete tls_;
  }
  void SetUp() override { MV_REQUIRE_POSTGRES(); }

  Client NewClient() { return Client(server_->Port(), ca_); }
  // Registers and returns the session token and account id.
  std::pair<std::string, std::string> Register(Client& c, const std::string& email, const std::string& key = {}) {
    // The headers are the install key first and the session token second; a new account has no
    // token yet. If registration fails, the status check reports the reply before reading the
    // missing token throws.
    Reply r = c.Post("auth/register", nlohmann::json{{"email", email}, {"password", "secret1"}}.dump(), {key, ""});
    EXPECT_EQ(r.status, 200) << r.raw;
    return {r.body["token"].get<std::string>(), r.body["user"]["userId"].get<std::string>()};
  }

  static TempDir* tls_;
  static std::filesystem::path ca_;
  static TestCluster* cluster_;
  static ServerProcess* server_;
};

TempDir* ApiTest::tls_ = nullptr;
std::filesystem::path ApiTest::ca_;
TestCluster* ApiTest::cluster_ = nullptr;
ServerProcess* ApiTest::server_ = nullptr;

TEST_F(ApiTest, AccountRequestsFailWithTheServiceCodes) {
  Client c = NewClient();
  Register(c, "taken@example.org");
  struct Case {
    const char* endpoint;
    const char* email;
    const char* password;
    int status, code;
  } cases[] = {
      {"auth/register", "", "secret1", 400, 37},
      {"auth/register", "new@example.org", "", 400, 38},
      {"auth/register", "not-an-address", "secret1", 400, 11},
      {"auth/register", "new@example.org", "short", 400, 23},
      {"auth/register", "TAKEN@example.org", "secret1", 409, 8},
      {"auth/signin", "taken@example.org", "wrong-one", 401, 12},
      {"auth/signin", "nobody@example.org", "secret1", 401, 14},
      {"auth/signin", "", "", 400, 37},
  };
  for (const auto& k : cases) {
    Reply r = c.Post(k.endpoint, nlohmann::json{{"email", k.email}, {"password", k.password}}.dump());
    EXPECT_EQ(r.status, k.status) << k.endpoint << " " << k.email << ": " << r.raw;
    EXPECT_EQ(r.body["error"]["source"], "auth") << r.raw;
    EXPECT_EQ(r.body["error"]["code"], k.code) << k.endpoint << " " << k.email;
  }
}

TEST_F(ApiTest, ASignInMadeOnOneComputerWorksOnAnotherAndEndsAtSignOut) {
  Client first = NewClient(), second = NewClient();
  // The first computer's token is kept to the end, to show that signing out elsewhere leaves it
  // valid.
  auto [registered, id] = Register(first, "roam@example.org");
  Reply named = first.Post("auth/display-name", R"({"displayName":"Roamer"})", {"", registered});
  EXPECT_EQ(named.status, 200) << named.raw;
  // The address is spelled with other capitals than at registration and still finds the account;
  // auth/me below gives back the registered spelling.
  Reply signedIn = second.Post("auth/signin", R"({"email":"Roam@Example.org","password":"secret1"})");
  ASSERT_EQ(signedIn.status, 200) << signedIn.raw;
  EXPECT_EQ(signedIn.body["user"]["userId"], id);
  EXPECT_EQ(signedIn.body["user"]["displayName"], "Roamer");
  std::string token = signedIn.body["token"];
  EXPECT_EQ(second.Get("auth/me", {"", token}).body["user"]["email"], "roam@example.org");
  EXPECT_EQ(second.Post("auth/signout", "{}", {"", token}).status, 200);
  // The same token that worked two requests earlier is now refused, so sign-out ends the session
  // on the server and not just in the client.
  Reply after = second.Get("auth/me", {"", token});
  EXPECT_EQ(after.status, 401);
  EXPECT_EQ(after.body["error"]["code"], 3);
  EXPECT_EQ(first.Get("auth/me", {"", registered}).status, 200) << "the other computer's session goes on";
}

TEST_F(ApiTest, PasswordsAreStoredOnlyAsArgon2idHashes) {
  Client c = NewClient();
  Register(c, "hashed@example.org");
  server::PgConnection db(cluster_->Url());
  // Reads the row straight from the database, past the API, to see what is really stored.
  server::PgResult r = db.Exec("SELECT password_hash FROM accounts WHERE email_key = $1", {"hashed@example.org"});
  // Stops the test here if the account is missing, since the next lines read row 0.
  ASSERT_EQ(r.Rows(), 1);
  EXPECT_TRUE(r.Text(0, 0).starts_with("$argon2id$"));
  EXPECT_EQ(r.Text(0, 0).find("secret1"), std::string_view::npos);
}

TEST_F(ApiTest, TheDeviceAccountIsTiedToItsInstallation) {
  Client c = NewClient();
  std::string key = NewInstallKey();
  // Signing in takes two steps: the install key is exchanged for an identity token, and that token
  // for an account. The first use of a key creates or finds its account, so comparing the returned
  // ids shows whether two sign-ins met the same one.
  auto SignIn = [&](const std::string& installKey) {
    Reply device = c.Post("device/token", "{}", {installKey, ""});
    EXPECT_EQ(device.status, 200) << device.raw;
    Reply r = c.Post("auth/credential", nlohmann::json{{"identityToken", device.body["identityToken"]}}.dump());
    EXPECT_EQ(r.status, 200) << r.raw;
    return r.body["user"]["userId"].get<std::string>();
  };
  std::string id = SignIn(key);
  EXPECT_EQ(SignIn(key), id);
  EXPECT_NE(SignIn(NewInstallKey()), id);
  // A token that device/token did not issue gets 401 with code 2 and no account.
  Reply forged = c.Post("auth/credential", R"({"identityToken":"v1.eyJzdWIiOiJ4In0.AAAA"})");
  EXPECT_EQ(forged.status, 401);
  EXPECT_EQ(forged.body["error"]["code"], 2);
  EXPECT_EQ(c.Post("device/token", "{}").status, 400) << "no install key";
}

// Two computers (installs A and B); the player of A registers "alice", the player of B holds
// the guest name "bob". Each row runs after the rows above it.
TEST_F(ApiTest, TheAccessRulesKeepEachPlayersEntriesTheirOwn) {
  Client c = NewClient();
  const std::string a = NewInstallKey(), b = NewInstallKey();
  // The name is reserved by install A before any account exists, so at first it is held by the
  // install alone.
  ASSERT_EQ(c.Post("db/write-if-absent", R"({"path":["usernames","alice"],"value":""})", {a, ""}).status, 200);
  auto [x, xId] = Register(c, "alice@example.org", a);
  auto [y, yId] = Register(c, "other@example.org", b);
  // No token is sent, so "bob" belongs to install B as a guest, although an account was just
  // registered from B.
  ASSERT_EQ(c.Post("db/write", R"({"path":["usernames","bob"],"value":""})", {b, ""}).status, 200);
  // Who is asking is a pair of install and account, and the rows vary them separately. aliceOnB
  // has alice's token but the wrong install for her name, so it shows what the account alone
  // allows.
  const Headers anyone, onA{a, ""}, onB{b, ""}, aliceOnA{a, x}, aliceOnB{b, x}, otherOnB{b, y};
  // Builds the body up to the account id and its closing quote; the caller supplies the rest of
  // the path, the value and the closing brackets. With ,"saved"],"value":3} as the rest, the path
  // becomes users, id, saved.
  auto users = [](const std::string& id, const std::string& rest) {
    return R"({"path":["users",")" + id + "\"" + rest;
  };
  // The order of the rows matters. Alice's account must claim the name before it can set the score
  // from install B, where the same write without her token gets 403. The score goes from 10 to 20,
  // and the refused attempts to write 99 come after that.
  struct Case {
    const char* what;
    const char* endpoint;
    Headers who;
    std::string body;
    int status, code;  // code 0: a success
  } cases[] = {
      {"anyone reads a name", "db/read", anyone, R"({"path":["usernames","alice"]})", 200, 0},
      {"nobody lists the names", "db/read", onA, R"({"path":["usernames"]})", 403, 4},
      {"anyone reads the leaderboard", "db/read", anyone, R"({"path":["leaderboard"]})", 200, 0},
      {"nobody reads all accounts' records", "db/read", aliceOnA, R"({"path":["users"]})", 403, 4},
      {"the root is no path", "db/read", anyone, R"({"path":[]})", 400, 400},
      {"the holder reserves again", "db/write", onA, R"({"path":["usernames","alice"],"value":""})", 200, 0},
      {"another cannot take a held name", "db/write", onB, R"({"path":["usernames","alice"],"value":""})", 403, 4},
      {"nor reserve it", "db/write-if-absent", onB, R"({"path":["usernames","alice"],"value":""})", 409, 3},
      {"nor free it", "db/write", onB, R"({"path":["usernames","alice"],"value":null})", 403, 4},
      {"a name holds only the marker", "db/write", onA, R"({"path":["usernames","alice"],"value":"x"})", 403, 4},
      {"an anonymous guest holds nothing", "db/write", anyone, R"({"path":["usernames","carol"],"value":""})", 403, 4},
      {"the account takes its name", "db/write", aliceOnA, users(xId, R"(,"username"],"value":"alice"})"), 200, 0},
      {"the guest's score under its name", "db/write", onA, R"({"path":["leaderboard","alice","score"],"value":10})", 200, 0},
      {"the account's score from the other computer", "db/write", aliceOnB, R"({"path":["leaderboard","alice","score"],"value":20})", 200, 0},
      {"no score under another's name", "db/write", onB, R"({"path":["leaderboard","alice","score"],"value":99})", 403, 4},
      {"nor by another account", "db/write", otherOnB, R"({"path":["leaderboard","alice","score"],"value":99})", 403, 4},
      {"nor anonymously", "db/write", anyone, R"({"path":["leaderboard","alice","score"],"value":99})", 403, 4},
      {"the shared entry takes anyone's", "db/write", anyone, R"({"path":["leaderboard","Player","score"],"value":5})", 200, 0},
      {"a score is a number", "db/write", onA, R"({"path":["leaderboard","alice","score"],"value":"20"})", 403, 4},
      {"an account cannot take another's name", "db/write", otherOnB, users(yId, R"(,"username"],"value":"alice"})"), 403, 4},
      {"an account keeps its own record", "db/write", otherOnB, users(yId, R"(,"saved"],"value":3})"), 200, 0},
      {"and reads it", "db/read", otherOnB, users(yId, R"(]})"), 200, 0},
      {"but not another's", "db/read", otherOnB, users(xId, R"(]})"), 403, 4},
      {"nor writes it", "db/write", otherOnB, users(xId, R"(,"saved"],"value":3})"), 403, 4},
      {"nothing outside the three nodes", "db/write", aliceOnA, R"({"path":["other","x"],"value":1})", 403, 4},
      {"a refused key", "db/write", onA, R"({"path":["leaderboard","a.b","score"],"value":1})", 400, 2},
      {"the holder frees its name", "db/write", onB, R"({"path":["usernames","bob"],"value":null})", 200, 0},
  };
  for (const auto& k : cases) {
    Reply r = c.Post(k.endpoint, k.body, k.who);
    EXPECT_EQ(r.status, k.status) << k.what << ": " << r.raw;
    // Successful replies are checked by status alone, as code 0 marks a row without an error to
    // compare.
    if (k.code != 0) {
      EXPECT_EQ(r.body["error"]["code"], k.code) << k.what;
    }
  }
  // The writer sees its own upload at once (others within the shared snapshot's age).
  Reply board = c.Post("db/read", R"({"path":["leaderboard"]})", aliceOnB);
  // Still 20, so none of the refused 99s got through.
  EXPECT_EQ(board.body["value"]["alice"]["score"], 20);
  EXPECT_EQ(board.body["value"]["Player"]["score"], 5);
  Reply own = c.Post("db/read", users(xId, R"(,"username"]})"), aliceOnB);
  EXPECT_EQ(own.body["value"], "alice");
  // The last row freed the name, and its absence is reported as exists being false.
  EXPECT_FALSE(c.Post("db/read", R"({"path":["usernames","bob"]})").body["exists"].get<bool>());
}

// Values form a tree below the account's record, and a node is either a value or a parent. The
// steps build on each other: a is an object, then a number, then an object again, and finally
// gone.
TEST_F(ApiTest, AWriteReplacesTheNodeAndWhatIsBelowIt) {
  Client c = NewClient();
  auto [token, id] = Register(c, "tree@example.org");
  Headers me{"", token};
  auto path = [&id](const std::string& rest) { return R"({"path":["users",")" + id + "\"" + rest; };
  ASSERT_EQ(c.Post("db/write", path(R"(,"a","b"],"value":1})"), me).status, 200);
  ASSERT_EQ(c.Post("db/write", path(R"(,"a","c"],"value":"two"})"), me).status, 200);
  // Two separate writes to a/b and a/c read back as one object, so a parent is assembled from what
  // lies below it.
  EXPECT_EQ(c.Post("db/read", path(R"(,"a"]})"), me).body["value"], (nlohmann::json{{"b", 1}, {"c", "two"}}));
  ASSERT_EQ(c.Post("db/write", path(R"(,"a"],"value":3})"), me).status, 200);
  // The number 3 has replaced both b and c. Comparing the whole record also shows that nothing
  // else was left in it.
  EXPECT_EQ(c.Post("db/read", path(R"(]})"), me).body["value"], (nlohmann::json{{"a", 3}}));
  ASSERT_EQ(c.Post("db/write", path(R"(,"a","d"],"value":4})"), me).status, 200);
  // Writing below a value works in the other direction: the 3 held by a disappears once a/d
  // exists.
  EXPECT_EQ(c.Post("db/read", path(R"(,"a"]})"), me).body["value"], (nlohmann::json{{"d", 4}}));
  // Here a has no value of its own, only the child d, and that is enough for it to count as
  // present.
  EXPECT_EQ(c.Post("db/write-if-absent", path(R"(,"a"],"value":5})"), me).status, 409);
  // Writing null deletes the node together with its children.
  ASSERT_EQ(c.Post("db/write", path(R"(,"a"],"value":null})"), me).status, 200);
  Reply gone = c.Post("db/read", path(R"(,"a"]})"), me);
  EXPECT_FALSE(gone.body["exists"].get<bool>());
  EXPECT_TRUE(gone.body["value"].is_null());
}

}  // namespace
}  // namespace mvtest
