/*
 * Keeps read sizes by path under a mutex, dropping a path once its read turns small.
 */
#include "services/embedded/ReadSizeHints.h"

namespace services::embedded {

ReadSizeHints::Size ReadSizeHints::For(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = sizes_.find(path);
  return it == sizes_.end() ? Size{} : it->second;
}

void ReadSizeHints::Remember(const std::string& path, Size size) {
  std::lock_guard lock(mutex_);
  if (size.nodes < kLargeRead) {
    sizes_.erase(path);
    return;
  }
  // A 17th path empties the map and starts again; updating a known path clears nothing.
  if (sizes_.size() >= kMaxPaths && !sizes_.contains(path)) sizes_.clear();
  sizes_[path] = size;
}

}  // namespace services::embedded
