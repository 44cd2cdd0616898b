// The main-thread part of a leaderboard fetch of 10,000 entries: the completion that sorts the
// entries, logs a line for each and fills the panel's rows, as one frame's drain runs it. The
// read itself runs on a worker beforehand and is not timed. Console lines go where the console
// sends them (run with 2>/dev/null, or 2>file), or, with the argument 1, to a sink that drops
// them, which leaves the component's own share.

#include <benchmark/benchmark.h>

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

  Game() {
    RegisterGameComponents(runtime.Registry());
    services::ServicesSettings settings;
    settings.dataDir = data.Path();
    services = std::make_unique<services::ServicesRuntime>(settings);
    services::ServicesRuntime::SetCurrent(services.get());
    bench::FillLeaderboard(services->Embedded()->GetStore(), 10000);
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
};

void BM_LeaderboardFetchMainThread10k(benchmark::State& state) {
  DroppingSink dropping;
  engine::LogSink* previous = state.range(0) == 1 ? engine::Console::SetSink(&dropping) : nullptr;
  Game game;
  engine::Staging staging;
  engine::LoadContext ctx("leaderboard panel", game.runtime.Assets(), game.runtime.Registry());
  engine::BuildObjects(game.runtime.GetWorld(), staging, engine::Json::parse(kPanel), ctx);
  game.runtime.GetWorld().Commit(staging);
  game.runtime.RunFrames(1);  // start: the readiness check
  game.AwaitCompletion();
  game.services->Drain();  // readiness: the first fetch starts
  game.AwaitCompletion();
  game.services->Drain();
  for (auto _ : state) {
    state.PauseTiming();
    Leaderboard::Instance->FetchAndDisplayLeaderboard();
    game.AwaitCompletion();
    state.ResumeTiming();
    game.services->Drain();
  }
  if (state.range(0) == 1) engine::Console::SetSink(previous);
}
BENCHMARK(BM_LeaderboardFetchMainThread10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
