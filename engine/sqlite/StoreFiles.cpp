#include "engine/sqlite/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace engine::sqlite {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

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
  fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  for (int n = 1;; ++n) {
    fs::path candidate = base;
    if (n > 1) {
      candidate += "-";
      candidate += std::to_string(n);
    }
    bool taken = Exists(candidate);
    for (auto suffix : kCompanions) taken = taken || Exists(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

bool Writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Takes group and other permissions off a regular file (made 0600 when `create` and absent).
std::string RestrictToOwner(const fs::path& file, bool create) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    if (errno == ENOENT && !create) return {};
    return "cannot open \"" + LogSafe(file.string()) + "\": " + std::strerror(errno);
  }
  std::string error;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 07700) != 0)
    error = "cannot make \"" + LogSafe(file.string()) + "\" private: " + std::strerror(errno);
  ::close(fd);
  return error;
}

// Takes group and other permissions off a folder of ours that we may write to.
void RestrictFolderToOwner(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & 077) == 0 || st.st_uid != ::geteuid() || !Writable(folder))
    return;
  if (::chmod(folder.c_str(), st.st_mode & 07700) != 0)
    Console::Warning("The data folder \"" + LogSafe(folder.string()) + "\" may be readable by other users: " +
                     std::strerror(errno));
}

}  // namespace

bool StoreFilesExist(const fs::path& file) {
  bool any = Exists(file);
  for (auto suffix : kCompanions) any = any || Exists(WithSuffix(file, suffix));
  return any;
}

AsideResult MoveStoreAside(const fs::path& file) {
  AsideResult result;
  result.aside = FreeAsideName(file);
  std::error_code ec;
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
    fs::rename(companion, WithSuffix(result.aside, suffix), ec);
    if (ec) {
      result.error = "could not rename \"" + LogSafe(companion.string()) + "\": " + ec.message();
      return result;
    }
  }
  result.moved = true;
  return result;
}

std::string MakePrivateFolder(const fs::path& given) {
  const fs::path folder = given.has_filename() ? given : given.parent_path();  // "data/" is "data"
  std::error_code ec;
  if (fs::is_directory(folder, ec)) {
    RestrictFolderToOwner(folder);
    return {};
  }
  if (folder.has_parent_path()) {
    fs::create_directories(folder.parent_path(), ec);
    if (ec) return ec.message();
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  if (!fs::is_directory(folder, ec)) return "it is not a folder";
  RestrictFolderToOwner(folder);  // another process may have made it first
  return {};
}

std::string MakeFilePrivate(const fs::path& file) {
  if (!Exists(file) || !Writable(file)) return {};
  return RestrictToOwner(file, false);
}

std::string MakeStoreFilesPrivate(const fs::path& file) {
  // A store we may not write is left exactly as it is; opening it says why.
  if (!Writable(FolderOf(file)) || (Exists(file) && !Writable(file))) return {};
  if (auto error = RestrictToOwner(file, true); !error.empty()) return error;
  for (auto suffix : kCompanions)
    if (auto error = MakeFilePrivate(WithSuffix(file, suffix)); !error.empty()) return error;
  return {};
}

}  // namespace engine::sqlite
