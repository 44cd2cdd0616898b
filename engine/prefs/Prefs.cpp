/*
 * Forwards static preference calls to whichever store is current, looked up afresh on each call.
 * With no store, reads give back the caller's default, writes do nothing, and the console gets an
 * error. Setters and deletes also advance a shared counter, so a reader that remembers its last
 * value can tell that something may have changed.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

// The current store, or null after one console error saying which call went without one.
PreferenceStore* StoreFor(std::string_view call, std::string_view key, bool keyed = true) {
  PreferenceStore* store = PreferenceStore::Current();
  if (store == nullptr) {
    std::string text = "Prefs.";
    text += call;
    // A call that takes no key is reported as Prefs.DeleteAll(), one with a key as
    // Prefs.GetInt("volume").
    text += keyed ? "(\"" + LogSafe(key) + "\")" : "()";
    Console::Error(text + ": no preference store is open; behaving as an empty store");
  }
  return store;
}

// Advanced before the store is looked up, so it moves even when no store is open or the value
// written equals the old one.
uint64_t g_revision = 0;

}  // namespace

uint64_t Prefs::Revision() { return g_revision; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
  PreferenceStore* store = StoreFor("GetInt", key);
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  PreferenceStore* store = StoreFor("GetFloat", key);
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  PreferenceStore* store = StoreFor("GetString", key);
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  ++g_revision;
  if (PreferenceStore* store = StoreFor("SetInt", key)) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  ++g_revision;
  if (PreferenceStore* store = StoreFor("SetFloat", key)) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  ++g_revision;
  if (PreferenceStore* store = StoreFor("SetString", key)) store->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
  PreferenceStore* store = StoreFor("HasKey", key);
  return store && store->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
  ++g_revision;
  if (PreferenceStore* store = StoreFor("DeleteKey", key)) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
  ++g_revision;
  if (PreferenceStore* store = StoreFor("DeleteAll", {}, false)) store->DeleteAll();
}

Prefs::Batch::Batch() {
  // Built in place because the store's batch can be neither copied nor moved. It keeps a
  // reference, so the store has to outlive this object.
  if (PreferenceStore* store = StoreFor("Batch", {}, false)) batch_.emplace(*store);
}

}  // namespace engine
