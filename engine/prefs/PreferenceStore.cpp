/*
 * Reads and writes keyed preferences through one database connection, with each operation passing
 * through Impl::Run. Run reports failures, swaps a corrupt file for a fresh store and calls the
 * after-write hook, so the public methods only supply a lambda and a description. Batches nest by
 * a depth counter, and only the outermost one opens and commits a transaction. With no database at
 * all, reads give their defaults and writes do nothing.
 */
#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/OpenStore.h"
#include "engine/prefs/QuotedPath.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {
namespace {

// Not owned; the destructor clears it if it still points to the store being destroyed.
PreferenceStore* g_current = nullptr;

// SQLite's step results: ROW means a row is ready, DONE that the statement finished. Any other
// code, SQLITE_OK included, counts as failure here.
bool Succeeded(int rc) { return rc == SQLITE_ROW || rc == SQLITE_DONE; }

// What an operation was doing, for the console; only put into words when it fails.
struct Doing {
  // Both views borrow the caller's text, so a Doing must not outlive the call it describes.
  std::string_view action;
  std::string_view key;
  bool keyed = true;

  std::string Text() const {
    std::string text(action);
    if (keyed) text += " \"" + LogSafe(key) + "\"";
    return text;
  }
};

}  // namespace

struct PreferenceStore::Impl {
  std::filesystem::path file;
  std::unique_ptr<prefs::PrefsDatabase> database;  // null when not even memory could hold one
  bool persistent = false;
  int batchDepth = 0;
  bool inTransaction = false;  // the outermost batch's transaction is open on database
  std::function<void(std::string_view)> afterWrite;

  // Depth is counted even if the transaction fails to start, so that each EndBatch still matches
  // its BeginBatch.
  void BeginBatch() {
    if (batchDepth++ == 0) BeginTransaction();
  }

  void BeginTransaction() {
    if (!database) return;
    inTransaction = Succeeded(database->Begin());
    if (!inTransaction)
      Console::Error("Preferences: could not start a batch of writes in " + prefs::QuotedPath(file) + " (" +
                     database->LastError() + "); its writes are made one by one");
  }

  void EndBatch() {
    // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer one
    // takes it to 0 and commits.
    if (--batchDepth > 0 || !inTransaction) return;
    inTransaction = false;
    // The database can be null here if replacing a corrupt store during the batch yielded none.
    if (!database || Succeeded(database->Commit())) return;
    // Taken before Rollback, which runs on the same connection and could replace the message.
    const std::string error = database->LastError();
    database->Rollback();
    Console::Error("Preferences: could not save a batch of writes in " + prefs::QuotedPath(file) + " (" + error +
                   "); none of them was kept");
  }

  // Runs op on the database. A corrupt file is set aside and a write runs again on the fresh
  // store, so the value is not lost; any other failure is reported and reads as the default.
  template <class Op>
  int Run(Doing doing, bool isWrite, Op&& op) {
    // Not a success code, so HasKey answers false. Nothing is logged, as OpenStore reported the
    // missing database when it arose.
    if (!database) return SQLITE_MISUSE;
    int rc = op(*database);
    if (Succeeded(rc)) return Written(doing, isWrite, rc);
    std::string error = database->LastError();
    // A store in memory has no file of its own to set aside, so its corruption is handled as an
    // ordinary failure.
    if (persistent && prefs::IsCorruption(rc)) {
      // The connection must be closed before ReplaceCorruptStore moves the file; the error text
      // was saved above for the same reason.
      database->CloseUntouched();
      prefs::OpenedStore fresh = prefs::ReplaceCorruptStore(file, doing.Text(), error);
      database = std::move(fresh.database);
      persistent = fresh.persistent;
      // The batch's earlier writes went with the damaged file; the rest stay together.
      if (inTransaction) BeginTransaction();
      // A read is not repeated, since the replacement store is empty; the caller keeps its
      // default.
      if (!database || !isWrite) return rc;
      // One retry only: a second failure is reported below, even if it is corruption again.
      rc = op(*database);
      if (Succeeded(rc)) return Written(doing, isWrite, rc);
      error = database->LastError();
    }
    Console::Error("Preferences: could not " + doing.Text() + " in " + prefs::QuotedPath(file) + " (" +
                   error + ")");
    return rc;
  }

  int Written(const Doing& doing, bool isWrite, int rc) const {
    // Runs after each successful write, so inside a batch it comes before the commit. DeleteAll
    // passes an empty key.
    if (isWrite && afterWrite) afterWrite(doing.key);
    return rc;
  }
};

PreferenceStore::PreferenceStore(const std::filesystem::path& dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->file = dataDir / "prefs.db";
  prefs::OpenedStore opened = prefs::OpenStore(dataDir, impl_->file);
  impl_->database = std::move(opened.database);
  impl_->persistent = opened.persistent;
}

PreferenceStore::~PreferenceStore() {
  if (g_current == this) g_current = nullptr;
}

PreferenceStore* PreferenceStore::Current() { return g_current; }

void PreferenceStore::SetCurrent(PreferenceStore* store) { g_current = store; }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  // Seeded with the default, which is what the caller gets unless ReadInt overwrites it; the float
  // and string getters work the same way.
  int value = defaultValue;
  impl_->Run({"read", key}, false, [&](prefs::PrefsDatabase& db) { return db.ReadInt(key, value); });
  return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  float value = defaultValue;
  impl_->Run({"read", key}, false, [&](prefs::PrefsDatabase& db) { return db.ReadFloat(key, value); });
  return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string value(defaultValue);
  impl_->Run({"read", key}, false, [&](prefs::PrefsDatabase& db) { return db.ReadText(key, value); });
  return value;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  impl_->Run({"write", key}, true, [&](prefs::PrefsDatabase& db) { return db.WriteInt(key, value); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  impl_->Run({"write", key}, true, [&](prefs::PrefsDatabase& db) { return db.WriteFloat(key, value); });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Run({"write", key}, true, [&](prefs::PrefsDatabase& db) { return db.WriteText(key, value); });
}

bool PreferenceStore::HasKey(std::string_view key) const {
  int rc = impl_->Run({"read", key}, false, [&](prefs::PrefsDatabase& db) { return db.Find(key); });
  // Find succeeds with DONE when the key is absent, so only ROW means present.
  return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  impl_->Run({"delete", key}, true, [&](prefs::PrefsDatabase& db) { return db.Delete(key); });
}

void PreferenceStore::DeleteAll() {
  impl_->Run({"delete every key", {}, false}, true, [](prefs::PrefsDatabase& db) { return db.DeleteAll(); });
}

// Keeps a reference, so the store must outlive the batch; the commit happens when the outermost
// Batch leaves its scope.
PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) { store_.impl_->BeginBatch(); }

PreferenceStore::Batch::~Batch() { store_.impl_->EndBatch(); }

void PreferenceStore::SetAfterWrite(std::function<void(std::string_view key)> hook) {
  impl_->afterWrite = std::move(hook);
}

const std::filesystem::path& PreferenceStore::FilePath() const { return impl_->file; }

// Can turn false during a session, when a corrupt file is replaced by a store in memory.
bool PreferenceStore::IsPersistent() const { return impl_->persistent; }

}  // namespace engine
