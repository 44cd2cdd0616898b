/*
 * Turns a label into measured lines and then into a coverage bitmap. Layout picks the line breaks
 * by measuring candidate lines through Measure, which splits them into script runs and adds up the
 * run widths; Rasterize calls Layout, then splits each line again and draws its runs side by side.
 * The methods share runs_ and scratch_ to avoid reallocating, so each call overwrites what an
 * earlier one left there.
 */
#include "engine/render/text/TextShaper.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Copies the run into scratch_ because SDL_ttf needs a terminated string. Rasterize relies on that
// copy still being there when it draws. A missing font or a failed measurement counts as width 0.
float TextShaper::RunWidth(std::string_view run, Script script, const FontSet::Sized& size) {
  TTF_Font* font = fonts_.FontFor(size, script);
  if (!font || run.empty()) return 0;
  scratch_.assign(run);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TextShaper::Measure(std::string_view line, int pixels) {
  const FontSet::Sized& size = fonts_.AtSize(pixels);
  SplitRuns(line, [this](char32_t c) { return fonts_.BengaliHas(c); }, runs_);
  float w = 0;
  for (const TextRun& r : runs_) w += RunWidth(line.substr(r.begin, r.end - r.begin), r.script, size);
  return w;
}

void TextShaper::Layout(std::string_view text, const TextStyle& style, std::vector<ShapedLine>& lines) {
  lines.clear();
  auto trimmedEnd = [&](size_t b, size_t e) {
    while (e > b && text[e - 1] == ' ') --e;
    return e;
  };
  auto push = [&](size_t b, size_t e) {
    e = trimmedEnd(b, e);
    lines.push_back({static_cast<uint32_t>(b), static_cast<uint32_t>(e), Measure(text.substr(b, e - b), style.pixels)});
  };
  size_t paragraph = 0;
  // The <= lets empty text give one empty line, and "a\n" give two.
  while (paragraph <= text.size()) {
    size_t stop = text.find('\n', paragraph);
    if (stop == std::string_view::npos) stop = text.size();
    if (style.wrapWidth <= 0) {
      push(paragraph, stop);
    } else {
      // Greedy: add words while the shaped line still fits; a word wider than the line stands alone.
      size_t lineBegin = paragraph, lineEnd = paragraph;
      size_t pos = paragraph;
      while (pos < stop) {
        size_t wordEnd = text.find(' ', pos);
        if (wordEnd == std::string_view::npos || wordEnd > stop) wordEnd = stop;
        size_t end = trimmedEnd(lineBegin, wordEnd);
        // The whole line is measured again for each added word, not the word alone. If "aa bb"
        // fits but "aa bb cc" does not, bytes 0-5 are pushed and the next line begins at 6.
        bool fits = Measure(text.substr(lineBegin, end - lineBegin), style.pixels) <= style.wrapWidth;
        // When the line holds no earlier word there is nothing to push, so the wide word is kept
        // and the following word starts a new line.
        if (!fits && lineEnd > lineBegin) {
          push(lineBegin, lineEnd);
          lineBegin = pos;
        }
        lineEnd = wordEnd;
        pos = wordEnd;
        while (pos < stop && text[pos] == ' ') ++pos;
      }
      push(lineBegin, std::max(lineEnd, lineBegin));
    }
    if (stop == text.size()) break;
    paragraph = stop + 1;
  }
}

void TextShaper::Rasterize(std::string_view text, const TextStyle& style, TextBitmap& out) {
  Layout(text, style, out.lines);
  // Taken after Layout; the loop below also splits runs anew, since Layout's measuring has reused
  // runs_.
  const FontSet::Sized& size = fonts_.AtSize(style.pixels);
  float widest = 0;
  for (const auto& l : out.lines) widest = std::max(widest, l.width);
  out.lineSkip = size.lineSkip;
  // A little room on the right for glyphs that reach past their advance.
  out.width = std::max(1, static_cast<int>(std::ceil(widest)) + size.pixels / 4);
  out.height = std::max(1, size.lineSkip * static_cast<int>(out.lines.size()));
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < out.lines.size(); ++li) {
    const ShapedLine& line = out.lines[li];
    // Lines are aligned within the widest line, not the wrap width: at 100 widest, a line of 60
    // starts at 20 when centred and at 40 when right-aligned.
    float x = style.alignment == TextAlignment::Left     ? 0
              : style.alignment == TextAlignment::Center ? (widest - line.width) * 0.5f
                                                         : widest - line.width;
    std::string_view lineText = text.substr(line.begin, line.end - line.begin);
    SplitRuns(lineText, [this](char32_t c) { return fonts_.BengaliHas(c); }, runs_);
    for (const TextRun& r : runs_) {
      std::string_view run = lineText.substr(r.begin, r.end - r.begin);
      TTF_Font* font = fonts_.FontFor(size, r.script);
      float advance = RunWidth(run, r.script, size);
      // Runs of spaces have nothing to draw but still move the pen.
      if (!font || run.find_first_not_of(' ') == std::string_view::npos) {
        x += advance;
        continue;
      }
      // scratch_ holds this run from the RunWidth call above. The colour is of no matter, as only
      // alpha is kept.
      SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
      if (!drawn) {
        x += advance;
        continue;
      }
      // A fixed pixel format puts alpha in the top byte, where the loop below reads it.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(drawn);
      if (argb) {
        // Puts both fonts on one baseline: with a shared ascent of 26, a font whose own ascent is
        // 22 is drawn 4 rows lower.
        int top = static_cast<int>(li) * size.lineSkip + (size.ascent - TTF_FontAscent(font));
        int left = static_cast<int>(std::lround(x));
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
          int ty = top + y;
          if (ty < 0 || ty >= out.height) continue;
          auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
          uint8_t* dst = out.coverage.data() + static_cast<size_t>(ty) * static_cast<size_t>(out.width);
          for (int px = 0; px < argb->w; ++px) {
            int tx = left + px;
            if (tx < 0 || tx >= out.width) continue;
            auto a = static_cast<uint8_t>(row[px] >> 24);
            // Keeps the stronger value, so a run whose box overlaps its neighbour does not erase
            // it with empty pixels.
            if (a > dst[tx]) dst[tx] = a;
          }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
      }
      x += advance;
    }
  }
}

}  // namespace engine
