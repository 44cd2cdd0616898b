#pragma once
// The files of one SQLite store on disk: the file and its companions (-wal, -shm, -journal).
//
// Setting a bad store aside: the set is renamed to "<file>.corrupt-<UTC time>", never
// overwritten or deleted, so nothing in it is lost.
//
// Keeping a store private: its folder is made 0700, and the file and its companions are 0600
// (SQLite gives the companions the file's own mode when it makes them). Looser modes found on
// opening are tightened.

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

// Makes the folder (and missing parents) 0700; an existing one of ours that we may write to
// loses every permission of group and others (a console warning when it cannot). The empty
// text, or why the folder cannot be had.
std::string MakePrivateFolder(const std::filesystem::path& folder);

// Takes away every permission of group and others from an existing file that we may write to;
// an absent or read-only one is left as it is. The empty text, or what went wrong.
std::string MakeFilePrivate(const std::filesystem::path& file);

// Creates the file 0600 when absent, and makes the file and its companions private as
// MakeFilePrivate does. A store in a folder we may not write to, or whose file we may not
// write, is left exactly as it is. The empty text, or what went wrong.
std::string MakeStoreFilesPrivate(const std::filesystem::path& file);

}  // namespace engine::sqlite
