/*
 * Escapes control characters and malformed UTF-8 so that text fits on one line. AppendSafeText
 * copies short printable ASCII whole; anything else is walked by Utf8CharLength, each step being
 * escaped or copied. The limit counts input bytes, so escapes can make the output longer than it.
 */
#include "engine/core/SafeText.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// How a character must be written: as is, or escaped.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
// Expects exactly one character, not the rest of the text, since the size must be 2.
bool IsC1(std::string_view ch) {
  return ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

bool IsPlainAscii(std::string_view text) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  // Narrowing the second byte is enough to refuse bad forms without decoding the code point: E0 80
  // fails because 80 is below A0.
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

void AppendSafeText(std::string& out, std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes && IsPlainAscii(text)) {  // the common case, in one go
    out += text;
    return;
  }
  size_t at = 0;
  while (at < text.size()) {
    size_t length = Utf8CharLength(text.substr(at));
    // A character is taken whole or not at all, and a malformed byte counts as one. With a limit
    // of 4, a three-byte character at offset 2 would end at 5, so the cut falls before it.
    if (at + (length ? length : 1) > maxBytes) break;
    auto c = static_cast<unsigned char>(text[at]);
    if (length == 0) {
      AppendHex(out, "\\x", c, 2);
      length = 1;
    } else if (length == 1 && IsControl(c)) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: AppendHex(out, "\\x", c, 2);
      }
    } else if (IsC1(text.substr(at, length))) {
      AppendHex(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);
    } else {
      out.append(text, at, length);
    }
    at += length;
  }
  // Reached with text left over only when the limit stopped the loop; the number is the full input
  // size, not the part left out.
  if (at < text.size()) {
    out += "... (";
    out += std::to_string(text.size());
    out += " bytes)";
  }
}

std::string SafeText(std::string_view text, size_t maxBytes) {
  std::string out;
  out.reserve(text.size() < maxBytes ? text.size() : maxBytes + 24);
  AppendSafeText(out, text, maxBytes);
  return out;
}

}  // namespace engine
