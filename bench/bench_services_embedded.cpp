// The embedded backend under load: reading a leaderboard of 10,000 entries (beside the same
// query run straight on the file), and score writes from 1 and 4 threads at once.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench/LeaderboardRows.h"
#include "services/ServicesRuntime.h"
#include "services/embedded/EmbeddedBackend.h"
#include "services/embedded/TreeStore.h"
#include "tests/support/TempDir.h"

namespace {

struct Fixture {
  Fixture() {
    services::ServicesSettings settings;
    settings.dataDir = dir.Path();
    runtime = std::make_unique<services::ServicesRuntime>(settings);
    bench::FillLeaderboard(runtime->Embedded()->GetStore(), 10000);  // the read benchmarks read them all
    auto t = runtime->DefaultDatabase().GetReference("users/u/username").SetValueAsync("x");
    t.Wait();
  }
  ~Fixture() { runtime.reset(); }
  mvtest::TempDir dir{"mv-bench"};
  std::unique_ptr<services::ServicesRuntime> runtime;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// What the sqlite3 shell does for the backend's subtree query, minus printing: every row
// stepped, its path and value read.
void BM_PlainQuery10k(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((Shared().dir.Path() / "backend.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  const char* query = "SELECT path, value FROM nodes WHERE path > 'leaderboard/' AND path < 'leaderboard0'";
  sqlite3_prepare_v2(db, query, -1, &stmt, nullptr);
  for (auto _ : state) {
    size_t rows = 0, bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      ++rows;
      bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, 0));
      if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER)
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 1));
      else
        bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, 1));
      benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(bytes);
    if (rows < 10000) state.SkipWithError("entries missing");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainQuery10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The read on the calling thread: the query in its transaction and the tree built from it.
void BM_TreeRead10k(benchmark::State& state) {
  auto& store = Shared().runtime->Embedded()->GetStore();
  auto connection = store.Acquire();
  for (auto _ : state) {
    auto tree = services::embedded::TreeStore::Read(*connection, {"leaderboard"}, store.ReadHints());
    if (!tree || tree->At(0).childCount < 10000) state.SkipWithError("entries missing");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TreeRead10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The read request: the query, the snapshot built on a worker and freed again.
void BM_ReadLeaderboard10k(benchmark::State& state) {
  auto board = Shared().runtime->DefaultDatabase().GetReference("leaderboard");
  for (auto _ : state) {
    auto t = board.GetValueAsync();
    t.Wait();
    if (t.Result().ChildrenCount() < 10000) state.SkipWithError("entries missing");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadLeaderboard10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScoreWrites(benchmark::State& state) {
  auto board = Shared().runtime->DefaultDatabase().GetReference("leaderboard");
  std::string prefix = "writer" + std::to_string(state.thread_index()) + "_";
  int i = 0;
  for (auto _ : state) {
    auto t = board.Child(prefix + std::to_string(i % 500)).Child("score").SetValueAsync(int32_t{i});
    t.Wait();
    if (!t.IsCompletedSuccessfully()) state.SkipWithError(t.ExceptionText().c_str());
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreWrites)->Threads(1)->Threads(4)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
