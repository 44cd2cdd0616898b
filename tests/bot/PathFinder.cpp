/*
 * Turns two world positions into a short list of points to walk through. FindPath snaps the start
 * to a walkable cell and settles on a goal cell in the same region, which is a link's end when the
 * goal lies across one. Search then finds the cells between them, and Straighten thins their
 * centres to the turning points. Search has to return at least one cell, since the steps after it
 * read the first point unchecked. Nothing is kept between calls.
 */
#include "tests/bot/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace bot {
namespace {

constexpr float kDiagonal = 1.41421356f;

// Cost in cell steps if nothing were in the way: 5 across and 2 along gives 5 + 0.414 * 2, about
// 5.83. It never exceeds the real cost, so Search can stop when the goal is first popped.
float Octile(Cell a, Cell b) {
  const float dx = static_cast<float>(std::abs(a.x - b.x)), dz = static_cast<float>(std::abs(a.z - b.z));
  return std::max(dx, dz) + (kDiagonal - 1.0f) * std::min(dx, dz);
}

// Returns the cells from start to goal, both included; empty when the goal is not reached, a
// single cell when the two are equal.
std::vector<Cell> Search(const WalkGrid& grid, Cell start, Cell goal) {
  const size_t count = static_cast<size_t>(grid.Width()) * static_cast<size_t>(grid.Depth());
  auto index = [&](Cell c) { return static_cast<size_t>(c.z) * static_cast<size_t>(grid.Width()) + static_cast<size_t>(c.x); };
  std::vector<float> cost(count, std::numeric_limits<float>::max());
  std::vector<int> from(count, -1);
  std::vector<uint8_t> done(count, 0);
  using Entry = std::pair<float, int>;  // estimated total, cell index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[index(start)] = 0.0f;
  open.push({Octile(start, goal), static_cast<int>(index(start))});
  while (!open.empty()) {
    const int at = open.top().second;
    open.pop();
    // A cell is pushed again whenever a cheaper way to it turns up, so its dearer entries surface
    // later and are dropped here.
    if (done[static_cast<size_t>(at)]) continue;
    done[static_cast<size_t>(at)] = 1;
    const Cell c{at % grid.Width(), at / grid.Width()};
    if (c == goal) break;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        const Cell n{c.x + dx, c.z + dz};
        // Has to come before index(n): at the grid's edge a coordinate can be -1 or one past the
        // end, and no other check keeps it out of the arrays.
        if (!grid.Walkable(n)) continue;
        if (dx != 0 && dz != 0 && !(grid.Walkable({c.x + dx, c.z}) && grid.Walkable({c.x, c.z + dz}))) continue;
        const float g = cost[static_cast<size_t>(at)] + (dx != 0 && dz != 0 ? kDiagonal : 1.0f);
        const size_t ni = index(n);
        if (g >= cost[ni]) continue;
        cost[ni] = g;
        from[ni] = at;
        open.push({g + Octile(n, goal), static_cast<int>(ni)});
      }
    }
  }
  std::vector<Cell> cells;
  if (!done[index(goal)]) return cells;
  // The start keeps its -1, as no step can beat its cost of 0, and that ends the walk back.
  for (int at = static_cast<int>(index(goal)); at >= 0; at = from[static_cast<size_t>(at)])
    cells.push_back({at % grid.Width(), at / grid.Width()});
  std::reverse(cells.begin(), cells.end());
  return cells;
}

// Keeps the points where the path has to turn: from each kept point, the farthest one in sight.
std::vector<engine::Vec3> Straighten(const WalkGrid& grid, const std::vector<engine::Vec3>& points) {
  std::vector<engine::Vec3> kept{points.front()};
  size_t at = 0;
  while (at + 1 < points.size()) {
    size_t next = at + 1;
    // Tries the farthest point first. If none is in sight, the adjacent point is taken untested,
    // so the loop always advances.
    for (size_t j = points.size() - 1; j > at + 1; --j) {
      if (grid.Clear(points[at], points[j])) {
        next = j;
        break;
      }
    }
    kept.push_back(points[next]);
    at = next;
  }
  return kept;
}

}  // namespace

float Path::Length() const {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  return total;
}

namespace {

// The link with an end in region `from` whose other end lies in region `to`.
std::optional<std::pair<size_t, size_t>> LinkBetween(const WalkGrid& grid, std::span<const Link> links, int from,
                                                     int to) {
  auto region = [&](engine::Vec3 p) { return grid.Region(grid.CellOf(p)); };
  for (size_t i = 0; i < links.size(); ++i)
    for (size_t end = 0; end < 2; ++end)
      if (region(links[i].ends[end]) == from && region(links[i].ends[1 - end]) == to) return std::pair{i, end};
  return std::nullopt;
}

}  // namespace

std::optional<Path> FindPath(const WalkGrid& grid, engine::Vec3 from, engine::Vec3 to,
                             std::span<const Link> links) {
  const std::optional<Cell> start = grid.NearestWalkable(from);
  if (!start) return std::nullopt;
  const int region = grid.Region(*start);
  std::optional<std::pair<size_t, size_t>> link;
  if (const std::optional<Cell> nearest = grid.NearestWalkable(to); nearest && grid.Region(*nearest) != region) {
    link = LinkBetween(grid, links, region, grid.Region(*nearest));
    // From here on the near end of the link is the goal. Without a link, `to` stays across and the
    // nearest cell on this side is used below.
    if (link) to = links[link->first].ends[link->second];
  }
  const Cell wanted = grid.CellOf(to);
  const bool exact = grid.Region(wanted) == region;
  const Cell goal = exact ? wanted : *grid.NearestWalkable(to, region);

  std::vector<engine::Vec3> points;
  for (Cell c : Search(grid, *start, goal)) points.push_back(grid.Centre(c));
  const float groundY = points.front().y;
  // Ends on the requested spot instead of its cell's centre, at the height of the first point.
  if (exact) points.back() = {to.x, groundY, to.z};
  Path path;
  path.points = Straighten(grid, points);
  if (link) {
    path.link = link->first;
    path.end = link->second;
  }
  return path;
}

}  // namespace bot
