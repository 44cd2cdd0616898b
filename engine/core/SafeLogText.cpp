/*
 * Turns outside text into a single escaped line, one character at a time. SafeLogText gets the
 * next character's length from SequenceLength, has AppendSafe write its visible form into a
 * scratch string, and adds that to the result only if it fits. The limit therefore counts escaped
 * output, not input bytes, and the closing note comes on top of it.
 */
#include "engine/core/SafeLogText.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 sequence at the start of text (overlong forms, surrogates and
// code points past U+10FFFF are not well formed), or 0; the code point goes to codePoint.
std::size_t SequenceLength(std::string_view text, std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, codePoint = lead & 0x1fu, min = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, codePoint = lead & 0x0fu, min = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, codePoint = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3fu);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 AF decodes to 0x2F, below the
  // three-byte minimum of 0x800, and is refused.
  if (codePoint < min || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
  return length;
}

void AppendHexByte(std::string& out, std::string_view prefix, unsigned value, int digits) {
  out += prefix;
  // Highest digit first: 0x1b with two digits uses shifts 4 and 0, giving "1" then "b".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xf];
}

// The text one character stands for in the line.
void AppendSafe(std::string& out, std::string_view character, std::uint32_t codePoint, bool wellFormed) {
  if (!wellFormed) return AppendHexByte(out, "\\x", static_cast<unsigned char>(character[0]), 2);
  switch (codePoint) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  if (codePoint < 0x20 || codePoint == 0x7f) return AppendHexByte(out, "\\x", codePoint, 2);
  if (codePoint >= 0x80 && codePoint <= 0x9f) return AppendHexByte(out, "\\u", codePoint, 4);
  out += character;
}

}  // namespace

std::string SafeLogText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  std::string piece;
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t codePoint = 0;
    std::size_t length = SequenceLength(text.substr(at), codePoint);
    bool wellFormed = length != 0;
    // A malformed byte is consumed alone, so decoding resumes at the very next byte.
    if (!wellFormed) length = 1;
    piece.clear();
    AppendSafe(piece, text.substr(at, length), codePoint, wellFormed);
    // The whole piece is tested, so no escape is split. With a limit of 5, "abcd" and a newline
    // stop after the "d", since 4 + 2 passes 5.
    if (out.size() + piece.size() > maxBytes) {
      out += "... (" + std::to_string(text.size()) + " bytes)";
      return out;
    }
    out += piece;
    at += length;
  }
  return out;
}

}  // namespace engine
