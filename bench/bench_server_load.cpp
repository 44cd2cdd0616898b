// Load on two servers sharing one PostgreSQL database, from a load generator of its own: many
// simulated players at once sign in, upload scores and fetch the whole leaderboard; then
// pgbench runs the same score upsert on the same database, for the database's own limit; then
// the cost of one fetch at 10,000 and 100,000 entries. Plain timing, not Google Benchmark.
//
//   bench_server_load [--players N] [--seconds S]

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "server/db/PgConnection.h"
#include "server/db/Schema.h"
#include "tests/server/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using mvtest::Client;

struct Latencies {
  std::vector<double> ms;
  void Add(Clock::time_point start) { ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count()); }
  double Percentile(double p) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
  }
  void Print(const char* what) {
    std::printf("%-22s %8zu   p50 %7.2f ms   p99 %7.2f ms\n", what, ms.size(), Percentile(0.5), Percentile(0.99));
  }
};

// Entries seeded straight into the database: names held by one installation, a score each.
void Seed(server::PgConnection& db, int from, int to) {
  db.Exec("INSERT INTO tree_leaves(path, text_value, owner) SELECT 'usernames/seed' || g, '', 'i:seed' "
          "FROM generate_series($1::int, $2::int) g ON CONFLICT DO NOTHING",
          {std::to_string(from), std::to_string(to)});
  db.Exec("INSERT INTO tree_leaves(path, int_value) SELECT 'leaderboard/seed' || g || '/score', g "
          "FROM generate_series($1::int, $2::int) g ON CONFLICT DO NOTHING",
          {std::to_string(from), std::to_string(to)});
}

void FetchCost(Client& c, int entries) {
  Latencies fetch;
  size_t bytes = 0;
  for (int i = 0; i < 50; ++i) {
    auto start = Clock::now();
    bytes = c.Post("db/read", R"({"path":["leaderboard"]})").raw.size();
    fetch.Add(start);
  }
  std::printf("one fetch of %6d entries (alone): %zu bytes\n", entries, bytes);
  fetch.Print("  fetch");
}

// pgbench with the score upsert the API runs, on `clients` connections for `seconds`.
double PgbenchRate(const mvtest::TestCluster& cluster, int clients, int seconds) {
  auto script = cluster.Folder() / "upsert.sql";
  // The seeded names, held by one installation: every call writes. (pgbench reads ":name" as a
  // variable, hence chr(58) for the colon.)
  std::ofstream(script) << "\\set n random(1, 10000)\n\\set s random(1, 1000000)\n"
                           "SELECT mv_set_score('seed' || :n, :s, 'i' || chr(58) || 'seed', NULL);\n";
  std::string runAs = geteuid() == 0 ? "/usr/sbin/runuser -u nobody -- " : "";
  std::string command = runAs + server::LocalCluster::kBinDir + std::string("/pgbench -n -M extended -c ") +
                        std::to_string(clients) + " -j 8 -T " + std::to_string(seconds) + " -f " + script.string() +
                        " \"" + cluster.Url() + "\" 2>&1";
  FILE* out = popen(command.c_str(), "r");
  double tps = 0;
  std::string all;
  char line[512];
  while (out && std::fgets(line, sizeof line, out)) {
    all += line;
    if (std::strncmp(line, "tps = ", 6) == 0) tps = std::atof(line + 6);
  }
  if (out) pclose(out);
  if (tps == 0) std::printf("pgbench gave no rate:\n%s\n", all.substr(0, 600).c_str());
  return tps;
}

}  // namespace

