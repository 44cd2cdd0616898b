#pragma once
// Shaping and rasterising labels: text is split into lines ("\n", and at spaces to fit a wrap
// width), each line into script runs shaped with their font, and the block is drawn into a
// coverage bitmap (one byte per pixel) that the renderer tints with the label's colour.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text/FontSet.h"
#include "engine/ui/Widgets.h"

namespace engine {

struct TextStyle {
  int pixels = 24;
  float wrapWidth = 0;  // pixels; 0 or less: no wrapping
  TextAlignment alignment = TextAlignment::Left;
};

struct ShapedLine {
  uint32_t begin, end;  // bytes of the text, trailing spaces left out
  float width;          // shaped advance
};

struct TextBitmap {
  int width = 0;
  int height = 0;
  int lineSkip = 0;
  std::vector<uint8_t> coverage;  // rows top to bottom
  std::vector<ShapedLine> lines;
};

class TextShaper {
 public:
  explicit TextShaper(FontSet& fonts) : fonts_(fonts) {}

  // Shaped advance of a single line, in pixels.
  float Measure(std::string_view line, int pixels);
  void Layout(std::string_view text, const TextStyle& style, std::vector<ShapedLine>& lines);
  void Rasterize(std::string_view text, const TextStyle& style, TextBitmap& out);
  FontSet& Fonts() { return fonts_; }

 private:
  float RunWidth(std::string_view run, Script script, const FontSet::Sized& size);
  FontSet& fonts_;
  std::vector<TextRun> runs_;
  std::string scratch_;
};

}  // namespace engine
