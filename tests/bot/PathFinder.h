#pragma once
// Paths over a walk grid: A* over the cells' eight neighbours (a diagonal step only where both
// cells beside it are walkable, so no corner is cut), then straightened, each point followed by
// the farthest later one in a clear line.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "tests/bot/WalkGrid.h"

namespace bot {

struct Path {
  std::vector<engine::Vec3> points;  // from the walkable cell at the start to the end
  float Length() const;
};

// From the walkable cell nearest to `from` to `to`, or, when `to` is not walkable, to the
// walkable cell nearest to it that can be reached. Nothing when no walkable cell is near `from`.
std::optional<Path> FindPath(const WalkGrid& grid, engine::Vec3 from, engine::Vec3 to);

}  // namespace bot
