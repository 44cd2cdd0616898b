/*
 * Finds the two font files on disk and keeps them open at each pixel size asked for. Open locates
 * the files, starts SDL_ttf if needed and opens size 24 as a trial, so a bad font is reported at
 * once and not at the first label. AtSize then serves later requests from a list that grows and is
 * never trimmed until the destructor.
 */
#include "engine/render/text/FontSet.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kLatinFile = "NotoSans-Regular.ttf";
constexpr const char* kBengaliFile = "NotoSansBengali-Regular.ttf";

// Tries the usual subfolders first, because walking a whole font tree is slow. Roots are searched
// in order, and a folder that cannot be read ends the walk of that root without throwing. An empty
// path means not found.
std::filesystem::path FindFile(const std::vector<std::filesystem::path>& roots, const char* name) {
  for (const auto& root : roots) {
    std::error_code ec;
    for (const char* sub : {"truetype/noto", "noto", ""}) {
      auto direct = root / sub / name;
      if (std::filesystem::is_regular_file(direct, ec)) return direct;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename() == name) return it->path();
  }
  return {};
}

}  // namespace

bool FindFontFiles(FontFiles& out, std::string& error, const std::vector<std::filesystem::path>& roots) {
  out.latin = FindFile(roots, kLatinFile);
  out.bengali = FindFile(roots, kBengaliFile);
  if (out.latin.empty() || out.bengali.empty()) {
    error = std::string("fonts: ") + (out.latin.empty() ? kLatinFile : kBengaliFile) +
            " not found under /usr/share/fonts; install the Debian package fonts-noto-core";
    return false;
  }
  return true;
}

std::unique_ptr<FontSet> FontSet::Open(std::string& error) {
  FontFiles files;
  if (!FindFontFiles(files, error)) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("fonts: the font library did not start: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<FontSet> set(new FontSet(files));
  set->AtSize(24);
  // The list was empty before the trial, so its front entry is size 24.
  if (!set->sizes_.front()->latin || !set->sizes_.front()->bengali) {
    error = "fonts: cannot open " + files.latin.string() + " or " + files.bengali.string() + ": " + TTF_GetError();
    return nullptr;
  }
  return set;
}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
FontSet::~FontSet() {
  for (auto& s : sizes_) {
    if (s->latin) TTF_CloseFont(s->latin);
    if (s->bengali) TTF_CloseFont(s->bengali);
  }
  sizes_.clear();
  if (TTF_WasInit()) TTF_Quit();
}

// Entries are held by pointer, so a returned reference stays valid when later sizes make the list
// grow. A size that fails to open is stored too, with a null font and zero metrics; callers have
// to check the font.
const FontSet::Sized& FontSet::AtSize(int pixels) {
  pixels = std::clamp(pixels, 4, 256);
  for (const auto& s : sizes_)
    if (s->pixels == pixels) return *s;
  auto s = std::make_unique<Sized>();
  s->pixels = pixels;
  s->latin = TTF_OpenFont(files_.latin.c_str(), pixels);
  s->bengali = TTF_OpenFont(files_.bengali.c_str(), pixels);
  if (s->latin && s->bengali) {
    TTF_SetFontScriptName(s->bengali, "Beng");
    TTF_SetFontDirection(s->bengali, TTF_DIRECTION_LTR);
    TTF_SetFontHinting(s->latin, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(s->bengali, TTF_HINTING_LIGHT);
    s->ascent = std::max(TTF_FontAscent(s->latin), TTF_FontAscent(s->bengali));
    // SDL_ttf gives descents as negative numbers, so the minimum reaches lowest. With ascents 26
    // and 22 and descents -7 and -12, a line needs at least 26 + 12 = 38 pixels.
    int descent = std::min(TTF_FontDescent(s->latin), TTF_FontDescent(s->bengali));
    s->lineSkip = std::max({TTF_FontLineSkip(s->latin), TTF_FontLineSkip(s->bengali), s->ascent - descent});
  }
  sizes_.push_back(std::move(s));
  return *sizes_.back();
}

// Which glyphs a font has does not depend on size, so this asks the size Open has already loaded.
bool FontSet::BengaliHas(char32_t c) {
  const Sized& s = AtSize(24);
  return s.bengali && TTF_GlyphIsProvided32(s.bengali, static_cast<Uint32>(c));
}

}  // namespace engine
