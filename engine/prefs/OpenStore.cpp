#include "engine/prefs/OpenStore.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/sqlite/StoreFiles.h"

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotKept = "keeping preferences in memory; progress will not be kept";

std::string Quoted(const fs::path& path) {
  std::string text(1, '"');
  text += path.string();
  text += '"';
  return text;
}

// Failures that say nothing against the file itself; setting it aside would hide good progress.
bool IsTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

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
  if (!aside.moved) {
    Console::Error("Preferences: " + problem + " and could not be moved aside (" + aside.error + "); " +
                   std::string(kNotKept));
    return InMemory();
  }
  OpenResult fresh = PrefsDatabase::OpenFile(file);
  if (!fresh.database) {
    Console::Error("Preferences: " + problem + "; moved it aside to " + Quoted(aside.aside) +
                   " but cannot create a new store (" + fresh.error + "); " + std::string(kNotKept));
    return InMemory();
  }
  Console::Error("Preferences: " + problem + "; moved it aside to " + Quoted(aside.aside) +
                 " and started an empty store");
  return {std::move(fresh.database), true};
}

}  // namespace

OpenedStore OpenStore(const fs::path& dataDir, const fs::path& file) {
  if (std::string error = sqlite::MakePrivateFolder(dataDir); !error.empty()) {
    Console::Error("Preferences: cannot create the data folder " + Quoted(dataDir) + " (" + error + "); " +
                   std::string(kNotKept));
    return InMemory();
  }
  OpenResult opened = PrefsDatabase::OpenFile(file);
  if (opened.database) return {std::move(opened.database), true};
  if (IsTransient(opened.code) || !sqlite::StoreFilesExist(file)) {
    Console::Error("Preferences: cannot open " + Quoted(file) + " (" + opened.error + "); " +
                   std::string(kNotKept));
    return InMemory();
  }
  return SetAsideAndStartAfresh(file, Quoted(file) + " is corrupt or unreadable (" + opened.error + ")");
}

OpenedStore ReplaceCorruptStore(const fs::path& file, std::string_view what, std::string_view error) {
  return SetAsideAndStartAfresh(file, Quoted(file) + " turned out corrupt on trying to " + std::string(what) +
                                          " (" + std::string(error) + ")");
}

}  // namespace engine::prefs
