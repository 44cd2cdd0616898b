// Faults of a hosted setup: two servers on one database racing, one of them killed mid-write,
// the database restarted under load; record writes and score uploads (which commit in batches)
// alike. What a client was told succeeded is always in the database.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "server/db/PgConnection.h"
#include "tests/server/ServerFixture.h"

namespace mvtest {
namespace {

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MV_REQUIRE_POSTGRES();
    ca_ = MakeTestCertificate(tls_.Path());
    cluster_.emplace();
  }

  // A registered account: its token and id.
  std::pair<std::string, std::string> Register(int port, const std::string& email) {
    Client c(port, ca_);
    Reply r = c.Post("auth/register", nlohmann::json{{"email", email}, {"password", "secret1"}}.dump());
    EXPECT_EQ(r.status, 200) << r.raw;
    return {r.body["token"].get<std::string>(), r.body["user"]["userId"].get<std::string>()};
  }

  // Whether users/<id>/<key> holds the value in the database itself.
  bool Stored(server::PgConnection& db, const std::string& id, const std::string& key, int value) {
    server::PgResult r = db.Exec("SELECT int_value FROM tree_leaves WHERE path = $1", {"users/" + id + "/" + key});
    return r.Rows() == 1 && r.Integer(0, 0) == value;
  }

  // Whether leaderboard/<name>/score holds the value in the database itself.
  bool ScoreStored(server::PgConnection& db, const std::string& name, int value) {
    server::PgResult r = db.Exec("SELECT int_value FROM tree_leaves WHERE path = $1", {"leaderboard/" + name + "/score"});
    return r.Rows() == 1 && r.Integer(0, 0) == value;
  }
  // Reserves each name for the account.
  void Reserve(int port, const std::string& token, const std::vector<std::string>& names) {
    Client c(port, ca_);
    for (const auto& n : names)
      ASSERT_EQ(c.Post("db/write", nlohmann::json{{"path", {"usernames", n}}, {"value", ""}}.dump(), {"", token}).status, 200);
  }

  TempDir tls_{"mv-tls"};
  std::filesystem::path ca_;
  std::optional<TestCluster> cluster_;
};

TEST_F(FaultsTest, OfTwoRegistrationsOfOneNameOnTwoServersAtOnceExactlyOneSucceeds) {
  ServerProcess one(MV_SERVER_BINARY, *cluster_, tls_.Path()), two(MV_SERVER_BINARY, *cluster_, tls_.Path());
  for (int round = 0; round < 20; ++round) {
    std::string body = R"({"path":["usernames","racer)" + std::to_string(round) + R"("],"value":""})";
    std::atomic<int> ready{0};
    int statuses[2] = {};
    std::thread racers[2];
    for (int i = 0; i < 2; ++i) {
      racers[i] = std::thread([&, i] {
        Client c(i == 0 ? one.Port() : two.Port(), ca_);
        c.Get("ready");  // connected before the race starts
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        statuses[i] = c.Post("db/write-if-absent", body, {NewInstallKey(), ""}).status;
      });
    }
    for (auto& t : racers) t.join();
    EXPECT_EQ(std::min(statuses[0], statuses[1]), 200) << "round " << round;
    EXPECT_EQ(std::max(statuses[0], statuses[1]), 409) << "round " << round;
  }
}

