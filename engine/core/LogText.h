#pragma once
// Outside text (file contents, ids, paths) made fit for one console line: control characters,
// C1 controls and bytes that are not UTF-8 escaped ("\n", "\x1b", "\xc2\x9b", "\xff"), the
// line separators and bidirectional controls too ("\u2028", "\u202e"), and a backslash doubled,
// so a line cannot be split, recoloured, reordered or misread; long text is cut at its end,
// saying how much was left out.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// At most about maxBytes of the text are kept (never cutting a UTF-8 sequence).
std::string LogSafe(std::string_view text, size_t maxBytes = 120);
// The same, appended to `out`: for lines built in a reused buffer.
void AppendLogSafe(std::string& out, std::string_view text, size_t maxBytes = 120);

// The bytes of the well-formed UTF-8 character that starts `text` (1 to 4), or 0 when it does
// not start with one (a stray byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8SequenceLength(std::string_view text);

}  // namespace engine
