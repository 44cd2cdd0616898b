#pragma once
// The JSON tree of the embedded backend, one row per leaf keyed by its full path
// ("leaderboard/player123/score"). Keys never hold "/", so a node's subtree is exactly the rows
// whose path starts with "<node>/": one index range. Paths given here are already checked.

#include <memory>
#include <string>
#include <vector>

#include "services/client/DataTree.h"
#include "services/client/Database.h"
#include "services/embedded/ReadSizeHints.h"
#include "services/embedded/Sqlite.h"

namespace services::embedded {

class TreeStore {
 public:
  // The node at the path and everything below it; null when absent. Large reads are sized
  // from, and recorded in, `hints`.
  static std::shared_ptr<const DataTree> Read(Connection& connection, const std::vector<std::string>& path,
                                              ReadSizeHints& hints);
  // Replaces the node at the path in one transaction: its old subtree goes, a leaf on the way
  // down becomes an object, and nothing (std::monostate) deletes the node. Not at the root.
  // With onlyIfAbsent nothing is written where a node is already; false says so.
  static bool Write(Connection& connection, const std::vector<std::string>& path, const WriteValue& value,
                    bool onlyIfAbsent = false);
};

}  // namespace services::embedded
