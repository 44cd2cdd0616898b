/*
 * Renames a store file and its SQLite companions to one shared, unused name stamped with the time.
 * The free name is settled first, then the main file moves, then each companion that exists; the
 * first failed rename stops the work and is reported in the result.
 */
#include "engine/prefs/StoreAside.h"

#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// Looks at a link itself rather than its target, so a dangling link still counts as a taken name.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A name that none of the set's files holds yet, so a rename never replaces an earlier one.
fs::path FreeAsideName(const fs::path& file) {
  // The stamp is only as fine as a second, so a second set within it gets "-2", the next "-3".
  fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  for (int n = 1;; ++n) {
    fs::path candidate = base;
    if (n > 1) {
      candidate += "-";
      candidate += std::to_string(n);
    }
    bool taken = Exists(candidate);
    // A leftover "-wal" under the candidate name is enough to reject it, even if the main name is
    // free.
    for (auto suffix : kCompanions) taken = taken || Exists(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

}  // namespace

bool StoreFilesExist(const fs::path& file) {
  bool any = Exists(file);
  // True even when only a companion is left without its main file.
  for (auto suffix : kCompanions) any = any || Exists(WithSuffix(file, suffix));
  return any;
}

AsideResult MoveStoreAside(const fs::path& file) {
  AsideResult result;
  result.aside = FreeAsideName(file);
  std::error_code ec;
  // A missing main file is no error; its companions are still moved.
  if (Exists(file)) {
    fs::rename(file, result.aside, ec);
    if (ec) {
      result.error = ec.message();
      return result;
    }
  }
  // A log left behind would be replayed into the fresh store, so each one must go too.
  for (auto suffix : kCompanions) {
    fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    // Each suffix goes after the new name, which keeps the set paired: SQLite looks for a log
    // under the file's full name plus "-wal".
    fs::rename(companion, WithSuffix(result.aside, suffix), ec);
    if (ec) {
      result.error = "could not rename \"" + companion.string() + "\": " + ec.message();
      // Files renamed before the failure keep their new names, although moved stays false.
      return result;
    }
  }
  result.moved = true;
  return result;
}

}  // namespace engine::prefs
