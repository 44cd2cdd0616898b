#pragma once
// Splitting text into runs of one script, so that each run is shaped with a font that has its
// letters: Bengali runs with the Bengali font, everything else with the Latin one. Spaces,
// digits and punctuation join the run before them (or the one after, at the start), as long
// as the Bengali font has them when that run is Bengali.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class Script : uint8_t { Latin, Bengali };

struct TextRun {
  uint32_t begin;  // byte offsets into the text
  uint32_t end;
  Script script;
};

// The next code point at `pos` (advancing it); malformed bytes read as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view text, size_t& pos);

using GlyphCheck = std::function<bool(char32_t)>;
void SplitRuns(std::string_view text, const GlyphCheck& bengaliFontHas, std::vector<TextRun>& out);

}  // namespace engine
