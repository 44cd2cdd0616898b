#pragma once
// The sizes of the last large reads by path, so that the next read of the same node (the whole
// leaderboard, fetched again and again) reserves its memory once instead of growing into it:
// growing copies the tree several times and touches twice the memory it ends up using.

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace services::embedded {

class ReadSizeHints {
 public:
  struct Size {
    size_t nodes = 0;
    size_t textBytes = 0;
  };
  static constexpr size_t kLargeRead = 1024;  // nodes; smaller reads are not worth remembering
  static constexpr size_t kMaxPaths = 16;

  // What the last large read of the path held; zeros when none is known.
  Size For(const std::string& path) const;
  void Remember(const std::string& path, Size size);

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Size> sizes_;
};

}  // namespace services::embedded
