/*
 * Writes, reads and removes small private files so that other processes see a whole file or none.
 * New content goes to a temporary file beside the target, which is then put in place by rename()
 * when it may replace the old file, or by link() when it must not. ReadOrCreateSecret builds on
 * both ways and finishes by reading back what is on disk.
 */
#include "services/embedded/PrivateFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/sqlite/StoreFiles.h"

namespace services::embedded {
namespace {

// The process id separates processes and the counter separates calls within one, as in
// "session.tmp.4242.0". Staying in the same folder keeps rename() and link() within one file
// system, which both require.
std::filesystem::path TempBeside(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  return file.string() + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
}

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& file) {
  throw std::runtime_error(what + " \"" + engine::LogSafe(file.string()) + "\": " + std::strerror(errno));
}

// A new private file holding `content`, flushed to disk.
void WriteNew(const std::filesystem::path& file, std::string_view content) {
  // O_EXCL refuses a name that already exists, symbolic links included, so the content only goes
  // into a file made here.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) ThrowErrno("cannot create", file);
  ::fchmod(fd, 0600);  // whatever the umask
  size_t done = 0;
  // write() may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
  // remaining 6 from offset 4.
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      ::unlink(file.c_str());
      ThrowErrno("cannot write", file);
    }
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
}

void MakeFolderOf(const std::filesystem::path& file) {
  if (auto error = engine::sqlite::MakePrivateFolder(file.parent_path()); !error.empty())
    throw std::runtime_error("cannot create the folder of \"" + engine::LogSafe(file.string()) + "\": " + error);
}

}  // namespace

void WritePrivateFile(const std::filesystem::path& file, std::string_view content) {
  MakeFolderOf(file);
  auto temp = TempBeside(file);
  WriteNew(temp, content);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    ThrowErrno("cannot replace", file);
  }
}

std::optional<std::string> ReadPrivateFile(const std::filesystem::path& file, int* error) {
  // Reads errno, so it must run before another call can change it.
  auto fail = [error]() -> std::optional<std::string> {
    if (error) *error = errno;
    return std::nullopt;
  };
  // Done before the open; a failure only warns and the read goes on.
  if (auto problem = engine::sqlite::MakeFilePrivate(file); !problem.empty())
    engine::Console::Warning("A private file may be readable by other users: " + problem);
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail();
  std::string content;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close() may overwrite errno, which fail() still has to report.
      int readError = errno;
      ::close(fd);
      errno = readError;
      return fail();
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return content;
}

std::string ReadOrCreateSecret(const std::filesystem::path& file, size_t size, bool* replaced) {
  if (replaced) *replaced = false;
  int error = 0;
  auto existing = ReadPrivateFile(file, &error);
  if (existing && existing->size() == size) return *existing;
  // Only ENOENT counts as absent. Making a new secret after, say, a permission error would
  // invalidate the tokens signed with the one still there.
  if (!existing && error != ENOENT) {
    errno = error;
    ThrowErrno("cannot read", file);
  }
  MakeFolderOf(file);
  std::string secret(size, '\0');
  // Clears this buffer on every way out, exceptions included.
  struct Wipe {
    std::string& bytes;
    ~Wipe() { sodium_memzero(bytes.data(), bytes.size()); }
  } wipe{secret};
  randombytes_buf(secret.data(), secret.size());
  if (existing) {
    // Damaged: nothing signed with it can be trusted, so a new secret takes its place.
    WritePrivateFile(file, secret);
    if (replaced) *replaced = true;
  } else {
    // The secret is complete before link() gives it its final name, so a racing reader cannot find
    // half of it.
    auto temp = TempBeside(file);
    WriteNew(temp, secret);
    // link() never replaces: of two racing processes, the first secret stays.
    bool linked = ::link(temp.c_str(), file.c_str()) == 0;
    // Saved because unlink() may change errno. EEXIST means another process was first, which is no
    // failure here.
    int linkError = errno;
    ::unlink(temp.c_str());
    if (!linked && linkError != EEXIST) {
      errno = linkError;
      ThrowErrno("cannot create", file);
    }
  }
  // What is on disk now, which a racing process may have written.
  auto kept = ReadPrivateFile(file);
  if (!kept || kept->size() != size)
    throw std::runtime_error("the secret file \"" + engine::LogSafe(file.string()) + "\" could not be made");
  return *kept;
}

void RemovePrivateFileHolding(const std::filesystem::path& file, std::string_view content) {
  // Files are only ever replaced whole (a rename), so what was read is what would be removed,
  // unless another process replaces it in the moment between.
  if (auto held = ReadPrivateFile(file); held && *held == content) ::unlink(file.c_str());
}

}  // namespace services::embedded
