// One frame of a scene of N objects with a trivial per-frame step, of N objects with none, and
// routines.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

struct Spinner : engine::Component {
  MV_COMPONENT(Spinner)
 public:
  float angle = 0;

 protected:
  // One float addition, so the frame time is almost entirely what the world spends reaching and
  // calling each step.
  void Update() override { angle += 1.0f; }
};

// A component with moments but no per-frame step.
struct Still : engine::Component {
  MV_COMPONENT(Still)
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

struct Waiter : engine::Component {
  MV_COMPONENT(Waiter)
 public:
  engine::Routine Loop() {
    // Never returns, so a started routine stays suspended between frames and can be resumed again
    // without a new start.
    for (;;) co_await engine::NextFrame();
  }
  engine::Routine Once() { co_await engine::NextFrame(); }
};

void BM_Frame(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::World world(clock);
  for (int64_t i = 0; i < state.range(0); ++i) world.CreateObject("o")->AddComponent<Spinner>();
  world.Frame();  // starts everything
  for (auto _ : state) world.Frame();
  state.counters["objects"] = static_cast<double>(state.range(0));
  // Object count times iterations over elapsed time, then inverted, giving seconds per object per
  // frame: 1000 objects in a 5 us frame make 2e8 per second, inverted 5e-9, printed as 5n.
  state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FrameNoStep(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::World world(clock);
  for (int64_t i = 0; i < state.range(0); ++i) world.CreateObject("o")->AddComponent<Still>();
  // Run untimed so that first-frame work stays out of the measured frames, as in BM_Frame.
  world.Frame();
  for (auto _ : state) world.Frame();
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameNoStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinishRoutines(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::World world(clock);
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  for (auto _ : state) {
    // Started inside the timed loop, so creating the coroutines counts too. Once waits for a
    // single frame, which keeps routines from piling up over iterations.
    for (int i = 0; i < 1000; ++i) w->StartRoutine(w->Once());
    world.Frame();  // resumes and ends all of them
  }
}
BENCHMARK(BM_StartAndFinishRoutines)->Unit(benchmark::kMicrosecond);

void BM_Resume1000Routines(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::World world(clock);
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  // Started once before timing; the same 1000 routines serve every iteration, leaving out the cost
  // of starting and ending them.
  for (int i = 0; i < 1000; ++i) w->StartRoutine(w->Loop());
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
