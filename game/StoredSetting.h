#pragma once
// The store's absent-key rule for a setting: its stored integer, or `fallback`, which is stored
// at once when the key is absent.

#include <string_view>

#include "engine/prefs/PreferenceStore.h"

inline int GetIntStoringDefault(std::string_view key, int fallback) {
  if (engine::Prefs::HasKey(key)) return engine::Prefs::GetInt(key);
  engine::Prefs::SetInt(key, fallback);
  return fallback;
}
