// One frame of the movement scene: the player walking in circles by joystick, 100 static
// colliders, 20 trigger volumes on its path, a running timeline and the follow camera.

#include <benchmark/benchmark.h>

#include "game/GameComponents.h"
#include "tests/game/scenes/BusyMovementScene.h"
#include "tests/support/TempDir.h"

namespace {

void BM_MovementSceneFrame(benchmark::State& state) {
  mvtest::TempDir data("mv-bench");
  engine::RuntimeOptions options;
  options.contentDir = MV_CONTENT_DIR;
  options.dataDir = data.Path();
  engine::Runtime runtime(options);
  RegisterGameComponents(runtime.Registry());
  mvtest::LoadBusyMovementScene(runtime);
  for (int i = 0; i < 120; ++i) mvtest::BusyFrame(runtime);  // settle and start walking
  for (auto _ : state) mvtest::BusyFrame(runtime);
}
BENCHMARK(BM_MovementSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
