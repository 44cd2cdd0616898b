// The main-thread part of a leaderboard fetch of 10,000 entries: the completion that logs a line
// for each entry and fills the panel's rows, as one frame's drain runs it. The read itself runs
// on a worker beforehand and is not timed. Console lines go where the console sends them (run
// with 2>/dev/null, or 2>file), or, with the argument 1, to a sink that drops them, which leaves
// the component's own share.
//
// Frames while fetching 100,000 entries: frames run one after another from the moment a fetch
// starts until the frame that completes it; the time is that frame's, and the longest frame of
// the fetch is reported too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench/LeaderboardRows.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "game/GameComponents.h"
#include "game/online/Leaderboard.h"
#include "services/ServicesRuntime.h"
#include "services/embedded/EmbeddedBackend.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kPanel = R"({"objects": [
  {"id": "n0", "components": [{"type": "Text"}]}, {"id": "s0", "components": [{"type": "Text"}]},
  {"id": "n1", "components": [{"type": "Text"}]}, {"id": "s1", "components": [{"type": "Text"}]},
  {"id": "n2", "components": [{"type": "Text"}]}, {"id": "s2", "components": [{"type": "Text"}]},
  {"id": "r0", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n0/Text", "Score": "#s0/Text"}}]},
  {"id": "r1", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n1/Text", "Score": "#s1/Text"}}]},
  {"id": "r2", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n2/Text", "Score": "#s2/Text"}}]},
  {"id": "board", "components": [{"type": "Leaderboard", "fields": {
    "_Entries": ["#r0/LeaderboardEntry", "#r1/LeaderboardEntry", "#r2/LeaderboardEntry"]}}]}
]})";

class DroppingSink final : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

struct Game {
  mvtest::TempDir data{"mv-bench-board"};
  engine::Runtime runtime{Options()};
  std::unique_ptr<services::ServicesRuntime> services;

  explicit Game(int entries = 10000) {
    RegisterGameComponents(runtime.Registry());
    services::ServicesSettings settings;
    settings.dataDir = data.Path();
    services = std::make_unique<services::ServicesRuntime>(settings);
    services::ServicesRuntime::SetCurrent(services.get());
    bench::FillLeaderboard(services->Embedded()->GetStore(), entries);
  }
  engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.contentDir = MV_CONTENT_DIR;
    o.dataDir = data.Path();
    return o;
  }
  // Waits, without draining, until the worker has queued the fetch's completion.
  void AwaitCompletion() {
    while (services->MainThread().PendingCount() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  // The panel, with the readiness check and the first fetch done.
  void OpenPanel() {
    engine::Staging staging;
    engine::LoadContext ctx("leaderboard panel", runtime.Assets(), runtime.Registry());
    engine::BuildObjects(runtime.GetWorld(), staging, engine::Json::parse(kPanel), ctx);
    runtime.GetWorld().Commit(staging);
    runtime.RunFrames(1);  // start: the readiness check
    AwaitCompletion();
    services->Drain();  // readiness: the first fetch starts
    AwaitFetch();
  }
  // Runs the completion of the fetch under way, as one frame's drain does.
  void AwaitFetch() {
    AwaitCompletion();
    services->Drain();
  }
};

void BM_LeaderboardFetchMainThread10k(benchmark::State& state) {
  DroppingSink dropping;
  engine::LogSink* previous = state.range(0) == 1 ? engine::Console::SetSink(&dropping) : nullptr;
  Game game;
  game.OpenPanel();
  for (auto _ : state) {
    state.PauseTiming();
    Leaderboard::Instance->FetchAndDisplayLeaderboard();
    game.AwaitCompletion();
    state.ResumeTiming();
    game.AwaitFetch();
  }
  if (state.range(0) == 1) engine::Console::SetSink(previous);
}
BENCHMARK(BM_LeaderboardFetchMainThread10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LeaderboardFetchFrames100k(benchmark::State& state) {
  Game game(100000);
  game.OpenPanel();
  double longest = 0;
  for (auto _ : state) {
    Leaderboard::Instance->FetchAndDisplayLeaderboard();
    double frame = 0;
    size_t completed = 0;
    do {
      // A frame with the services' drain at its end, as the frame hook runs it.
      auto start = std::chrono::steady_clock::now();
      game.runtime.Frame();
      completed = game.services->Drain();
      frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, frame);
    } while (completed == 0);
    state.SetIterationTime(frame);
  }
  state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(BM_LeaderboardFetchFrames100k)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
