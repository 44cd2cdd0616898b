#pragma once
// Wrapped heights from the shaped text, remembered for the few labels that grow, so laying out
// every frame shapes a text again only when it or its size changes.

#include <array>
#include <string>
#include <vector>

#include "engine/render/text/TextShaper.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

class ShapedTextMeasure : public TextMeasure {
 public:
  explicit ShapedTextMeasure(TextShaper& shaper) : shaper_(shaper) {}
  float WrappedHeight(std::string_view text, int pixels, float width) override;

 private:
  struct Entry {
    std::string text;
    int pixels = 0;
    float width = -1;
    float height = 0;
  };
  TextShaper& shaper_;
  std::array<Entry, 16> entries_;
  size_t next_ = 0;
  std::vector<ShapedLine> lines_;
};

}  // namespace engine
