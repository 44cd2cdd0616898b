#pragma once
// A leaderboard of many entries written straight into a backend's store, in one transaction,
// for the benchmarks that read it.

#include <cstdint>
#include <string>

#include "services/embedded/Store.h"

namespace bench {

inline void FillLeaderboard(services::embedded::Store& store, int entries) {
  auto connection = store.Acquire();
  services::embedded::Transaction t(*connection, services::embedded::Transaction::Mode::Write);
  for (int i = 0; i < entries; ++i)
    connection->Prepare("INSERT INTO nodes(path, value) VALUES(?1, ?2)")
        .Bind(1, "leaderboard/player" + std::to_string(100 + i) + "/score")
        .Bind(2, int64_t{i * 7 % 5000})
        .Run();
  t.Commit();
}

}  // namespace bench
