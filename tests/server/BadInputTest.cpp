// Malformed requests of every kind, many at once, with slow clients holding connections: each
// gets a clear error, other clients are served meanwhile, nothing is written. And the sign-in
// attempts an address or an account may make.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "server/db/PgConnection.h"
#include "tests/server/ServerFixture.h"

namespace mvtest {
namespace {

// Builds the request as raw text, so that bodies can hold bytes and JSON that a client library
// would not produce. Each line in headers must bring its own line ending, and the length is that
// of the body in bytes.
std::string Http(const std::string& method, const std::string& target, const std::string& body,
                 const std::string& headers = "") {
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n" +
         headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Key(const std::string& key) { return "X-Install-Key: " + key + "\r\n"; }

// Two thousand requests, none of which may be carried out.
std::vector<std::string> MalformedRequests() {
  // One key serves most of the requests, so that they are refused for their content and not for
  // lack of an install key.
  const std::string installKey = NewInstallKey();
  const std::vector<std::string> endpoints = {"/v1/db/read", "/v1/db/write", "/v1/db/write-if-absent", "/v1/auth/signin",
                                              "/v1/auth/register", "/v1/auth/credential", "/v1/auth/display-name"};
  // Some of these do not parse at all; others, such as "text", [1,2] and the nested brackets, are
  // valid JSON but no object. The NUL is built by length because a plain literal would end at it
  // and give an empty string.
  const std::vector<std::string> badJson = {"", "{", "[", "nul", "{\"path\":", "{\"path\":[\"a\"],}", "}{", "\"text\"",
                                            "[1,2]", "{\"a\":1}{", "{'path':['a']}", std::string(1, '\0'),
                                            std::string(20, '[') + std::string(20, ']')};
  // These parse, but a field has the wrong type, is missing or is out of range: 2147483648 and
  // -2147483649 lie just outside a 32-bit integer.
  const std::vector<std::string> wrongTypes = {
      R"({"path":"leaderboard"})", R"({"path":[1]})", R"({"path":[]})", R"({"path":[null]})", R"({"path":[["a"]]})",
      R"({"path":["leaderboard","x","score"],"value":1.5})", R"({"path":["leaderboard","x","score"],"value":true})",
      R"({"path":["leaderboard","x","score"],"value":{"a":1}})", R"({"path":["leaderboard","x","score"],"value":[1]})",
      R"({"path":["leaderboard","x","score"],"value":2147483648})", R"({"path":["leaderboard","x","score"],"value":-2147483649})",
      R"({"path":["leaderboard","x","score"]})", R"({"email":1,"password":"secret1"})", R"({"email":"a@b.cd","password":null})",
      R"({"email":["a@b.cd"],"password":"x"})", R"({"identityToken":5})", R"({"displayName":false})"};
  // The entries with a double backslash reach the server as JSON escapes, so the forbidden
  // character only appears once the body is parsed.
  const std::vector<std::string> forbidden = {"/", ".", "#", "$", "[", "]", "\\u0001", "\\u007f", "\\u0085", "\\n"};
  const std::vector<std::string> sql = {"' OR '1'='1", "'; DROP TABLE tree_leaves; --", "\\\"); DELETE FROM accounts; --",
                                        "$1 || $2", "' UNION SELECT password_hash FROM accounts --", "%s%s%n"};
  const std::vector<std::string> badUtf8 = {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf8\x88\x80\x80\x80"};

  std::vector<std::string> out;
  for (const auto& e : endpoints)
    for (const auto& j : badJson) out.push_back(Http("POST", e, j, Key(installKey)));
  for (const auto& e : endpoints)
    for (const auto& j : wrongTypes) {
      // A read needs only the path, so a body that is wrong just in its value would succeed there
      // and must be left out. That drops 7 of the 17 bodies for db/read.
      bool fineForARead = j.find("\"value\"") != std::string::npos || j == R"({"path":["leaderboard","x","score"]})";
      if (e != "/v1/db/read" || !fineForARead) out.push_back(Http("POST", e, j, Key(installKey)));
    }
  for (const auto& c : forbidden)
    for (const auto& shape : {R"({"path":["usernames","a%b"],"value":""})", R"({"path":["leaderboard","%","score"],"value":1})",
                              R"({"path":["%x"]})", R"({"path":["leaderboard","x","score%"],"value":1})"})
      for (const auto& e : {"/v1/db/read", "/v1/db/write", "/v1/db/write-if-absent"}) {
        std::string body = shape;
        // Each shape has a single % as the place for the character: with "/" the name a%b becomes
        // a/b.
        body.replace(body.find('%'), 1, c);
        out.push_back(Http("POST", e, body, Key(installKey)));
      }
  for (const auto& s : sql) {
    // Quoted and escaped as JSON, so the body parses and the text arrives intact at the code that
    // handles the field.
    std::string q = nlohmann::json(s).dump();
    out.push_back(Http("POST", "/v1/auth/signin", R"({"email":)" + q + R"(,"password":"secret1"})"));
    // This address is registered by the test beforehand, so the text in the password is tried on
    // an account that exists.
    out.push_back(Http("POST", "/v1/auth/signin", R"({"email":"sql@example.org","password":)" + q + "}"));
    out.push_back(Http("POST", "/v1/auth/register", R"({"email":)" + q + R"(,"password":"secret1"})"));
    out.push_back(Http("POST", "/v1/auth/credential", R"({"identityToken":)" + q + "}"));
    out.push_back(Http("POST", "/v1/auth/display-name", R"({"displayName":)" + q + "}", "Authorization: Bearer x\r\n"));
    out.push_back(Http("POST", "/v1/db/write", R"({"path":["users",)" + q + R"(],"value":)" + q + "}", Key(installKey)));
    out.push_back(Http("POST", "/v1/db/write", R"({"path":["leaderboard",)" + q + R"(,"score"],"value":1})", Key(installKey)));
    out.push_back(Http("POST", "/v1/db/write", R"({"path":["usernames",)" + q + R"(],"value":)" + q + "}", Key(installKey)));
    out.push_back(Http("POST", "/v1/db/read", R"({"path":["users",)" + q + "]}", Key(installKey)));
    out.push_back(Http("POST", "/v1/device/token", "{}", Key(s)));
    out.push_back(Http("GET", "/v1/auth/me", "", "Authorization: Bearer " + s + "\r\n"));
  }
  // The bytes are pasted in directly, because dumping them through the JSON library would throw on
  // invalid UTF-8.
  for (const auto& u : badUtf8) {
    out.push_back(Http("POST", "/v1/db/read", R"({"path":["usernames","a)" + u + R"("]})"));
    out.push_back(Http("POST", "/v1/db/write", R"({"path":["leaderboard","x)" + u + R"(","score"],"value":1})", Key(installKey)));
    out.push_back(Http("POST", "/v1/auth/signin", R"({"email":"a)" + u + R"(@b.cd","password":"secret1"})"));
    out.push_back(Http("POST", "/v1/auth/register", R"({"email":"u@b.cd","password":"secret)" + u + R"("})"));
  }
  // From here on come single cases: oversized bodies and headers, broken request lines and
  // lengths, wrong methods and targets, and unusable credentials.
  out.push_back(Http("POST", "/v1/db/read", R"({"path":[")" + std::string(100000, 'a') + R"("]})"));
  out.push_back(Http("POST", "/v1/db/write", std::string(70000, ' ') + "{}"));
  out.push_back(Http("POST", "/v1/db/read", "{}", "X-Padding: " + std::string(20000, 'x') + "\r\n"));
  // This and the next three are written by hand, since Http would give them a correct request line
  // and length.
  out.push_back("GARBAGE\r\n\r\n");
  out.push_back("POST /v1/db/read HTTP/9.9\r\nContent-Length: 2\r\n\r\n{}");
  out.push_back("POST /v1/db/read HTTP/1.1\r\nContent-Length: -5\r\n\r\n");
  out.push_back("POST /v1/db/read HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\n");
  out.push_back(Http("GET", "/v1/db/read", ""));
  out.push_back(Http("POST", "/v1/nowhere", "{}"));
  out.push_back(Http("POST", "/elsewhere", "{}"));
  out.push_back(Http("POST", "/v1/db/write", R"({"path":["users","x","y"],"value":1})", "Authorization: Basic abc\r\n"));
  out.push_back(Http("POST", "/v1/db/write", R"({"path":["leaderboard","x","score"],"value":1})", Key("ABC")));
  // Variations of the above up to two thousand: the same shapes with other keys and texts.
  for (size_t i = 0; out.size() < 2000; ++i) {
    std::string n = std::to_string(i);
    // The lists above give 421 requests, so this adds 1579. Not all of these are badly formed:
    // some are good requests that the rules refuse, such as a score under a name the fresh install
    // does not hold (0) or another record read without an account (1). The others have a dot in a
    // key (2), an integer for a name (3) or a space in an address (4).
    switch (i % 5) {
      case 0: out.push_back(Http("POST", "/v1/db/write", R"({"path":["leaderboard","p)" + n + R"(","score"],"value":)" + n + "}", Key(NewInstallKey()))); break;
      case 1: out.push_back(Http("POST", "/v1/db/read", R"({"path":["users","u)" + n + R"("]})")); break;
      case 2: out.push_back(Http("POST", "/v1/db/write-if-absent", R"({"path":["x)" + n + R"(.y"],"value":1})")); break;
      case 3: out.push_back(Http("POST", "/v1/db/write", R"({"path":["usernames","n)" + n + R"("],"value":)" + n + "}", Key(installKey))); break;
      case 4: out.push_back(Http("POST", "/v1/auth/register", R"({"email":"bad )" + n + R"(@x.io","password":"secret1"})")); break;
    }
  }
  return out;
}

// Each test gets a cluster of its own, because one compares row counts and the other counts
// sign-in attempts, and leftovers would disturb both.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MV_REQUIRE_POSTGRES();
    ca_ = MakeTestCertificate(tls_.Path());
    cluster_.emplace();
  }

  // The text is appended after FROM as it stands, so a caller can add a condition, as the check on
  // pg_tables does.
  int Count(server::PgConnection& db, const char* table) {
    return static_cast<int>(db.Exec(std::string("SELECT count(*) FROM ") + table).Integer(0, 0));
  }

  TempDir tls_{"mv-tls"};
  std::filesystem::path ca_;
  // Optional so that the cluster starts in SetUp, after the check for the database, and not with
  // the fixture.
  std::optional<TestCluster> cluster_;
};

TEST_F(BadInputTest, TwoThousandMalformedRequestsEachGetAClearErrorAndChangeNothing) {
  ServerProcess server(MV_SERVER_BINARY, *cluster_, tls_.Path());
  server::PgConnection db(cluster_->Url());
  Client setup(server.Port(), ca_);
  ASSERT_EQ(setup.Post("auth/register", R"({"email":"sql@example.org","password":"secret1"})").status, 200);
  // Counted after the setup account is registered, so that its rows belong to the starting state.
  const int leaves = Count(db, "tree_leaves"), accounts = Count(db, "accounts"), sessions = Count(db, "sessions");

  // Slow clients: connections that send half a request and then nothing.
  boost::asio::io_context io;
  boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
  std::vector<std::unique_ptr<boost::asio::ssl::stream<boost::asio::ip::tcp::socket>>> slow;
  for (int i = 0; i < 50; ++i) {
    auto s = std::make_unique<boost::asio::ssl::stream<boost::asio::ip::tcp::socket>>(io, tls);
    s->next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.Port())});
    s->handshake(boost::asio::ssl::stream_base::client);
    // Announces 100 bytes and sends one, which leaves the server waiting for the rest while the
    // connection stays open in slow.
    boost::asio::write(*s, boost::asio::buffer(std::string("POST /v1/db/read HTTP/1.1\r\nContent-Length: 100\r\n\r\n{")));
    slow.push_back(std::move(s));
  }

  std::vector<std::string> requests = MalformedRequests();
  ASSERT_EQ(requests.size(), 2000u);
  // The four senders draw their indexes from this counter, so each request is sent once. A sender
  // stops when it draws an index past the end.
  std::atomic<size_t> next{0};
  std::atomic<bool> barrageDone{false};
  // One list per sender, so they need no lock; they are read only after the joins.
  std::vector<std::string> failures[4];
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    // The sender's number is captured by value because the loop changes t while the threads run.
    senders.emplace_back([&, t] {
      Client c(server.Port(), ca_);
      for (size_t i = next.fetch_add(1); i < requests.size(); i = next.fetch_add(1)) {
        Reply r = c.Raw(requests[i]);
        // A clear error has a 4xx status and a JSON body with a message that is not empty. A 5xx
        // counts as a failure, even though the request was bad.
        bool clear = r.status >= 400 && r.status < 500 && r.body.is_object() && r.body.contains("error") &&
                     r.body["error"]["message"].is_string() && !r.body["error"]["message"].get<std::string>().empty();
        // Cut to 200 characters, as one of the requests has a path of 100000.
        if (!clear)
          failures[t].push_back(requests[i].substr(0, 200) + " -> " + std::to_string(r.status) + " " + r.raw);
      }
    });
  }
  // Meanwhile another player is served as usual.
  std::chrono::milliseconds slowest{0};
  std::thread player([&] {
    Client c(server.Port(), ca_);
    // Keeps reading the leaderboard for as long as the senders work and remembers the slowest
    // reply.
    while (!barrageDone.load()) {
      auto start = std::chrono::steady_clock::now();
      Reply r = c.Post("db/read", R"({"path":["leaderboard"]})");
      EXPECT_EQ(r.status, 200) << r.raw;
      slowest = std::max(slowest, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
    }
  });
  // The senders must be joined before the flag is set, and the flag set before the player is
  // joined, or the player's loop would not end.
  for (auto& s : senders) s.join();
  barrageDone = true;
  player.join();
  // Shows at most five failures per sender, so a general breakdown gives 20 messages and not 2000.
  for (const auto& f : failures)
    for (size_t i = 0; i < std::min<size_t>(f.size(), 5); ++i) ADD_FAILURE() << "no clear error: " << f[i];
  EXPECT_LT(slowest.count(), 1000) << "a good request waited behind the bad ones";
  EXPECT_EQ(Count(db, "tree_leaves"), leaves);
  EXPECT_EQ(Count(db, "accounts"), accounts);
  EXPECT_EQ(Count(db, "sessions"), sessions);
  // Asks the catalogue whether the table named in the DROP TABLE text is still there.
  EXPECT_EQ(Count(db, "pg_tables WHERE tablename = 'tree_leaves'"), 1);

  // The slow clients are let go once their time is up.
  char byte = 0;
  boost::system::error_code ec;
  slow.front()->next_layer().non_blocking(false);
  // Blocks until the server sends a byte or ends the connection. The error code makes the end of
  // the connection a result to check instead of an exception.
  boost::asio::read(*slow.front(), boost::asio::buffer(&byte, 1), ec);
  EXPECT_TRUE(ec) << "the server closes a connection that stalls";
}

