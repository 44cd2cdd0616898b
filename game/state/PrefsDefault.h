#pragma once
// The absent-key default most components use: the stored value, or the default, stored now.

#include <cstdint>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

inline int32_t GetIntOrStore(std::string_view key, int32_t absent) {
  if (engine::Prefs::HasKey(key)) return engine::Prefs::GetInt(key);
  engine::Prefs::SetInt(key, absent);
  return absent;
}
