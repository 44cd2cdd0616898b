// Main-thread cost of 10,000 console lines (a leaderboard fetch's worth) with standard error
// going to a file or to a pipe that another thread drains.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/StderrTo.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kLines = 10000;

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  // The numbers vary from row to row but are the same in every run: i = 13 gives player_2947,
  // since 13 * 7919 = 102947.
  for (int i = 0; i < kLines; ++i)
    lines.push_back("Leaderboard: row " + std::to_string(i + 1) + " player_" + std::to_string(i * 7919 % 100000) +
                    " " + std::to_string(100000 - i) + " EXP");
  return lines;
}

// Both benchmarks share this body. The lines are built before the timed loop, so that only the
// calls to Log are measured and not the string building.
void LogAll(benchmark::State& state) {
  const std::vector<std::string> lines = Lines();
  for (auto _ : state) {
    for (const auto& line : lines) engine::Console::Log(line);
    state.PauseTiming();
    engine::Console::Flush();  // each round starts with an empty queue
    state.ResumeTiming();
  }
  // Counts lines rather than rounds, so the reported rate is lines per second.
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_TenThousandLinesToAFile(benchmark::State& state) {
  mvtest::TempDir dir;
  int fd = open((dir.Path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  {
    // The inner scope ends the redirect before its descriptor is closed.
    mvtest::StderrTo redirect(fd);
    LogAll(state);
  }
  close(fd);
}
BENCHMARK(BM_TenThousandLinesToAFile)->Unit(benchmark::kMillisecond);

void BM_TenThousandLinesToAPipe(benchmark::State& state) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  std::thread drain([fd = ends[0]] {
    char buffer[65536];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
  });
  {
    mvtest::StderrTo redirect(ends[1]);
    LogAll(state);
  }
  // read returns 0 only once every write end is closed, so this must come before the join, or the
  // drain thread would wait for ever.
  close(ends[1]);
  drain.join();
  close(ends[0]);
}
BENCHMARK(BM_TenThousandLinesToAPipe)->Unit(benchmark::kMillisecond);

}  // namespace
