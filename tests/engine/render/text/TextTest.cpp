// Script runs and shaping: mixed strings go to the font that has their letters, Bengali joins
// into conjuncts, long text wraps at spaces.

#include <gtest/gtest.h>

#include "engine/render/text/FontSet.h"
#include "engine/render/text/ScriptRuns.h"
#include "engine/render/text/TextShaper.h"

namespace engine::test {
namespace {

// Turns the runs into one string, so a single comparison checks script, order and byte bounds
// together: "জল!" with the flag false gives "B[জল]L[!]". The lambda answers whether the Bengali
// font has a character; with the flag false it accepts just the space.
std::string RunsOf(std::string_view text, bool bengaliHasPunctuation = true) {
  std::vector<TextRun> runs;
  SplitRuns(text, [&](char32_t c) { return bengaliHasPunctuation || c == ' '; }, runs);
  std::string out;
  for (const auto& r : runs)
    out += std::string(r.script == Script::Bengali ? "B[" : "L[") + std::string(text.substr(r.begin, r.end - r.begin)) + "]";
  return out;
}

TEST(TextTest, MixedTextSplitsIntoRunsByScript) {
  struct Case {
    const char* text;
    const char* runs;
  };
  // Spaces and digits have rules of their own. Leading spaces join the run after them, a space
  // between scripts stays with the run before it, Bengali digits count as Bengali, and text with
  // no letters, such as "12:30", is Latin. Empty text gives no runs.
  const Case cases[] = {
      {"WindTurbine নিন", "L[WindTurbine ]B[নিন]"},
      {"স্তর ১ সম্পূর্ণ", "B[স্তর ১ সম্পূর্ণ]"},
      {"১০০ Water", "B[১০০ ]L[Water]"},
      {"  জল", "B[  জল]"},
      {"12:30", "L[12:30]"},
      {"জল।", "B[জল।]"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RunsOf(c.text), c.runs) << c.text;
  // Punctuation the Bengali font lacks goes to the Latin font.
  EXPECT_EQ(RunsOf("জল!", false), "B[জল]L[!]");
}

TEST(TextTest, MalformedBytesReadAsReplacementCharacters) {
  const std::string bad = "a\xE0\xA6";  // a cut-off three-byte sequence
  size_t pos = 0;
  EXPECT_EQ(NextCodePoint(bad, pos), U'a');
  EXPECT_EQ(NextCodePoint(bad, pos), 0xFFFDu);
  // Of the three bytes, 'a' took the first and the bad sequence just one more, so the stray 0xA6
  // is left for the next call. Reading always moves forward, even over bad bytes.
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(RunsOf(bad).size() > 0, true);
}

struct ShapingTest : ::testing::Test {
  std::string error;
  // Must stay declared after error, which Open fills while the members are being constructed.
  std::unique_ptr<FontSet> fonts = FontSet::Open(error);
  // A fatal failure here keeps the test body from running and dereferencing a null fonts.
  void SetUp() override { ASSERT_TRUE(fonts) << error; }
};

TEST_F(ShapingTest, BengaliConjunctsJoinSoTheShapedTextIsNarrowerThanItsLetters) {
  TextShaper shaper(*fonts);
  const FontSet::Sized& size = fonts->AtSize(40);
  for (const char* word : {"স্তর", "সম্পূর্ণ", "ক্লিক"}) {
    float shaped = shaper.Measure(word, 40);
    // Each code point drawn on its own: the virama shows instead of joining the letters.
    float letters = 0;
    std::string_view w(word);
    for (size_t pos = 0; pos < w.size();) {
      int minx, maxx, miny, maxy, advance = 0;
      TTF_GlyphMetrics32(size.bengali, static_cast<Uint32>(NextCodePoint(w, pos)), &minx, &maxx, &miny, &maxy, &advance);
      letters += static_cast<float>(advance);
    }
    EXPECT_GT(shaped, 0) << word;
    EXPECT_LT(shaped, letters * 0.9f) << word;
  }
}

TEST_F(ShapingTest, LinesBreakAtSpacesAndAtLineFeeds) {
  TextShaper shaper(*fonts);
  std::vector<ShapedLine> lines;
  const std::string text = "Go to the boat\nবাগানে যাও and plant the seeds";
  // A width of 0 means no wrapping, so the two lines come from the line feed alone.
  shaper.Layout(text, {24, 0, TextAlignment::Left}, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "Go to the boat");
  // One pixel more than the first line needs: that line still fits, while the longer second one
  // has to break, giving three lines or more.
  float oneLine = shaper.Measure("Go to the boat", 24);
  shaper.Layout(text, {24, oneLine + 1, TextAlignment::Left}, lines);
  ASSERT_GE(lines.size(), 3u);
  for (const auto& l : lines) {
    EXPECT_LE(l.width, oneLine + 1);
    // The space a line breaks at belongs to neither line's range.
    EXPECT_NE(text[l.end - 1], ' ');
  }
  // A word wider than the line stands alone rather than vanishing.
  shaper.Layout("WindTurbineWindTurbine", {24, 10, TextAlignment::Left}, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_GT(lines[0].width, 10);
}

TEST_F(ShapingTest, RasterisedTextCoversItsShapedWidth) {
  TextShaper shaper(*fonts);
  TextBitmap bitmap;
  shaper.Rasterize("WindTurbine নিন", {32, 0, TextAlignment::Left}, bitmap);
  ASSERT_EQ(bitmap.lines.size(), 1u);
  // Ends as the last column with a pixel more than half covered, which is then compared with the
  // shaped width to within 6 pixels.
  int right = 0;
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      if (bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)] > 128) right = std::max(right, x);
  EXPECT_NEAR(right, bitmap.lines[0].width, 6);
}

TEST(FontFilesTest, MissingFontsNameThePackage) {
  FontFiles files;
  std::string error;
  EXPECT_FALSE(FindFontFiles(files, error, {MV_TEST_DIR "/no-such-folder"}));
  EXPECT_NE(error.find("fonts-noto-core"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
