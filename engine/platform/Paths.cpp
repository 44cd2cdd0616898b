/*
 * Builds the per-user data and config paths from environment variables, without creating the
 * folders.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace engine {
namespace {
// An empty variable counts as unset; without a usable HOME the path is relative to the working
// directory.
std::filesystem::path FromXdg(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v) return std::filesystem::path(v) / "monsoon";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallback / "monsoon";
}
}  // namespace

std::filesystem::path DefaultDataDir() { return FromXdg("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path DefaultConfigDir() { return FromXdg("XDG_CONFIG_HOME", ".config"); }

}  // namespace engine
