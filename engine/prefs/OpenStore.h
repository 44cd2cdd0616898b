#pragma once
// Getting a working store whatever state the data folder is in. Every failure is one console
// error line naming the file and what was done about it; the worst case is a store in memory.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/prefs/PrefsDatabase.h"

namespace engine::prefs {

struct OpenedStore {
  std::unique_ptr<PrefsDatabase> database;  // null only when not even memory could hold one
  bool persistent = false;
};

// Opens "file" inside dataDir, creating both when absent. A file that fails its integrity check
// is set aside; one that cannot be written is left as it is and copied into memory.
OpenedStore OpenStore(const std::filesystem::path& dataDir, const std::filesystem::path& file);

// The open store reported corruption while doing "what"; its connection is already closed.
OpenedStore ReplaceCorruptStore(const std::filesystem::path& file, std::string_view what,
                                std::string_view error);

}  // namespace engine::prefs
