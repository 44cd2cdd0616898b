#pragma once
// The files of one SQLite store on disk: the file and its companions (-wal, -shm, -journal).
//
// Setting a bad store aside: the set is renamed to "<file>.corrupt-<UTC time>", never
// overwritten or deleted, so nothing in it is lost.
//
// Keeping a store private: its folder is made 0700, and the file and its companions are 0600
// (SQLite gives the companions the file's own mode when it makes them).

#include <filesystem>
#include <string>

namespace engine::sqlite {

struct AsideResult {
  bool moved = false;             // the file and every companion now sit under the new name
  std::filesystem::path aside;    // the new name of the file
  std::string error;              // why not, when not moved
};

AsideResult MoveStoreAside(const std::filesystem::path& file);

// Whether the file or one of its companions exists.
bool StoreFilesExist(const std::filesystem::path& file);

// Makes the folder (and missing parents); the folder itself is made 0700, an existing one is
// left as it is. The empty text, or what went wrong.
std::string MakePrivateFolder(const std::filesystem::path& folder);

// Creates the file 0600 when absent, and takes away every permission of group and others from
// the file and its companions. The empty text, or what went wrong.
std::string MakeStoreFilesPrivate(const std::filesystem::path& file);

}  // namespace engine::sqlite
