/*
 * Tries ever weaker ways of getting a preferences database and says in the log which one was used.
 * OpenStore prepares the folder, then opens the file. Corruption leads to moving the file aside
 * and starting an empty one, while a file that exists but will not open for another reason is
 * copied into memory. When a step fails with nothing better left, InMemory supplies an empty
 * store. The persistent flag in the result tells the caller whether writes reach the disk.
 */
#include "engine/prefs/OpenStore.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/QuotedPath.h"
#include "engine/sqlite/StoreFiles.h"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotKept = "keeping preferences in memory; progress will not be kept";


// The store is still usable, only not as private as it should be.
void MakePrivate(const fs::path& file) {
  // An empty string means success. A failure only warns, and opening goes on.
  if (std::string error = sqlite::MakeStoreFilesPrivate(file); !error.empty())
    Console::Warning("Preferences: the store may be readable by other users: " + LogSafe(error, 400));
}

// The database in the result may be null, and callers have to allow for that.
OpenedStore InMemory() {
  OpenResult opened = PrefsDatabase::OpenInMemory();
  if (!opened.database)
    Console::Error("Preferences: cannot create a store in memory (" + opened.error +
                   "); every preference reads as its default");
  return {std::move(opened.database), false};
}

// problem names the file and what is wrong with it.
OpenedStore SetAsideAndStartAfresh(const fs::path& file, const std::string& problem) {
  sqlite::AsideResult aside = sqlite::MoveStoreAside(file);
  // With the damaged file still in place, opening the same path would only meet it again, so no
  // new store is tried there.
  if (!aside.moved) {
    Console::Error("Preferences: " + problem + " and could not be moved aside (" + LogSafe(aside.error, 400) + "); " +
                   std::string(kNotKept));
    return InMemory();
  }
  MakePrivate(file);
  OpenResult fresh = PrefsDatabase::OpenFile(file);
  if (!fresh.database) {
    Console::Error("Preferences: " + problem + "; moved it aside to " + QuotedPath(aside.aside) +
                   " but cannot create a new store (" + fresh.error + "); " + std::string(kNotKept));
    return InMemory();
  }
  Console::Error("Preferences: " + problem + "; moved it aside to " + QuotedPath(aside.aside) +
                 " and started an empty store");
  // Persistent although the old values are gone: new writes do reach the file.
  return {std::move(fresh.database), true};
}

std::string Corrupt(const fs::path& file, const std::string& error) {
  return QuotedPath(file) + " is corrupt (" + error + ")";
}

}  // namespace

OpenedStore OpenStore(const fs::path& dataDir, const fs::path& file) {
  if (std::string error = sqlite::MakePrivateFolder(dataDir); !error.empty()) {
    Console::Error("Preferences: cannot create the data folder " + QuotedPath(dataDir) + " (" + error + "); " +
                   std::string(kNotKept));
    return InMemory();
  }
  MakePrivate(file);
  OpenResult opened = PrefsDatabase::OpenFile(file);
  if (opened.database) return {std::move(opened.database), true};
  // This comes before the other failure cases because only corruption justifies moving the
  // player's file.
  if (IsCorruption(opened.code)) return SetAsideAndStartAfresh(file, Corrupt(file, opened.error));
  // With no store files on disk there is nothing to copy, so the failure was in creating one.
  if (!sqlite::StoreFilesExist(file)) {
    Console::Error("Preferences: cannot create " + QuotedPath(file) + " (" + opened.error + "); " + std::string(kNotKept));
    return InMemory();
  }
  // Only a file that fails its check is set aside: one we may not write to (read-only, another
  // user's, in a read-only folder) is left exactly as it is, and the game plays on a copy.
  OpenResult copy = PrefsDatabase::OpenCopyInMemory(file);
  if (copy.database) {
    Console::Error("Preferences: cannot write to " + QuotedPath(file) + " (" + opened.error +
                   "); using a copy of it in memory, so changes will not be kept");
    return {std::move(copy.database), false};
  }
  // The first open may have failed for another reason, such as permissions, so damage can first
  // show while copying.
  if (IsCorruption(copy.code)) return SetAsideAndStartAfresh(file, Corrupt(file, copy.error));
  Console::Error("Preferences: cannot read " + QuotedPath(file) + " (" + copy.error + "), left as it is; " +
                 std::string(kNotKept));
  return InMemory();
}

// The action in what must read on from "trying to": read "score" gives "turned out corrupt on
// trying to read "score"".
OpenedStore ReplaceCorruptStore(const fs::path& file, std::string_view what, std::string_view error) {
  return SetAsideAndStartAfresh(file, QuotedPath(file) + " turned out corrupt on trying to " + std::string(what) +
                                          " (" + std::string(error) + ")");
}

}  // namespace engine::prefs
