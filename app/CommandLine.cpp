/*
 * Turns the argument list into AppOptions, or into a message and an exit code. ParseCommandLine
 * walks the arguments once from left to right; a flag that takes a value pulls it from the next
 * place, and the first bad argument ends the walk through Fail. Options that affect each other are
 * settled after the walk, so their order on the line does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

constexpr const char* kUsage =
    "usage: monsoon [--headless] [--scene N] [--frames K] [--data-dir DIR] [--content-dir DIR] [--android] [--offline]\n"
    "               [--size WxH] [--fullscreen | --windowed] [--quality Q] [--settings FILE]\n"
    "               [--screenshot FILE.png] [--backend URL]\n"
    "  --headless        run without a window on the virtual clock\n"
    "  --scene N         start with the scene of build index N (default 0, the start-up scene)\n"
    "  --frames K        with --headless or --screenshot: run K frames, then exit\n"
    "  --data-dir DIR    keep progress and accounts in DIR (default $XDG_DATA_HOME/monsoon)\n"
    "  --content-dir DIR read scenes and assets from DIR\n"
    "  --android         take the game's Android paths\n"
    "  --offline         play as if there were no network\n"
    "  --size WxH        window size in pixels (default 1280x720, or the settings file's)\n"
    "  --fullscreen      fill the screen; --windowed: do not\n"
    "  --quality Q       graphics quality to start with: 0 low, 1 medium, 2 high\n"
    "  --settings FILE   read window settings from FILE (default $XDG_CONFIG_HOME/monsoon/settings.json)\n"
    "  --screenshot FILE render K frames (--frames, default 1) on the virtual clock and write a PNG\n"
    "  --backend URL     use the game server at URL (https) for accounts and the leaderboard\n";

// Succeeds only when from_chars consumes the whole text: "12" passes, while "12x", "+5", an empty
// string and a number too big for int fail. A minus sign passes, so callers test the range
// themselves.
bool ParseInt(const std::string& text, int& out) {
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
  return err == std::errc() && end == text.data() + text.size();
}

// The missing options make main print the message and exit, and the nonzero code sends it to
// standard error.
ParsedCommandLine Fail(const std::string& why) { return {std::nullopt, "monsoon: " + why + "\n" + kUsage, 2}; }

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value it takes, so the loop does not read that value as a flag; on false i
    // stays put. A single dash gets through: "--scene -1" has its value and fails on the range.
    auto value = [&](std::string& out) {
      // A flag is never a value: "--data-dir --headless" lacks its folder, it does not name one.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") return {std::nullopt, kUsage, 0};
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--android") {
      o.android = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--scene") {
      if (!value(v) || !ParseInt(v, o.scene) || o.scene < 0) return Fail("--scene needs a build index");
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return Fail("--frames needs a number of frames");
    } else if (a == "--size") {
      int w = 0, h = 0;
      size_t x = std::string::npos;
      // The tests depend on their order, since x must be found before substr uses it. "1280x720"
      // gives x = 4 and the parts "1280" and "720"; "1280x720x2" fails on "720x2".
      if (!value(v) || (x = v.find('x')) == std::string::npos || !ParseInt(v.substr(0, x), w) ||
          !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
        return Fail("--size needs a size like 1280x720 (64 to 16384 pixels each way)");
      o.width = w;
      o.height = h;
    } else if (a == "--fullscreen" || a == "--windowed") {
      // The last of these flags wins; with neither, the optional stays empty and the settings file
      // decides.
      o.fullscreen = a == "--fullscreen";
    } else if (a == "--quality") {
      int q = 0;
      if (!value(v) || !ParseInt(v, q) || q < 0 || q > 2) return Fail("--quality needs 0, 1 or 2");
      o.quality = q;
    } else if (a == "--settings") {
      if (!value(v) || v.empty()) return Fail("--settings needs a file");
      o.settingsFile = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return Fail("--screenshot needs a file");
      o.screenshot = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return Fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--backend") {
      if (!value(v) || v.rfind("https://", 0) != 0) return Fail("--backend needs an https address");
      o.backendUrl = v;
    } else if (a == "--content-dir") {
      if (!value(v) || v.empty()) return Fail("--content-dir needs a folder");
      o.contentDir = v;
    } else {
      return Fail("unknown argument " + a);
    }
  }
  if (o.headless && !o.screenshot.empty()) return Fail("--screenshot needs a window: leave out --headless");
  // A screenshot needs a frame to show, so a missing --frames and "--frames 0" both become 1.
  if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
  return {o, {}, 0};
}
