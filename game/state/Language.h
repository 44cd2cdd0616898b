#pragma once
// The language value stored under "Language": 0 is English, every other value Bengali.

#include <string>
#include <string_view>

inline bool IsEnglish(int language) { return language == 0; }

template <class T>
const T& ByLanguage(int language, const T& english, const T& bengali) {
  return IsEnglish(language) ? english : bengali;
}

inline std::string_view ByLanguage(int language, std::string_view english, std::string_view bengali) {
  return IsEnglish(language) ? english : bengali;
}

// The key of a garden patch.
inline std::string PlantableKey(int id) { return "Plantable" + std::to_string(id); }
