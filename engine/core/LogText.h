#pragma once
// Outside text (file contents, ids, paths) made fit for one console line: control characters
// escaped ("\n", "\x1b"), so a line cannot be split or recoloured, and long text shortened in the
// middle of nowhere but its end, saying how much was left out.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// At most about maxBytes of the text are kept (never cutting a UTF-8 sequence).
std::string LogSafe(std::string_view text, size_t maxBytes = 120);

}  // namespace engine
