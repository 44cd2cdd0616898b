#pragma once
// Setting a bad store file aside: it and its SQLite companions (-wal, -shm, -journal) are renamed
// to "<file>.corrupt-<UTC time>", never overwritten or deleted, so nothing in them is lost.

#include <filesystem>
#include <string>

namespace engine::prefs {

struct AsideResult {
  bool moved = false;             // the file and every companion now sit under the new name
  std::filesystem::path aside;    // the new name of the file
  std::string error;              // why not, when not moved
};

AsideResult MoveStoreAside(const std::filesystem::path& file);

// Whether the file or one of its companions exists.
bool StoreFilesExist(const std::filesystem::path& file);

}  // namespace engine::prefs
