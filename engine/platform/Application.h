#pragma once
// Application services: which platform the game runs on, opening a web page, and the graphics
// quality level.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android };

class Application {
 public:
  // Desktop unless overridden (a flag or a test can make the game take its Android paths).
  static RuntimePlatform Platform();
  static void SetPlatformOverride(RuntimePlatform platform);
  static void ClearPlatformOverride();
  static bool IsAndroid() { return Platform() == RuntimePlatform::Android; }

  // Opens the address in the system's browser: the opener is started directly (no shell), with
  // the address as its one argument. Only http and https addresses are opened. False on failure.
  static bool OpenURL(std::string_view url);
  // Tests replace the opener to see what would be opened.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);
};

class QualitySettings {
 public:
  static constexpr int kLevelCount = 3;  // 0 Low, 1 Medium, 2 High
  static int GetQualityLevel();
  // Levels outside 0..2 are clamped into range, as a player's settings file might hold anything.
  static void SetQualityLevel(int level);
};

}  // namespace engine
