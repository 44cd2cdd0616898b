// Score uploads and leaderboard fetches on two servers of one database: uploads committed
// together still answer each as its own, and the shared leaderboard answer is the database's,
// with the requester's own upload in it at once.

#include <gtest/gtest.h>
#include <zlib.h>

#include <barrier>
#include <thread>

#include "server/api/JsonBody.h"
#include "server/db/PgConnection.h"
#include "server/store/TreeStore.h"
#include "tests/server/ServerFixture.h"

namespace mvtest {
namespace {

// Inflates piece by piece until zlib returns something other than Z_OK. Only Z_STREAM_END passes,
// so input cut short fails the test: once it is used up, inflate can make no progress and returns
// an error code, which also ends the loop.
std::string Gunzip(const std::string& data) {
  z_stream z{};
  // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer, so a bare
  // zlib stream would be refused.
  EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
  std::string out;
  char chunk[16384];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    // avail_out is what the call left unused, so only the bytes it produced are appended.
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  EXPECT_EQ(result, Z_STREAM_END);
  return out;
}

// Built through the JSON library so that a name holding a quote, such as q"uote below, is escaped.
std::string Score(const std::string& name, int value) {
  return nlohmann::json{{"path", {"leaderboard", name, "score"}}, {"value", value}}.dump();
}

class LeaderboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp, which leaves the pointers null; gtest then doesn't run the test
    // body.
    MV_REQUIRE_POSTGRES();
    ca_ = MakeTestCertificate(tls_.Path());
    cluster_ = std::make_unique<TestCluster>();
    one_ = std::make_unique<ServerProcess>(MV_SERVER_BINARY, *cluster_, tls_.Path());
    two_ = std::make_unique<ServerProcess>(MV_SERVER_BINARY, *cluster_, tls_.Path());
  }

  // A guest installation holding `name`.
  Headers Holder(Client& c, const std::string& name) {
    // Each call makes a new installation, so the returned headers are what later uploads under
    // this name must carry. There is no bearer token.
    Headers h{NewInstallKey(), ""};
    EXPECT_EQ(c.Post("db/write", nlohmann::json{{"path", {"usernames", name}}, {"value", ""}}.dump(), h).status, 200);
    return h;
  }
  // The leaderboard's answer as the database gives it now.
  std::string FromDatabase() {
    // Reads over its own connection, past both servers and whatever answer they hold.
    server::PgConnection db(cluster_->Url());
    auto node = server::TreeStore(db).Read("leaderboard");
    return server::ReadAnswer(node ? &*node : nullptr);
  }

  // Members are destroyed in reverse order: both servers are ended and waited for before their
  // database goes, and the certificate folder outlasts them all.
  TempDir tls_{"mv-tls"};
  std::filesystem::path ca_;
  std::unique_ptr<TestCluster> cluster_;
  std::unique_ptr<ServerProcess> one_, two_;
};

