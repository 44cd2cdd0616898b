#pragma once
// The device's key-value preference store: integers, floats and texts by key. Every write is
// visible to later reads at once and is durable when it returns (SQLite in WAL mode, one row
// per key, in the data folder). Main thread only.
//
// A store file that cannot be read or is corrupt is moved aside (renamed, never overwritten),
// a console error says so, and the game goes on with an empty store.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Opens (creating when absent) "<dataDir>/prefs.db".
  explicit PreferenceStore(const std::filesystem::path& dataDir);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store that the game's Prefs calls use; set by whoever owns one.
  static PreferenceStore* Current();
  static void SetCurrent(PreferenceStore* store);

  // Absent keys, and keys holding another type, read as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;  // whatever its type
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& FilePath() const;
  // False when the store fell back to memory (its file could not be opened or set aside).
  bool IsPersistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// What game components call: the current store.
struct Prefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Changes with every write through Prefs: a reader that shows a stored value can tell cheaply,
  // each frame, whether to read it again.
  static uint64_t Revision();
};

}  // namespace engine
