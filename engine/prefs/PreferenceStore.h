#pragma once
// The device's key-value preference store: integers, floats and texts by key (SQLite in WAL
// mode, one row per key, in the data folder). Every write is visible to later reads at once.
// When a write returns it survives the process being killed; it survives a power cut once a
// background thread has synced it, within WalFlusher::kSyncDelay. Main thread only.
//
// A store file that fails its integrity check is moved aside (renamed, never overwritten), a
// console error says so, and the game goes on with an empty store. A file that cannot be written
// or read is left as it is, and the game goes on with a copy of it in memory (or an empty one).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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

  // Writes made while a batch is open are seen by reads at once and reach the file together
  // when the outermost batch ends: a process killed before that finds the store as it was
  // before the batch, one killed after it finds every write. Batches nest.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store_;
  };

  // Called after each write or delete has been made, with its key (empty for DeleteAll): the
  // place where a test puts a fault.
  void SetAfterWrite(std::function<void(std::string_view key)> hook);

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
  // A batch of the current store (PreferenceStore::Batch); nothing without one.
  class Batch {
   public:
    Batch();

   private:
    std::optional<PreferenceStore::Batch> batch_;
  };
  // Changes with every write through Prefs: a reader that shows a stored value can tell cheaply,
  // each frame, whether to read it again.
  static uint64_t Revision();
};

}  // namespace engine
