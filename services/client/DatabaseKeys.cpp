/*
 * Checks keys and converts between path text and lists of segments. The checks return the reason
 * as text, empty when nothing is wrong, so callers test for emptiness. Splitting and joining do no
 * checking of their own.
 */
#include "services/client/DatabaseKeys.h"

#include "engine/core/LogText.h"

namespace services {
namespace {

constexpr std::string_view kRule = "; keys may not contain / . # $ [ ] or control characters";

std::string Refused(std::string_view key, std::string_view why) {
  std::string text = "Invalid key \"";
  engine::AppendLogSafe(text, key, 64);
  text += "\": ";
  text += why;
  return text;
}

bool IsReserved(char c) { return c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']'; }

}  // namespace

std::string KeyProblem(std::string_view key) {
  if (key.empty()) return "Invalid key \"\": a key must not be empty";
  if (key.size() > kMaxKeyBytes)
    return Refused(key, "it is " + std::to_string(key.size()) + " bytes long; keys may be at most " +
                            std::to_string(kMaxKeyBytes) + " bytes");
  // Steps by whole UTF-8 sequences, so testing the first byte is enough: the reserved characters
  // are ASCII and cannot appear inside a longer sequence.
  for (size_t at = 0; at < key.size();) {
    size_t length = engine::Utf8SequenceLength(key.substr(at));
    if (length == 0) return Refused(key, "it is not valid UTF-8");
    auto c = static_cast<unsigned char>(key[at]);
    // U+0080 to U+009F are encoded as C2 80 to C2 9F: U+0085 (C2 85) is refused, U+00A0 (C2 A0)
    // passes.
    bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(key[at + 1]) < 0xA0;
    if (c < 0x20 || c == 0x7F || c1) return Refused(key, "it holds a control character" + std::string(kRule));
    if (IsReserved(key[at])) return Refused(key, "it holds '" + std::string(1, key[at]) + "'" + std::string(kRule));
    at += length;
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
  // For "a/b" the passes start at 0 and 2, and start 4 ends the loop. An empty path takes one pass
  // that adds nothing, which gives the root.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) out.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace services
