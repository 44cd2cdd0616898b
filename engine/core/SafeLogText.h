#pragma once
// Text from outside the program (paths, ids, file contents, library messages) made fit to sit
// inside one console line: it cannot break the line, hide characters or run to megabytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kSafeLogTextLimit = 256;

// Control characters (C0, DEL and C1) and bytes that are not UTF-8 become escapes ("\n", "\t",
// "\r", "\x1b", "\u0085", "\xff"), and a backslash becomes "\\" so that every escape reads one
// way. Any other character, Bengali included, is kept. When the result would pass maxBytes it
// is cut at a character boundary and ends in "... (<size of text> bytes)".
std::string SafeLogText(std::string_view text, std::size_t maxBytes = kSafeLogTextLimit);

}  // namespace engine
