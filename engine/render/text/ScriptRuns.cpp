/*
 * Decodes UTF-8 and cuts it into byte ranges of one script. Each code point is first classed as
 * Latin, Bengali or neutral; two passes then give the neutrals a script from their neighbours, a
 * third moves those the Bengali font lacks to Latin, and adjacent items of equal script are
 * merged. The runs cover the text without gaps.
 */
#include "engine/render/text/ScriptRuns.h"

namespace engine {
namespace {

enum class Kind : uint8_t { Latin, Bengali, Neutral };

Kind Classify(char32_t c) {
  // The danda and double danda lie outside the Bengali block but are used in Bengali text.
  if ((c >= 0x0980 && c <= 0x09FF) || c == 0x0964 || c == 0x0965) return Kind::Bengali;
  if (c == 0x200C || c == 0x200D) return Kind::Neutral;  // joiners: with whatever is around
  if (c < 0x80) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? Kind::Latin : Kind::Neutral;
  }
  if (c == 0xA0 || (c >= 0x2000 && c <= 0x206F)) return Kind::Neutral;
  return Kind::Latin;
}

}  // namespace

// Needs pos < s.size(). The lead byte's high bits give the number of continuation bytes, each
// adding six bits: E0 A6 95 gives 0, then 0x26, then 0x995.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b = byte(pos);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || pos + static_cast<size_t>(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t c = b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = byte(pos + static_cast<size_t>(i));
    // Only the lead byte is skipped, so a valid character right after a broken sequence is still
    // read.
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += static_cast<size_t>(extra) + 1;
  return c;
}

void SplitRuns(std::string_view text, const GlyphCheck& bengaliFontHas, std::vector<TextRun>& out) {
  out.clear();
  struct Item {
    uint32_t begin, end;
    Kind kind;
    char32_t c;
  };
  std::vector<Item> items;
  for (size_t pos = 0; pos < text.size();) {
    size_t begin = pos;
    char32_t c = NextCodePoint(text, pos);
    items.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(pos), Classify(c), c});
  }
  // Neutrals take the script before them, else the one after, else Latin.
  Kind last = Kind::Neutral;
  for (auto& it : items) {
    if (it.kind != Kind::Neutral) last = it.kind;
    else if (last != Kind::Neutral) it.kind = last;
  }
  // Only neutrals at the start are left by now; text made up of nothing else becomes Latin.
  Kind next = Kind::Latin;
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].kind == Kind::Neutral) items[i].kind = next;
    else next = items[i].kind;
  }
  // Classified again because the passes above overwrote the kind. In "ক 1", if the font lacks "1",
  // the runs are bytes 0-4 Bengali and 4-5 Latin.
  for (auto& it : items)
    if (it.kind == Kind::Bengali && Classify(it.c) == Kind::Neutral && !bengaliFontHas(it.c)) it.kind = Kind::Latin;
  for (const auto& it : items) {
    Script s = it.kind == Kind::Bengali ? Script::Bengali : Script::Latin;
    if (!out.empty() && out.back().script == s && out.back().end == it.begin) out.back().end = it.end;
    else out.push_back({it.begin, it.end, s});
  }
}

}  // namespace engine
