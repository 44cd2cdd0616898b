#pragma once
// Text from outside the program (file contents, database keys and paths, names) made fit for
// one console line: control characters (U+0000..U+001F, U+007F, U+0080..U+009F) and bytes that
// are not UTF-8 appear as escapes ("\n", "\x1B", "\u0085", "\xFF"), and text past a length is
// cut at a character boundary with the number of bytes it had.
//
//   Console::Error("Cannot open \"" + SafeText(path) + "\"");

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kSafeTextMaxBytes = 200;

// The bytes of the well-formed UTF-8 character that starts `text` (1 to 4), or 0 when it does
// not start with one (a stray byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8CharLength(std::string_view text);

// At most maxBytes of `text` (then "... (N bytes)"), with its control characters escaped.
std::string SafeText(std::string_view text, size_t maxBytes = kSafeTextMaxBytes);
void AppendSafeText(std::string& out, std::string_view text, size_t maxBytes = kSafeTextMaxBytes);

}  // namespace engine