TEST_F(BadInputTest, SignInAttemptsAreLimitedPerAddressAndPerAccountAcrossServers) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the servers read it.
  std::ofstream(tls_.Path() / "limits.json")
      << R"({"signInAttemptsPerAddress": 8, "signInAttemptsPerAccount": 3, "signInWindowSeconds": 600})";
  std::vector<std::string> config = {"--config", (tls_.Path() / "limits.json").string()};
  // Two servers on one cluster: the requests alternate between them, so the limits hold only if
  // both count the attempts together.
  ServerProcess one(MV_SERVER_BINARY, *cluster_, tls_.Path(), config), two(MV_SERVER_BINARY, *cluster_, tls_.Path(), config);
  Client a(one.Port(), ca_), b(two.Port(), ca_);
  auto SignIn = [](Client& c, const std::string& email, const std::string& password) {
    return c.Post("auth/signin", nlohmann::json{{"email", email}, {"password", password}}.dump());
  };
  // The numbers at the line ends count the attempts. Registering and signing in correctly count as
  // well as the wrong password, which uses up the account's three.
  ASSERT_EQ(a.Post("auth/register", R"({"email":"limited@example.org","password":"secret1"})").status, 200);  // 1
  EXPECT_EQ(SignIn(b, "limited@example.org", "wrong-one").status, 401);                                     // 2
  EXPECT_EQ(SignIn(a, "limited@example.org", "secret1").status, 200);                                       // 3
  // The password is right and the address differs only in a capital, yet it is refused as the
  // account's fourth attempt.
  Reply limited = SignIn(b, "Limited@example.org", "secret1");
  EXPECT_EQ(limited.status, 429) << "a fourth attempt on the account, on the other server";
  EXPECT_EQ(limited.body["error"]["source"], "auth");
  EXPECT_EQ(limited.body["error"]["code"], 13);
  // Attempts five to eight from the address. Each uses a different unknown account, so the limit
  // of three per account is not reached and the answer is still 401.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SignIn(i % 2 ? a : b, "other" + std::to_string(i) + "@example.org", "secret1").status, 401);
  // This account has no earlier attempts, so only the address limit of 8 can refuse it. The
  // refused fourth attempt counted too; without it this would be the eighth and get 401.
  EXPECT_EQ(SignIn(a, "fresh@example.org", "secret1").status, 429) << "the ninth attempt from the address";
}

}  // namespace
}  // namespace mvtest
