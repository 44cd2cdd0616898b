#pragma once
// A fresh folder for one test, removed afterwards.

#include <filesystem>
#include <string>

namespace mvtest {

class TempDir {
 public:
  explicit TempDir(const std::string& tag = "mv");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace mvtest
