/*
 * Answers from a ring of 16 results matched on exact text, size and width; a miss lays the text
 * out and overwrites the oldest entry, so a 17th distinct request evicts the first.
 */
#include "engine/render/text/ShapedTextMeasure.h"

namespace engine {

float ShapedTextMeasure::WrappedHeight(std::string_view text, int pixels, float width) {
  for (const Entry& e : entries_)
    if (e.pixels == pixels && e.width == width && e.text == text) return e.height;
  shaper_.Layout(text, TextStyle{pixels, width, TextAlignment::Left}, lines_);
  Entry& e = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  e.text.assign(text);
  e.pixels = pixels;
  e.width = width;
  e.height = static_cast<float>(shaper_.Fonts().AtSize(pixels).lineSkip * static_cast<int>(lines_.size()));
  return e.height;
}

}  // namespace engine
