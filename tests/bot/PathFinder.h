#pragma once
// Paths over a walk grid: A* over the cells' eight neighbours (a diagonal step only where both
// cells beside it are walkable, so no corner is cut), then straightened, each point followed by
// the farthest later one in a clear line.
//
// Links join regions the player cannot walk between (two banks of a river and a boat): a goal in
// another region is planned to the end of a link that leads there, one link at most.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "tests/bot/WalkGrid.h"

namespace bot {

// A way between two regions that is not walked: taken standing at either end, it brings the
// player out in the other end's region.
struct Link {
  std::array<engine::Vec3, 2> ends;  // on walkable cells of two regions
};

struct Path {
  std::vector<engine::Vec3> points;  // from the walkable cell at the start to the end
  // When the goal lies across a link: which link the path ends at, and at which of its ends.
  std::optional<size_t> link;
  size_t end = 0;
  float Length() const;
};

// From the walkable cell nearest to `from` to `to`, or, when `to` is not walkable, to the
// walkable cell nearest to it that can be reached. When the walkable cell nearest to `to` lies in
// another region that a link leads to, to that link's end instead. Nothing when no walkable cell
// is near `from`.
std::optional<Path> FindPath(const WalkGrid& grid, engine::Vec3 from, engine::Vec3 to,
                             std::span<const Link> links = {});

}  // namespace bot
