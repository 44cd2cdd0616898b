#pragma once
// The two fonts every label uses, at any pixel size: Noto Sans for Latin runs and Noto Sans
// Bengali (script set to Bengali, or it comes out unshaped) for Bengali runs.

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/text/ScriptRuns.h"

namespace engine {

struct FontFiles {
  std::filesystem::path latin;
  std::filesystem::path bengali;
};

// Looks under /usr/share/fonts (or the folders given); on failure `error` names the package.
bool FindFontFiles(FontFiles& out, std::string& error,
                   const std::vector<std::filesystem::path>& roots = {"/usr/share/fonts"});

class FontSet {
 public:
  // nullptr, with the reason in `error`, when the fonts cannot be found or opened.
  static std::unique_ptr<FontSet> Open(std::string& error);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  struct Sized {
    int pixels;
    TTF_Font* latin;
    TTF_Font* bengali;
    int ascent;     // the larger of the two, so Latin and Bengali share a baseline
    int lineSkip;   // the larger of the two: lines keep their spacing whatever they hold
  };
  // Opens the size on first use; sizes are clamped to 4..256 pixels.
  const Sized& AtSize(int pixels);
  TTF_Font* FontFor(const Sized& s, Script script) const { return script == Script::Bengali ? s.bengali : s.latin; }
  bool BengaliHas(char32_t c);

 private:
  explicit FontSet(FontFiles files) : files_(std::move(files)) {}
  FontFiles files_;
  std::vector<std::unique_ptr<Sized>> sizes_;
};

}  // namespace engine
