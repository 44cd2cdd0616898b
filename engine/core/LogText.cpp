#include "engine/core/LogText.h"

#include <cstdio>

namespace engine {
namespace {

void Hex(std::string& out, unsigned char c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02x", c);
  out += hex;
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
size_t SequenceLength(std::string_view text, size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  if (n == 2 && c < 0xC2) return 0;  // an overlong form of an ASCII character
  return n;
}

}  // namespace

std::string LogSafe(std::string_view text, size_t maxBytes) {
  size_t keep = text.size();
  if (keep > maxBytes) {
    keep = maxBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // a continuation byte
  }
  std::string out;
  out.reserve(keep + 16);
  for (size_t i = 0; i < keep;) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t n = SequenceLength(text, i);
    if (n == 0) {  // not UTF-8: shown as the byte it is
      Hex(out, c);
      ++i;
      continue;
    }
    if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {  // C1 controls, U+0080..U+009F
      Hex(out, c);
      Hex(out, static_cast<unsigned char>(text[i + 1]));
    } else if (n > 1) {
      out.append(text.substr(i, n));
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";  // so an escape in the line cannot be mistaken for text
    } else if (c < 0x20 || c == 0x7f) {
      Hex(out, c);
    } else {
      out += static_cast<char>(c);
    }
    i += n;
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size() - keep) + " more bytes)";
  return out;
}

}  // namespace engine