int main(int argc, char** argv) {
  int players = 1000, seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--players") == 0) players = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[i + 1]);
  }
  if (!server::LocalCluster::BinariesPresent()) {
    std::printf("bench_server_load: skipped, PostgreSQL 15 is not installed\n");
    return 0;
  }
  mvtest::TestCluster cluster;
  server::PgConnection db(cluster.Url());
  server::CreateSchema(db);
  Seed(db, 1, 10000);
  mvtest::TempDir tls("mv-bench-tls");
  auto ca = mvtest::MakeTestCertificate(tls.Path());
  std::ofstream(tls.Path() / "bench.json") << R"({"signInAttemptsPerAddress": 100000, "signInAttemptsPerAccount": 100000})";
  std::vector<std::string> flags = {"--config", (tls.Path() / "bench.json").string()};
  mvtest::ServerProcess one(MV_SERVER_BINARY, cluster, tls.Path(), flags), two(MV_SERVER_BINARY, cluster, tls.Path(), flags);
  const int ports[2] = {one.Port(), two.Port()};
  std::printf("%d players on two servers, %d s of uploads and fetches of the whole leaderboard (10,000 + players entries)\n",
              players, seconds);

  std::mutex mutex;
  Latencies signIn, upload, fetch;
  std::atomic<int> failures{0};
  std::barrier ready(players + 1), go(players + 1);
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int p = 0; p < players; ++p) {
    threads.emplace_back([&, p] {
      Client c(ports[p % 2], ca);
      std::string name = "p" + std::to_string(p), email = name + "@bench.example.org";
      mvtest::Headers guest{mvtest::NewInstallKey(), ""};
      c.Post("auth/register", R"({"email":")" + email + R"(","password":"secret1"})");
      c.Post("db/write", R"({"path":["usernames",")" + name + R"("],"value":""})", guest);
      ready.arrive_and_wait();
      auto start = Clock::now();
      mvtest::Reply in = c.Post("auth/signin", R"({"email":")" + email + R"(","password":"secret1"})");
      Latencies mySignIn, myUpload, myFetch;
      mySignIn.Add(start);
      if (in.status != 200) failures.fetch_add(1);
      go.arrive_and_wait();
      std::mt19937 random(static_cast<unsigned>(p));
      for (int op = 0; !stop.load(); ++op) {
        start = Clock::now();
        // The game fetches the whole leaderboard after an upload; most players upload more often
        // than they look, so one fetch to every ten uploads.
        if (op % 10 == 9) {
          mvtest::Reply r = c.Post("db/read", R"({"path":["leaderboard"]})", guest);
          myFetch.Add(start);
          if (r.status != 200) failures.fetch_add(1);
        } else {
          mvtest::Reply r = c.Post("db/write", R"({"path":["leaderboard",")" + name + R"(","score"],"value":)" +
                                                   std::to_string(random() % 100000) + "}",
                                   guest);
          myUpload.Add(start);
          if (r.status != 200) failures.fetch_add(1);
        }
      }
      std::lock_guard lock(mutex);
      signIn.ms.insert(signIn.ms.end(), mySignIn.ms.begin(), mySignIn.ms.end());
      upload.ms.insert(upload.ms.end(), myUpload.ms.begin(), myUpload.ms.end());
      fetch.ms.insert(fetch.ms.end(), myFetch.ms.begin(), myFetch.ms.end());
    });
  }
  ready.arrive_and_wait();
  go.arrive_and_wait();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  stop = true;
  for (auto& t : threads) t.join();

  signIn.Print("sign-in");
  upload.Print("score upload");
  fetch.Print("leaderboard fetch");
  double writeRate = static_cast<double>(upload.ms.size()) / seconds;
  std::printf("durable score writes: %.0f per second; failed requests: %d\n", writeRate, failures.load());
  double pgbench = PgbenchRate(cluster, 64, seconds);
  std::printf("pgbench, the same upsert on 64 connections: %.0f per second; the servers reach %.2f of it\n", pgbench,
              pgbench > 0 ? writeRate / pgbench : 0.0);

  Client alone(ports[0], ca);
  FetchCost(alone, 10000 + players);
  Seed(db, 10001, 100000);
  FetchCost(alone, 100000 + players);
  return 0;
}
