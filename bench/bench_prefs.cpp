// Main-thread cost of preference writes (one, and the dozen of a level's end) and point reads.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

// A store holding as many keys as the game uses.
void Fill(engine::PreferenceStore& store) {
  for (int i = 0; i < 40; ++i) store.SetInt("Key" + std::to_string(i), i);
  store.SetString("UserName", "\u09b0\u09be\u099c\u09c1");
}

void BM_SetInt(benchmark::State& state) {
  mvtest::TempDir dir;
  engine::PreferenceStore store(dir.Path());
  Fill(store);
  int value = 0;
  for (auto _ : state) store.SetInt("Currency", ++value);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

// A level's end writes about a dozen keys, one by one or (as the game does) in one batch.
void DozenWritesOfALevelsEnd(benchmark::State& state, bool batched) {
  static const char* const kKeys[] = {"Level",         "EXP",           "Currency",          "ItemBucket",
                                      "ItemWater",     "ItemSeed",      "ItemFlower",        "ItemSolarPanel",
                                      "ItemWindTurbine", "WaterCollectorsInstalled", "SolarPanelsInstalled",
                                      "WindTurbinesInstalled"};
  mvtest::TempDir dir;
  engine::PreferenceStore store(dir.Path());
  Fill(store);
  int value = 0;
  for (auto _ : state) {
    ++value;
    std::optional<engine::PreferenceStore::Batch> batch;
    if (batched) batch.emplace(store);
    for (const char* key : kKeys) store.SetInt(key, value);
  }
}
void BM_DozenWritesOfALevelsEnd(benchmark::State& state) { DozenWritesOfALevelsEnd(state, false); }
void BM_DozenWritesOfALevelsEndInOneBatch(benchmark::State& state) { DozenWritesOfALevelsEnd(state, true); }
BENCHMARK(BM_DozenWritesOfALevelsEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DozenWritesOfALevelsEndInOneBatch)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  mvtest::TempDir dir;
  engine::PreferenceStore store(dir.Path());
  Fill(store);
  store.SetInt("Currency", 9999);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Currency"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_GetString(benchmark::State& state) {
  mvtest::TempDir dir;
  engine::PreferenceStore store(dir.Path());
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("UserName"));
}
BENCHMARK(BM_GetString)->Unit(benchmark::kMicrosecond);

}  // namespace
