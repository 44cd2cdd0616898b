// Load on two servers sharing one PostgreSQL database, from a load generator of its own: many
// simulated players at once sign in, upload scores and fetch the whole leaderboard, first as fast
// as the servers answer (their capacity), then at a set rate of uploads (the latencies a player
// gets); then pgbench runs the same score upsert on the same database, for the database's own
// limit; then the cost of one fetch at 10,000 and 100,000 entries. Plain timing, not Google
// Benchmark.
//
//   bench_server_load [--players N] [--seconds S] [--rate UPLOADS_PER_SECOND]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "bench/ServerLoadGenerator.h"
#include "server/db/PgConnection.h"
#include "server/db/Schema.h"
#include "tests/server/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using mvtest::Client;
using bench::Latencies;

// Entries seeded straight into the database: names held by one installation, a score each.
void Seed(server::PgConnection& db, int from, int to) {
  db.Exec("INSERT INTO tree_leaves(path, text_value, owner) SELECT 'usernames/seed' || g, '', 'i:seed' "
          "FROM generate_series($1::int, $2::int) g ON CONFLICT DO NOTHING",
          {std::to_string(from), std::to_string(to)});
  db.Exec("INSERT INTO tree_leaves(path, int_value) SELECT 'leaderboard/seed' || g || '/score', g "
          "FROM generate_series($1::int, $2::int) g ON CONFLICT DO NOTHING",
          {std::to_string(from), std::to_string(to)});
}

// One player alone: fetches as they are served to anyone (a shared answer, plain and compressed),
// and fetches right after the player's own upload, each of which waits for an answer with it.
void FetchCost(Client& c, int entries) {
  constexpr const char* kRead = R"({"path":["leaderboard"]})";
  auto Time = [](auto&& request) {
    auto start = Clock::now();
    request();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  Latencies plain, gzip, own;
  size_t plainBytes = 0, gzipBytes = 0;
  mvtest::Headers me{mvtest::NewInstallKey(), "", true};
  for (int i = 0; i < 30; ++i) {
    plain.Add(Time([&] { plainBytes = c.Post("db/read", kRead).raw.size(); }));
    gzip.Add(Time([&] { gzipBytes = c.Post("db/read", kRead, {"", "", true}).raw.size(); }));
    c.Post("db/write", R"({"path":["leaderboard","Player","score"],"value":)" + std::to_string(i) + "}", me);
    own.Add(Time([&] { c.Post("db/read", kRead, me); }));
  }
  std::printf("one fetch of %6d entries (alone): %zu bytes, %zu gzip-compressed\n", entries, plainBytes, gzipBytes);
  plain.Print("  shared, plain");
  gzip.Print("  shared, gzip");
  own.Print("  after own upload");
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


void PrintPhase(const char* title, bench::PhaseResult& r) {
  std::printf("%s\n", title);
  r.uploads.Print("  score upload");
  r.fetches.Print("  leaderboard fetch");
  std::printf("  durable score writes: %.0f per second; failed requests: %d\n",
              static_cast<double>(r.uploads.ms.size()) / r.seconds, r.failures);
}

}  // namespace

int main(int argc, char** argv) {
  int players = 1000, seconds = 10, rate = 5000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--players") == 0) players = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--rate") == 0) rate = std::atoi(argv[i + 1]);
  }
  // A connection a player, and pgbench's beside them.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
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
  const std::vector<int> ports = {one.Port(), two.Port()};

  // Accounts and names made beforehand, a few at a time.
  std::vector<bench::LoadPlayer> who(static_cast<size_t>(players));
  std::vector<std::thread> setup;
  const int setupThreads = 32;
  for (int t = 0; t < setupThreads; ++t) {
    setup.emplace_back([&, t] {
      Client c(ports[static_cast<size_t>(t) % 2], ca);
      for (int p = t; p < players; p += setupThreads) {
        auto& w = who[static_cast<size_t>(p)];
        w = {"p" + std::to_string(p), "p" + std::to_string(p) + "@bench.example.org", "secret1", mvtest::NewInstallKey()};
        c.Post("auth/register", R"({"email":")" + w.email + R"(","password":")" + w.password + R"("})");
        c.Post("db/write", R"({"path":["usernames",")" + w.name + R"("],"value":""})", {w.installKey, ""});
      }
    });
  }
  for (auto& t : setup) t.join();

  std::printf("%d players on two servers, %d s a phase; a fetch reads the whole leaderboard (10,000 + players entries)\n",
              players, seconds);
  double capacity = 0;
  {
  bench::LoadGenerator load(ports, ca, who, 4);
  bench::PhaseResult in = load.SignInAll();
  in.signIns.Print("sign-in, all at once");
  bench::PhaseResult fastest = load.Run(std::chrono::seconds(seconds), 0);
  capacity = static_cast<double>(fastest.uploads.ms.size()) / fastest.seconds;
  PrintPhase("as fast as the servers answer:", fastest);
  // Nine uploads to each fetch: requests a second per player for `rate` uploads a second in all.
  double perPlayer = rate / 0.9 / players;
  char title[128];
  std::snprintf(title, sizeof title, "at %d uploads a second (%.2f requests a second a player):", rate, perPlayer);
  bench::PhaseResult paced = load.Run(std::chrono::seconds(seconds), perPlayer);
  PrintPhase(title, paced);
  }  // the players' connections close before pgbench opens its own

  double pgbench = PgbenchRate(cluster, 64, seconds);
  std::printf("pgbench, the same upsert on 64 connections: %.0f per second; the servers' capacity, %.0f, is %.2f of it\n",
              pgbench, capacity, pgbench > 0 ? capacity / pgbench : 0.0);

  Client alone(ports[0], ca);
  FetchCost(alone, 10000 + players);
  Seed(db, 10001, 100000);
  FetchCost(alone, 100000 + players);
  return 0;
}