TEST_F(LeaderboardTest, UploadsCommittedTogetherAreEachAnsweredAsTheirOwn) {
  constexpr int kPlayers = 40, kRounds = 5;
  std::vector<Headers> holders;
  {
    // Every name is reserved through the first server, though odd players upload through the
    // second, which must find the holder in the shared database.
    Client setup(one_->Port(), ca_);
    for (int p = 0; p < kPlayers; ++p) holders.push_back(Holder(setup, "p" + std::to_string(p)));
  }
  // The count must equal the number of threads, or arrive_and_wait would never let them go.
  std::barrier start(kPlayers);
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int p = 0; p < kPlayers; ++p) {
    threads.emplace_back([&, p] {
      Client c(p % 2 ? two_->Port() : one_->Port(), ca_);
      // The modulo closes the ring: p39 tries to write under p0.
      const std::string own = "p" + std::to_string(p), other = "p" + std::to_string((p + 1) % kPlayers);
      start.arrive_and_wait();
      // Each round's uploads from all players arrive together, so they share batches.
      for (int round = 0; round < kRounds; ++round) {
        // Values tell player and round apart: player 7 in round 4 sends 704.
        if (c.Post("db/write", Score(own, p * 100 + round), holders[p]).status != 200) ++wrong;
        // A refusal must reach only its own sender, even when the uploads around it succeed.
        if (c.Post("db/write", Score(other, -1), holders[p]).status != 403) ++wrong;
        // Nobody reserves "Player" here, yet every player may write to it. Which value lands last
        // depends on timing, so only its presence is checked at the end.
        if (c.Post("db/write", Score("Player", p), holders[p]).status != 200) ++wrong;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  nlohmann::json board = nlohmann::json::parse(FromDatabase())["value"];
  for (int p = 0; p < kPlayers; ++p)
    EXPECT_EQ(board["p" + std::to_string(p)]["score"], p * 100 + kRounds - 1) << "player " << p;
  EXPECT_TRUE(board.contains("Player"));
}

TEST_F(LeaderboardTest, AFetchIsTheDatabasesLeaderboardWithTheRequestersOwnUploadInIt) {
  Client a(one_->Port(), ca_), b(two_->Port(), ca_);
  // Names whose order as paths ("<name>/score") differs from their order as texts.
  const std::vector<std::string> names = {"a", "a!", "a-b", "ab", "A", "a0", "\xc3\xa9t\xc3\xa9", "q\"uote"};
  std::vector<Headers> holders;
  for (const auto& n : names) holders.push_back(Holder(a, n));
  // Each fetch directly follows the upload on the same server, with no wait, so an answer made
  // before the upload would fail here.
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(a.Post("db/write", Score(names[i], static_cast<int>(i)), holders[i]).status, 200);
    Reply mine = a.Post("db/read", R"({"path":["leaderboard"]})", holders[i]);
    EXPECT_EQ(mine.body["value"][names[i]]["score"], i) << names[i] << "'s own upload";
  }
  // The last holder asks after all eight uploads, so the whole text can be compared with the
  // database's.
  Reply plain = a.Post("db/read", R"({"path":["leaderboard"]})", holders.back());
  EXPECT_EQ(plain.raw, FromDatabase()) << "the same text, in the same order";
  // A copy that differs only in accepting gzip, so the packed answer must inflate to the very
  // bytes of the plain one.
  Headers gzip = holders.back();
  gzip.acceptGzip = true;
  Reply packed = a.Post("db/read", R"({"path":["leaderboard"]})", gzip);
  EXPECT_EQ(packed.contentEncoding, "gzip");
  EXPECT_EQ(Gunzip(packed.raw), plain.raw);
  EXPECT_EQ(plain.contentEncoding, "");

  // An upload through the other server shows here within the answer's age.
  Headers late = Holder(b, "late");
  ASSERT_EQ(b.Post("db/write", Score("late", 7), late).status, 200);
  // Long enough for the first server's shared answer to be renewed. The fetch below carries no
  // headers, so the score can't be there as the requester's own.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(a.Post("db/read", R"({"path":["leaderboard"]})").body["value"]["late"]["score"], 7);
}

TEST_F(LeaderboardTest, ALeaderboardHoldingMoreThanScoresIsServedAsItIs) {
  Client a(one_->Port(), ca_);
  Headers ann = Holder(a, "ann");
  {
    // Inserted straight into the table, since the row is a text leaf that is no score.
    server::PgConnection db(cluster_->Url());
    db.Exec("INSERT INTO tree_leaves(path, text_value) VALUES ('leaderboard/odd/note', 'kept')");
  }
  ASSERT_EQ(a.Post("db/write", Score("ann", 3), ann).status, 200);
  Reply mine = a.Post("db/read", R"({"path":["leaderboard"]})", ann);
  EXPECT_EQ(mine.body["value"]["ann"]["score"], 3);
  EXPECT_EQ(mine.body["value"]["odd"]["note"], "kept");
  EXPECT_EQ(mine.raw, FromDatabase());
  // A second upload after a fetch: 4 must replace the 3 already served, again without a wait.
  ASSERT_EQ(a.Post("db/write", Score("ann", 4), ann).status, 200);
  EXPECT_EQ(a.Post("db/read", R"({"path":["leaderboard"]})", ann).body["value"]["ann"]["score"], 4);
}

}  // namespace
}  // namespace mvtest
