#pragma once
// A store path as the console lines name it: quoted, and safe for one line whatever it holds.

#include <filesystem>
#include <string>

#include "engine/core/LogText.h"

namespace engine::prefs {

inline std::string QuotedPath(const std::filesystem::path& path) { return "\"" + LogSafe(path.string(), 300) + "\""; }

}  // namespace engine::prefs
