#pragma once
// How tall a label's text stands once wrapped to a width. Only a renderer with fonts knows; a
// layout without one keeps every widget at its placed size.

#include <string_view>

namespace engine {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Pixels from the first line's top to the last line's bottom; `width` 0: no wrapping.
  virtual float WrappedHeight(std::string_view text, int pixels, float width) = 0;
};

}  // namespace engine
