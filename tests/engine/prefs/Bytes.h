#pragma once
// Whole-file byte reads and writes for the store's recovery tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace engine::test
