// One frame of the movement scene: the player walking in circles by joystick, 100 static
// colliders, 20 trigger volumes on its path, a running timeline and the follow camera.

#include <benchmark/benchmark.h>

#include "tests/game/scenes/BusyMovementScene.h"

namespace {

void BM_MovementSceneFrame(benchmark::State& state) {
  mvtest::BusyMovementGame game;
  engine::Runtime& runtime = game.runtime;
  for (int i = 0; i < 120; ++i) mvtest::BusyFrame(runtime);  // settle and start walking
  for (auto _ : state) mvtest::BusyFrame(runtime);
}
BENCHMARK(BM_MovementSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
