#include "app/CommandLine.h"

#include <charconv>

namespace {

constexpr const char* kUsage =
    "usage: monsoon [--headless] [--scene N] [--frames K] [--data-dir DIR] [--content-dir DIR] [--android] [--offline]\n"
    "  --headless        run without a window on the virtual clock\n"
    "  --scene N         start with the scene of build index N (default 0, the start-up scene)\n"
    "  --frames K        with --headless: run K frames, then exit\n"
    "  --data-dir DIR    keep progress and accounts in DIR (default $XDG_DATA_HOME/monsoon)\n"
    "  --content-dir DIR read scenes and assets from DIR\n"
    "  --android         take the game's Android paths\n"
    "  --offline         play as if there were no network\n";

bool ParseInt(const std::string& text, int& out) {
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
  return err == std::errc() && end == text.data() + text.size();
}

ParsedCommandLine Fail(const std::string& why) { return {std::nullopt, "monsoon: " + why + "\n" + kUsage, 2}; }

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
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
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return Fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--content-dir") {
      if (!value(v) || v.empty()) return Fail("--content-dir needs a folder");
      o.contentDir = v;
    } else {
      return Fail("unknown argument " + a);
    }
  }
  return {o, {}, 0};
}
