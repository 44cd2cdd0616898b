#include "engine/core/LogText.h"

#include <cstdio>

namespace engine {
namespace {

void Hex(std::string& out, unsigned char c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02x", c);
  out += hex;
}

// Characters that a reader's terminal or viewer acts on: the line and paragraph separators
// (U+2028, U+2029) end a line, and the bidirectional embeddings, overrides and isolates
// (U+202A..U+202E, U+2066..U+2069) reorder what follows, so a line could show other than it says.
bool IsLayoutControl(std::string_view utf8) {
  if (utf8.size() != 3 || static_cast<unsigned char>(utf8[0]) != 0xE2) return false;
  auto b1 = static_cast<unsigned char>(utf8[1]), b2 = static_cast<unsigned char>(utf8[2]);
  return (b1 == 0x80 && b2 >= 0xA8 && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9);
}

void CodePoint(std::string& out, std::string_view utf8) {
  unsigned cp = ((static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6) |
                (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\u%04x", cp);
  out += hex;
}

// Printable ASCII without a backslash: kept as it is, the common case.
bool IsPlain(std::string_view text) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7e || c == '\\') return false;
  }
  return true;
}

}  // namespace

size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  return n;
}

void AppendLogSafe(std::string& out, std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes && IsPlain(text)) {
    out += text;
    return;
  }
  size_t keep = text.size();
  if (keep > maxBytes) {
    keep = maxBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // a continuation byte
  }
  for (size_t i = 0; i < keep;) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t n = Utf8SequenceLength(text.substr(i, keep - i));
    if (n == 0) {  // not UTF-8: shown as the byte it is
      Hex(out, c);
      ++i;
      continue;
    }
    if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {  // C1 controls, U+0080..U+009F
      Hex(out, c);
      Hex(out, static_cast<unsigned char>(text[i + 1]));
    } else if (n == 3 && IsLayoutControl(text.substr(i, n))) {
      CodePoint(out, text.substr(i, n));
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
}

std::string LogSafe(std::string_view text, size_t maxBytes) {
  std::string out;
  out.reserve((text.size() < maxBytes ? text.size() : maxBytes) + 16);
  AppendLogSafe(out, text, maxBytes);
  return out;
}

}  // namespace engine