// Writers alternate between two servers; one is killed with SIGKILL while writes are in flight.
TEST_F(FaultsTest, EveryAcknowledgedWriteSurvivesTheKillOfAServer) {
  auto one = std::make_unique<ServerProcess>(MV_SERVER_BINARY, *cluster_, tls_.Path());
  ServerProcess two(MV_SERVER_BINARY, *cluster_, tls_.Path());
  constexpr int kWriters = 8, kWritesEach = 125;
  std::vector<std::pair<std::string, std::string>> accounts;
  // Odd writes are score uploads, each under a name of its own, so that each can be found; even
  // ones are writes to the account's record.
  auto name = [](int w, int i) { return "w" + std::to_string(w) + "n" + std::to_string(i); };
  for (int w = 0; w < kWriters; ++w) accounts.push_back(Register(two.Port(), "writer" + std::to_string(w) + "@example.org"));
  {
    std::vector<std::thread> reserving;
    for (int w = 0; w < kWriters; ++w)
      reserving.emplace_back([&, w] {
        std::vector<std::string> names;
        for (int i = 1; i < kWritesEach; i += 2) names.push_back(name(w, i));
        Reserve(two.Port(), accounts[w].first, names);
      });
    for (auto& t : reserving) t.join();
  }
  std::atomic<int> done{0}, failed{0};
  std::mutex mutex;
  std::vector<std::pair<int, int>> acknowledged;  // (writer, write)
  int portOne = one->Port(), portTwo = two.Port();
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      Client first(portOne, ca_), second(portTwo, ca_);
      for (int i = 0; i < kWritesEach; ++i) {
        Client& c = i / 2 % 2 == 0 ? first : second;  // each kind of write through both servers
        std::string body = i % 2 ? nlohmann::json{{"path", {"leaderboard", name(w, i), "score"}}, {"value", i}}.dump()
                                 : R"({"path":["users",")" + accounts[w].second + R"(","w)" + std::to_string(i) +
                                       R"("],"value":)" + std::to_string(i) + "}";
        Reply r = c.Post("db/write", body, {"", accounts[w].first});
        if (r.status == 200) {
          std::lock_guard lock(mutex);
          acknowledged.emplace_back(w, i);
        } else {
          // The client carries on through the other server.
          failed.fetch_add(1);
          if (second.Post("db/write", body, {"", accounts[w].first}).status == 200) {
            std::lock_guard lock(mutex);
            acknowledged.emplace_back(w, i);
          }
        }
        done.fetch_add(1);
      }
    });
  }
  while (done.load() < kWriters * kWritesEach / 3) std::this_thread::yield();
  one->Kill();
  for (auto& t : writers) t.join();
  server::PgConnection db(cluster_->Url());
  for (auto [w, i] : acknowledged) {
    bool stored = i % 2 ? ScoreStored(db, name(w, i), i) : Stored(db, accounts[w].second, "w" + std::to_string(i), i);
    EXPECT_TRUE(stored) << w << "/" << i;
  }
  EXPECT_EQ(acknowledged.size(), size_t{kWriters * kWritesEach}) << "every write went through one server or the other";
  EXPECT_GT(failed.load(), 0) << "the kill came while writes were in flight";
}

TEST_F(FaultsTest, ServersReconnectAfterTheDatabaseRestartsAndLoseNothingAcknowledged) {
  ServerProcess one(MV_SERVER_BINARY, *cluster_, tls_.Path());
  auto [token, id] = Register(one.Port(), "restart@example.org");
  std::atomic<bool> stop{false};
  std::atomic<int> next{0}, unavailable{0};
  std::mutex mutex;
  std::vector<int> acknowledged;
  std::vector<std::thread> writers;
  // Beside the record writes, a player uploads scores, each under a name of its own, and fetches
  // the leaderboard.
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) names.push_back("r" + std::to_string(i));
  Reserve(one.Port(), token, names);
  std::vector<int> scores;
  writers.emplace_back([&] {
    Client c(one.Port(), ca_);
    for (int i = 0; i < 400 && !stop.load(); ++i) {
      Reply r = c.Post("db/write", nlohmann::json{{"path", {"leaderboard", names[i], "score"}}, {"value", i}}.dump(),
                       {"", token});
      Reply board = c.Post("db/read", R"({"path":["leaderboard"]})", {"", token});
      std::lock_guard lock(mutex);
      for (const Reply* answer : {&r, &board}) {
        if (answer->status == 200) continue;
        EXPECT_EQ(answer->status, 503) << answer->raw;
        EXPECT_EQ(answer->body["error"]["source"], "database") << answer->raw;
        EXPECT_EQ(answer->body["error"]["code"], 1) << answer->raw;
        unavailable.fetch_add(1);
      }
      if (r.status == 200) scores.push_back(i);
    }
  });
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&] {
      Client c(one.Port(), ca_);
      while (!stop.load()) {
        int i = next.fetch_add(1);
        Reply r = c.Post("db/write", R"({"path":["users",")" + id + R"(","r)" + std::to_string(i) + R"("],"value":)" +
                                         std::to_string(i) + "}",
                         {"", token});
        std::lock_guard lock(mutex);
        if (r.status == 200) {
          acknowledged.push_back(i);
        } else {
          // Meanwhile a write fails as the database client's failure says, and nothing else.
          EXPECT_EQ(r.status, 503) << r.raw;
          EXPECT_EQ(r.body["error"]["source"], "database") << r.raw;
          EXPECT_EQ(r.body["error"]["code"], 1) << r.raw;
          unavailable.fetch_add(1);
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  cluster_->Cluster().Stop("fast");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  cluster_->Cluster().Start();
  size_t before = 0;
  {
    std::lock_guard lock(mutex);
    before = acknowledged.size();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  stop = true;
  for (auto& t : writers) t.join();
  EXPECT_GT(unavailable.load(), 0) << "writes were made while the database was down";
  EXPECT_GT(acknowledged.size(), before) << "writes succeed again once the database is back";
  server::PgConnection db(cluster_->Url());
  for (int i : acknowledged) EXPECT_TRUE(Stored(db, id, "r" + std::to_string(i), i)) << i;
  EXPECT_FALSE(scores.empty());
  for (int i : scores) EXPECT_TRUE(ScoreStored(db, names[i], i)) << names[i];
  Client c(one.Port(), ca_);
  EXPECT_EQ(c.Get("ready").status, 200);
}

}  // namespace
}  // namespace mvtest
