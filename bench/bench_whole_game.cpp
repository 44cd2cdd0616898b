// The bot's wall time for the whole game in one language: from the start-up scene through the
// menu and levels 1 to 8 to the reset after the last, headless on the virtual clock with the
// embedded backend. The game time it took is reported beside it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "tests/bot/NewGame.h"
#include "tests/bot/Playthrough.h"

namespace {

// The tests' fixture, run outside a test.
struct Game : bot::NewGame {
  void TestBody() override {}
};

void BM_WholeGame(benchmark::State& state) {
  engine::NullAudioOutput sounds;
  engine::Audio::SetOutput(&sounds);
  const auto language = static_cast<bot::Language>(state.range(0));
  double gameSeconds = 0.0;
  for (auto _ : state) {
    Game game;
    bot::Bot bot(game, language);
    bot::Playthrough play(bot);
    const auto start = std::chrono::steady_clock::now();
    try {
      play.StartFromMenu();
      for (int level = 1; level <= 8; ++level) {
        play.PlayLevel(level);
        play.Next(level);
      }
    } catch (const bot::BotFailure& failure) {
      state.SkipWithError(failure.what());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    gameSeconds = game.Runtime().GetClock().Time();
  }
  state.counters["game_s"] = gameSeconds;
  engine::Audio::SetOutput(nullptr);
}
BENCHMARK(BM_WholeGame)
    ->Arg(static_cast<int>(bot::Language::English))
    ->Arg(static_cast<int>(bot::Language::Bengali))
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
