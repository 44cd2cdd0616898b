#include "services/client/DatabaseKeys.h"

namespace services {
namespace {

std::string Printable(std::string_view key) {
  std::string out;
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7F) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string KeyProblem(std::string_view key) {
  if (key.empty()) return "Invalid key \"\": a key must not be empty";
  for (unsigned char c : key) {
    bool control = c < 0x20 || c == 0x7F;
    bool reserved = c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']';
    if (control || reserved) {
      std::string what = control ? "a control character" : std::string("'") + static_cast<char>(c) + "'";
      return "Invalid key \"" + Printable(key) + "\": it holds " + what +
             "; keys may not contain / . # $ [ ] or control characters";
    }
  }
  return {};
}

std::string PathProblem(const std::vector<std::string>& segments) {
  for (const auto& s : segments)
    if (auto p = KeyProblem(s); !p.empty()) return p;
  return {};
}

std::string JoinPath(const std::vector<std::string>& segments) {
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) out.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace services
