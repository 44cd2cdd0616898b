/*
 * Makes a uniquely named folder under the system's temporary folder and deletes it with the
 * object.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace mvtest {

TempDir::TempDir(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);  // a test may have locked it
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mvtest
