/*
 * Turns a settings text into a complete AppSettings, whatever state the text is in. LoadSettings
 * reads the whole file and hands it to ParseSettings, which starts from the defaults and
 * overwrites a field only when its key passes a check. Problems go to the console through Warn and
 * are not returned, so a caller cannot tell defaults from a file that set the same values.
 */
#include "app/AppSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/Paths.h"
#include "engine/scene/StrictJson.h"

namespace {

void Warn(std::string_view file, const std::string& why) {
  engine::Console::Warning("Settings: " + std::string(file) + ": " + why);
}

}  // namespace

AppSettings ParseSettings(std::string_view text, std::string_view fileName) {
  AppSettings s;
  nlohmann::json doc;
  try {
    doc = engine::ParseStrictJson(text);
  } catch (const engine::DuplicateKeyError& e) {
    // A repeated key drops the whole file, its good keys included. It is caught apart from other
    // parse errors so that the warning can describe it.
    Warn(fileName, engine::DescribeDuplicateKey(e, text) + "; using the default settings");
    return s;
  } catch (const nlohmann::json::exception&) {
    // Other parse errors become the discarded value, so they share the check and warning below
    // with valid JSON that is no object, such as [1, 2].
    doc = nlohmann::json::value_t::discarded;
  }
  if (doc.is_discarded() || !doc.is_object()) {
    Warn(fileName, "not a JSON object; using the default settings");
    return s;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key == "width" || key == "height") {
      int& out = key == "width" ? s.width : s.height;
      // The range is tested as long long before narrowing to int, so 5000000000 is refused rather
      // than cut down. 1280.0 is refused too, being a float to the parser.
      if (value.is_number_integer() && value.get<long long>() >= 64 && value.get<long long>() <= 16384)
        out = value.get<int>();
      else
        Warn(fileName, "\"" + key + "\" must be a whole number of pixels from 64 to 16384; using " + std::to_string(out));
    } else if (key == "fullscreen") {
      if (value.is_boolean()) s.fullscreen = value.get<bool>();
      else Warn(fileName, "\"fullscreen\" must be true or false; using false");
    } else if (key == "dataDir") {
      if (value.is_string()) s.dataDir = value.get<std::string>();
      else Warn(fileName, "\"dataDir\" must be a folder name; using the default data folder");
    } else if (key == "privacyPolicyUrl") {
      // rfind from position 0 can match only at the start, which makes this a prefix test.
      const bool web = value.is_string() && (value.get<std::string>().rfind("https://", 0) == 0 ||
                                             value.get<std::string>().rfind("http://", 0) == 0);
      if (web) s.privacyPolicyUrl = value.get<std::string>();
      else Warn(fileName, "\"privacyPolicyUrl\" must be an http or https address; using the game's own");
    } else if (key == "backendUrl") {
      if (value.is_string() && value.get<std::string>().rfind("https://", 0) == 0) s.backendUrl = value.get<std::string>();
      else Warn(fileName, "\"backendUrl\" must be an https address; using the accounts kept on this computer");
    } else if (key == "backendCaFile") {
      if (value.is_string()) s.backendCaFile = value.get<std::string>();
      else Warn(fileName, "\"backendCaFile\" must be a file name; using the system's certificate authorities");
    } else {
      Warn(fileName, "unknown setting \"" + engine::LogSafe(key, 60) + "\" ignored");
    }
  }
  return s;
}

AppSettings LoadSettings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Warn(file.string(), "cannot be read; using the default settings");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str(), file.string());
}

std::filesystem::path DefaultSettingsFile() { return engine::DefaultConfigDir() / "settings.json"; }
