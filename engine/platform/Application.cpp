/*
 * Keeps the process-wide platform override, quality level and URL opener behind static calls. An
 * address must pass OpenURL's scheme check before it reaches the current opener, which is
 * SpawnOpener until another is set.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Empty means no override, and Platform then answers LinuxPlayer.
std::optional<RuntimePlatform> g_platformOverride;
int g_qualityLevel = 0;

bool SpawnOpener(const std::string& url) {
  // posix_spawnp with an argument vector: the address never passes through a shell.
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number on failure; success means only that the process started,
  // not that a page opened.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, WNOHANG);  // the opener detaches; do not block the frame on it
  return true;
}

Application::UrlOpener& Opener() {
  static Application::UrlOpener opener = SpawnOpener;
  return opener;
}

}  // namespace

RuntimePlatform Application::Platform() { return g_platformOverride.value_or(RuntimePlatform::LinuxPlayer); }

void Application::SetPlatformOverride(RuntimePlatform platform) { g_platformOverride = platform; }

void Application::ClearPlatformOverride() { g_platformOverride.reset(); }

bool Application::OpenURL(std::string_view url) {
  std::string address(url);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  if (!web) {
    Console::Error("OpenURL: not a web address: " + address);
    return false;
  }
  if (!Opener()(address)) {
    Console::Error("OpenURL: could not start the system's browser for " + address);
    return false;
  }
  return true;
}

// An empty function restores SpawnOpener.
void Application::SetUrlOpener(UrlOpener opener) { Opener() = opener ? std::move(opener) : SpawnOpener; }

int QualitySettings::GetQualityLevel() { return g_qualityLevel; }

// Level 7 becomes 2, and -1 becomes 0.
void QualitySettings::SetQualityLevel(int level) { g_qualityLevel = std::clamp(level, 0, kLevelCount - 1); }

}  // namespace engine
