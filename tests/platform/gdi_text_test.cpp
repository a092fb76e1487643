// Fonts resolved through fontconfig, text metrics and extents, and where
// TextOut and DrawText put their pixels.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/font_configuration.h"
#include "prtwin/wingdi.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Asks for a font by face, height and weight, with ANSI_CHARSET and every other field zero. The
// caller owns and must delete the returned handle.
HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

// Looks up the library's Font object behind the handle and returns the family it resolved to. The
// handle must name a font, since the lookup result is dereferenced.
std::string ResolvedFamily(HFONT font) {
  return prtwin::gdi::FindObjectAs<prtwin::gdi::Font>((HGDIOBJ)font)->family();
}

// A white canvas with black text in TRANSPARENT mode, and the box around
// the pixels text left on it.
class GdiText : public testing::Test {
 protected:
  // Canvas size. ink() scans all of it, so text in these tests has to stay within 200 x 60 to be
  // seen.
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 60;

  // The canvas starts white and in TRANSPARENT mode, so only glyph pixels differ from kWhite.
  void SetUp() override {
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    mOldBitmap = SelectObject(mDc, (HGDIOBJ)mBitmap);
    clear();
    SetBkMode(mDc, TRANSPARENT);
  }

  // Restores the bitmap and the DC's first font, then deletes the last font made by useFont.
  void TearDown() override {
    SelectObject(mDc, mOldBitmap);
    if (mOldFont) SelectObject(mDc, mOldFont);
    if (mFont) DeleteObject((HGDIOBJ)mFont);
    DeleteObject((HGDIOBJ)mBitmap);
    DeleteDC(mDc);
  }

  void clear() { PatBlt(mDc, 0, 0, kWidth, kHeight, WHITENESS); }

  // The new font is selected before the old one is deleted, so the deleted font is no longer in
  // the DC. Only the first replaced object is kept, which is the DC's own font.
  void useFont(const char* face, int height, int weight = FW_NORMAL) {
    HFONT font = MakeFont(face, height, weight);
    HGDIOBJ previous = SelectObject(mDc, (HGDIOBJ)font);
    if (!mOldFont) mOldFont = previous;
    if (mFont) DeleteObject((HGDIOBJ)mFont);
    mFont = font;
  }

  // Width and height of a NUL-terminated string in the selected font.
  SIZE extent(const char* text) const {
    SIZE size{};
    GetTextExtentPoint32A(mDc, text, static_cast<int>(std::strlen(text)), &size);
    return size;
  }

  // Bounds of the non-white pixels; empty (right <= left) when none.
  RECT ink() const {
    // The box starts inverted, with left and top at the far edges and right and bottom at 0, so
    // each non-white pixel widens it. Right and bottom end up exclusive.
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (GetPixel(mDc, x, y) != kWhite) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }

  HDC mDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOldBitmap = nullptr;
  HGDIOBJ mOldFont = nullptr;
  HFONT mFont = nullptr;
};

// The face name asked for, and the family it must resolve to.
struct FaceCase {
  const char* windowsFace;
  const char* family;
};

class GdiFontFace : public testing::TestWithParam<FaceCase> {};

// The font resolves to a Liberation family, yet GetTextFaceA reports the face name it was created
// with. The lowercase "arial" case shows that face matching ignores case.
TEST_P(GdiFontFace, ResolvesToTheMetricCompatibleLiberationFamily) {
  HFONT font = MakeFont(GetParam().windowsFace, -16);
  EXPECT_EQ(ResolvedFamily(font), GetParam().family);

  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, (HGDIOBJ)font);
  char face[LF_FACESIZE];
  GetTextFaceA(dc, sizeof face, face);
  EXPECT_STREQ(face, GetParam().windowsFace) << "the stand-in answers to the requested name";
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject((HGDIOBJ)font);
}

INSTANTIATE_TEST_SUITE_P(Gdi, GdiFontFace,
                         testing::Values(FaceCase{"Courier New", "Liberation Mono"},
                                         FaceCase{"Arial", "Liberation Sans"},
                                         FaceCase{"Times New Roman", "Liberation Serif"},
                                         FaceCase{"arial", "Liberation Sans"}));

// A pitch-and-family byte passed to CreateFontA, and the family it must lead to.
struct GenericCase {
  BYTE pitchAndFamily;
  const char* family;
};

class GdiGenericFamily : public testing::TestWithParam<GenericCase> {};

// An unknown face falls back to the generic family its pitch and family
// bits ask for, each taken by the family the installations prefer for it.
TEST_P(GdiGenericFamily, ResolvesToThePreferredInstalledFamily) {
  // The face name matches nothing, so only the pitch-and-family argument steers which family is
  // chosen.
  HFONT font =
      CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, GetParam().pitchAndFamily, "No Such Face 1234");
  EXPECT_EQ(ResolvedFamily(font), GetParam().family);
  DeleteObject((HGDIOBJ)font);
}

INSTANTIATE_TEST_SUITE_P(Gdi, GdiGenericFamily,
                         testing::Values(GenericCase{FF_SWISS, "DejaVu Sans"},
                                         GenericCase{FF_ROMAN | VARIABLE_PITCH, "DejaVu Serif"},
                                         GenericCase{FF_MODERN, "DejaVu Sans Mono"},
                                         GenericCase{FF_DONTCARE | FIXED_PITCH, "DejaVu Sans Mono"}));

// A host that draws with fontconfig itself keeps the configuration it has.
TEST(GdiFontConfiguration, IsNotMadeFontconfigsCurrentOne) {
  HFONT font = MakeFont("Arial", -16);
  ASSERT_FALSE(ResolvedFamily(font).empty());
  // The library's own fontconfig configuration must exist, differ from fontconfig's current one,
  // and still list installed fonts.
  FcConfig* own = prtwin::gdi::FontConfiguration();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, FcConfigGetCurrent());
  const FcFontSet* fonts = FcConfigGetFonts(own, FcSetSystem);
  ASSERT_NE(fonts, nullptr);
  EXPECT_GT(fonts->nfont, 0) << "the installed fonts are found";
  DeleteObject((HGDIOBJ)font);
}

// An unknown face and an empty face both resolve to the same family as the fontconfig name
// "sans-serif".
TEST(GdiFontFallback, UnknownAndEmptyFacesGetTheSansDefault) {
  HFONT unknown = MakeFont("No Such Face 1234", -16);
  HFONT empty = MakeFont("", -16);
  HFONT sans = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "sans-serif");
  EXPECT_FALSE(ResolvedFamily(empty).empty());
  EXPECT_EQ(ResolvedFamily(unknown), ResolvedFamily(empty));
  EXPECT_EQ(ResolvedFamily(unknown), ResolvedFamily(sans));

  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, (HGDIOBJ)unknown);
  char face[LF_FACESIZE];
  GetTextFaceA(dc, sizeof face, face);
  EXPECT_EQ(face, ResolvedFamily(unknown)) << "reports the face actually used";
  // A 4-byte buffer gets three characters and a terminator, and the call is expected to return 4.
  char tiny[4];
  EXPECT_EQ(GetTextFaceA(dc, sizeof tiny, tiny), 4);
  EXPECT_EQ(std::strlen(tiny), 3u);
  SelectObject(dc, old);
  DeleteDC(dc);
  for (HFONT font : {unknown, empty, sans}) DeleteObject((HGDIOBJ)font);
}

// In a fixed-pitch face, "iii" and "WWW" measure the same; Arial's proportional widths make them
// differ.
TEST_F(GdiText, MonospacedFontGivesEqualExtents) {
  useFont("Courier New", -14);
  const SIZE narrow = extent("iii"), wide = extent("WWW");
  EXPECT_GT(narrow.cx, 0);
  EXPECT_EQ(narrow.cx, wide.cx);
  useFont("Arial", -14);
  EXPECT_LT(extent("iii").cx, extent("WWW").cx);
}

// Doubling the requested character height must give text that is both taller and wider.
TEST_F(GdiText, LargerHeightGivesTallerAndWiderText) {
  useFont("Arial", -12);
  const SIZE small = extent("Panel");
  useFont("Arial", -24);
  const SIZE large = extent("Panel");
  EXPECT_GT(large.cy, small.cy);
  EXPECT_GT(large.cx, small.cx);
}

TEST_F(GdiText, BoldIsAtLeastAsWide) {
  useFont("Arial", -16, FW_NORMAL);
  const SIZE normal = extent("Measurement 123");
  useFont("Arial", -16, FW_BOLD);
  EXPECT_GE(extent("Measurement 123").cx, normal.cx);
}

// Positive 20 asks for a 20-pixel cell, ascent plus descent. Negative -20 asks for 20 pixels of
// character height, the cell minus internal leading. 0 gives a 16-pixel cell.
TEST_F(GdiText, HeightSignSelectsCellOrCharacterHeight) {
  TEXTMETRICA tm{};
  useFont("Arial", 20);
  ASSERT_TRUE(GetTextMetricsA(mDc, &tm));
  EXPECT_EQ(tm.tmHeight, 20) << "positive: cell height";
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(extent("x").cy, 20);

  useFont("Arial", -20);
  GetTextMetricsA(mDc, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "negative: character height";

  useFont("Arial", 0);
  GetTextMetricsA(mDc, &tm);
  EXPECT_EQ(tm.tmHeight, 16) << "default height";
}

// Bold Courier New reports its weight, a clear TMPF_FIXED_PITCH bit, and average and maximum
// widths both equal to the width of "M". Arial sets the bit and has a larger maximum than average
// width.
TEST_F(GdiText, TextMetricsDescribeTheFont) {
  TEXTMETRICA tm{};
  useFont("Courier New", -16, FW_BOLD);
  GetTextMetricsA(mDc, &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "clear means fixed pitch";
  EXPECT_EQ(tm.tmAveCharWidth, extent("M").cx);
  EXPECT_EQ(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);

  useFont("Arial", -16);
  GetTextMetricsA(mDc, &tm);
  EXPECT_NE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  EXPECT_GT(tm.tmAveCharWidth, 0);
  EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_GT(tm.tmAscent, tm.tmDescent);
}

// Every pixel must be exactly black or white, so no grey edge pixels appear. More than 50 black
// pixels shows that text was drawn at all.
TEST_F(GdiText, GlyphsAreDrawnWithoutAntialiasing) {
  useFont("Arial", -20);
  TextOutA(mDc, 5, 5, "Quality@%", 9);
  int black = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF c = GetPixel(mDc, x, y);
      ASSERT_TRUE(c == kWhite || c == kBlack) << x << "," << y;
      black += c == kBlack;
    }
  EXPECT_GT(black, 50);
}

// The default alignment puts y at the top of the cell, so the baseline lies at y + tmAscent. For
// example, the bottom of "H" is at 10 + ascent.
TEST_F(GdiText, TextOutPlacesTheCellAtTheReferencePoint) {
  useFont("Arial", -20);
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);
  const SIZE size = extent("H");

  TextOutA(mDc, 50, 10, "H", 1);
  RECT box = ink();
  EXPECT_GE(box.left, 50);
  EXPECT_LE(box.right, 50 + size.cx);
  EXPECT_EQ(box.bottom, 10 + tm.tmAscent) << "'H' sits on the baseline";

  clear();
  // TA_BASELINE puts the baseline at y, and TA_RIGHT makes the cell end at x.
  SetTextAlign(mDc, TA_RIGHT | TA_BASELINE);
  TextOutA(mDc, 50, 40, "H", 1);
  box = ink();
  EXPECT_LE(box.right, 50);
  EXPECT_GE(box.left, 50 - size.cx);
  EXPECT_EQ(box.bottom, 40);

  clear();
  // TA_BOTTOM puts the cell's bottom at y, so the baseline, and with it the bottom of "H", lies
  // tmDescent above it.
  SetTextAlign(mDc, TA_CENTER | TA_BOTTOM);
  TextOutA(mDc, 100, 40, "H", 1);
  box = ink();
  EXPECT_NEAR((box.left + box.right) / 2.0, 100, 2);
  EXPECT_EQ(box.bottom, 40 - tm.tmDescent);
}

// OPAQUE mode fills the whole text extent with the background colour behind the glyphs, and
// nothing beyond it.
TEST_F(GdiText, OpaqueModeFillsTheTextCell) {
  useFont("Arial", -16);
  const COLORREF blue = RGB(0, 0, 255);
  SetBkMode(mDc, OPAQUE);
  SetBkColor(mDc, blue);
  TextOutA(mDc, 10, 10, "Ab", 2);
  const SIZE size = extent("Ab");

  for (int y = 10; y < 10 + size.cy; ++y)
    for (int x = 10; x < 10 + size.cx; ++x) {
      const COLORREF c = GetPixel(mDc, x, y);
      ASSERT_TRUE(c == blue || c == kBlack) << x << "," << y;
    }
  EXPECT_EQ(GetPixel(mDc, 10 + size.cx, 10), kWhite);
  EXPECT_EQ(GetPixel(mDc, 10, 10 + size.cy), kWhite);
}

// ETO_OPAQUE fills rect with the green background, and ETO_CLIPPED keeps the 30-pixel W's starting
// at x = 10 inside it. So the ink box equals rect exactly.
TEST_F(GdiText, ExtTextOutFillsAndClipsToTheRectangle) {
  useFont("Arial", -30);
  SetBkColor(mDc, RGB(0, 255, 0));
  const RECT rect{20, 5, 60, 25};
  ASSERT_TRUE(ExtTextOutA(mDc, 10, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, "WWWWW", 5, nullptr));

  const RECT box = ink();
  EXPECT_EQ(box.left, rect.left);
  EXPECT_EQ(box.top, rect.top);
  EXPECT_EQ(box.right, rect.right);
  EXPECT_EQ(box.bottom, rect.bottom);
}

// Each advance moves the pen 40 pixels, so the second "l" starts at x = 40 rather than right after
// the first.
TEST_F(GdiText, ExplicitAdvancesPlaceEachCharacter) {
  useFont("Arial", -16);
  const INT advances[] = {40, 40};
  ExtTextOutA(mDc, 0, 0, 0, nullptr, "ll", 2, advances);
  RECT box = ink();
  EXPECT_GE(box.right, 41) << "second 'l' starts at x=40";
  EXPECT_LT(box.left, 10);
}

// Bytes are mapped through Windows-1252 before glyph lookup. So 0x80 finds a real glyph rather
// than the missing-glyph one, and 0xE9 is a different glyph from "e".
TEST_F(GdiText, Windows1252BytesShowTheirCharacters) {
  useFont("Arial", -16);
  auto& font = *prtwin::gdi::FindObjectAs<prtwin::gdi::Font>((HGDIOBJ)mFont);
  EXPECT_NE(font.glyph(0x80).index, font.glyph(0x81).index) << "the euro sign is not a missing glyph";
  EXPECT_NE(font.glyph(0xE9).index, font.glyph('e').index);
  EXPECT_EQ(prtwin::gdi::Windows1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(prtwin::gdi::Windows1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(prtwin::gdi::Windows1252ToUnicode(0xE9), U'\u00E9');
  TextOutA(mDc, 0, 0, "\x80", 1);
  EXPECT_GT(ink().right, 0);
}

// One DrawText alignment, and where its text cell must lie.
struct AlignCase {
  const char* name;
  UINT format;
  // Where the text's cell must lie, as fractions of the free space left of
  // and above it.
  double horizontal;
  double vertical;
};

// Reuses the GdiText canvas and helpers, with an AlignCase as the parameter.
class GdiDrawTextAlign : public GdiText, public testing::WithParamInterface<AlignCase> {};

TEST_P(GdiDrawTextAlign, PutsTheTextWhereTheFlagsSay) {
  useFont("Arial", -16);
  const SIZE size = extent("Align");
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);
  RECT rect{0, 0, kWidth, kHeight};
  const int height = DrawTextA(mDc, "Align", -1, &rect, GetParam().format | DT_SINGLELINE);

  // Expected cell origin is the free space times the fraction, truncated. For example, centred
  // gives (200 - cx) * 0.5.
  const int cellLeft = static_cast<int>((kWidth - size.cx) * GetParam().horizontal);
  const int cellTop = static_cast<int>((kHeight - size.cy) * GetParam().vertical);
  const RECT box = ink();
  // The horizontal checks allow one pixel either way around the cell.
  EXPECT_GE(box.left, cellLeft - 1);
  EXPECT_LE(box.right, cellLeft + size.cx + 1);
  EXPECT_GE(box.top, cellTop);
  EXPECT_LE(box.bottom, cellTop + size.cy);
  EXPECT_LT(box.left + 6, box.right) << "something was drawn";
  // DrawTextA returns the top offset plus tmHeight, so top-aligned text returns tmHeight itself.
  EXPECT_EQ(height, cellTop + tm.tmHeight) << "top-aligned text returns its height, the others its bottom";
}

INSTANTIATE_TEST_SUITE_P(Gdi, GdiDrawTextAlign,
                         testing::Values(AlignCase{"LeftTop", DT_LEFT | DT_TOP, 0, 0},
                                         AlignCase{"Centre", DT_CENTER, 0.5, 0},
                                         AlignCase{"Right", DT_RIGHT, 1, 0},
                                         AlignCase{"VerticalCentre", DT_CENTER | DT_VCENTER, 0.5, 0.5},
                                         AlignCase{"Bottom", DT_RIGHT | DT_BOTTOM, 1, 1}),
                         [](const testing::TestParamInfo<AlignCase>& info) {
                           return std::string(info.param.name);
                         });

// Text wider than the 20-pixel rect is cut at its right edge; DT_NOCLIP lets it run past x = 30.
TEST_F(GdiText, DrawTextClipsToTheRectangleUnlessNoClip) {
  useFont("Arial", -16);
  RECT rect{10, 10, 30, 30};
  DrawTextA(mDc, "Wide text here", -1, &rect, DT_SINGLELINE);
  RECT box = ink();
  EXPECT_LE(box.right, 30);

  clear();
  DrawTextA(mDc, "Wide text here", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  box = ink();
  EXPECT_GT(box.right, 30);
}

// DT_CALCRECT only measures. The rect keeps its left and top, right and bottom grow by the text's
// width and tmHeight, and nothing reaches the canvas.
TEST_F(GdiText, CalcRectMeasuresWithoutDrawing) {
  useFont("Arial", -16);
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);

  RECT rect{5, 7, 5, 7};
  EXPECT_EQ(DrawTextA(mDc, "Hello", -1, &rect, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.right, 5 + extent("Hello").cx);
  EXPECT_EQ(rect.bottom, 7 + tm.tmHeight);
  EXPECT_EQ(ink().right, 0) << "nothing drawn";

  rect = {0, 0, 0, 0};
  // "\r\n" and "\n" each end a line, giving three lines. The width is that of the widest line,
  // "two three".
  EXPECT_EQ(DrawTextA(mDc, "one\r\ntwo three\nfour", -1, &rect, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(rect.right, extent("two three").cx);
}

// The rect fits exactly one "alpha beta", so the four words take two lines and right stays at
// width.
TEST_F(GdiText, WordBreakWrapsBetweenWords) {
  useFont("Arial", -16);
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);
  const int width = extent("alpha beta").cx;

  RECT rect{0, 0, width, 0};
  EXPECT_EQ(DrawTextA(mDc, "alpha beta alpha beta", -1, &rect, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
  EXPECT_EQ(rect.right, width);
  // With a width of 1, each word takes its own line, and right grows to the wider word, "alpha".
  rect = {0, 0, 1, 0};
  EXPECT_EQ(DrawTextA(mDc, "alpha beta", -1, &rect, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight)
      << "a word wider than the rectangle keeps its own line";
  EXPECT_EQ(rect.right, extent("alpha").cx);
}

// A single & is hidden and underlines the next character, && shows one &, and DT_NOPREFIX shows
// the & as written.
TEST_F(GdiText, PrefixesHideTheAmpersandAndUnderlineTheNextCharacter) {
  useFont("Arial", -16);
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);
  RECT rect{0, 0, 0, 0};
  DrawTextA(mDc, "&File", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(rect.right, extent("File").cx);
  rect = {0, 0, 0, 0};
  DrawTextA(mDc, "a&&b", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(rect.right, extent("a&b").cx);
  rect = {0, 0, 0, 0};
  DrawTextA(mDc, "&File", -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(rect.right, extent("&File").cx);

  // The underline is the only difference, and it lies below the baseline
  // under the 'F'.
  RECT area{0, 0, kWidth, kHeight};
  // The text sits at the top of the area, so the baseline is at tmAscent and "F" takes the first
  // fWidth columns.
  DrawTextA(mDc, "File", -1, &area, DT_SINGLELINE);
  // Row-major copy of the canvas with the plain text, indexed as y * kWidth + x below.
  std::vector<COLORREF> plain;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) plain.push_back(GetPixel(mDc, x, y));
  clear();
  DrawTextA(mDc, "&File", -1, &area, DT_SINGLELINE);
  const int fWidth = extent("F").cx;
  int differences = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (GetPixel(mDc, x, y) != plain[static_cast<size_t>(y) * kWidth + x]) {
        ++differences;
        EXPECT_GE(y, tm.tmAscent);
        EXPECT_LT(x, fWidth);
      }
  EXPECT_GT(differences, 0);
}

// Tab stops fall every 8 average character widths. "a" is narrower than one stop, so "b" starts at
// 8 * tmAveCharWidth.
TEST_F(GdiText, ExpandTabsMovesToEightCharacterStops) {
  useFont("Arial", -16);
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);
  RECT rect{0, 0, 0, 0};
  DrawTextA(mDc, "a\tb", -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  EXPECT_EQ(rect.right, 8 * tm.tmAveCharWidth + extent("b").cx);
}

TEST_F(GdiText, UnderlineAndStrikeOutDrawLinesAcrossSpaces) {
  // This font sets underline and strike-out. It is selected directly rather than through useFont,
  // so the test restores and deletes it itself.
  HFONT decorated = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, TRUE, TRUE, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(mDc, (HGDIOBJ)decorated);
  TEXTMETRICA tm{};
  GetTextMetricsA(mDc, &tm);
  EXPECT_TRUE(tm.tmUnderlined && tm.tmStruckOut);
  TextOutA(mDc, 0, 0, "o   o", 5);

  // Inside the spaces only the lines leave ink.
  const int gapX = extent("o ").cx;
  // gapX, the width of "o ", is the first column of the second space, where no glyph leaves ink.
  bool strikeOut = false, underline = false;
  // Black above the baseline in that column counts as the strike-out line, and black at or below
  // it as the underline.
  for (int y = 0; y < kHeight; ++y) {
    if (GetPixel(mDc, gapX, y) != kBlack) continue;
    strikeOut |= y < tm.tmAscent;
    underline |= y >= tm.tmAscent;
  }
  EXPECT_TRUE(strikeOut);
  EXPECT_TRUE(underline);
  SelectObject(mDc, old);
  DeleteObject((HGDIOBJ)decorated);
}

// Glyphs are set from pixels cairo drew once per character; they must land
// exactly where cairo itself puts them, for any face, size and style.
struct GlyphCase {
  const char* face;
  int height;
  int weight;
  BYTE italic;
};

// Prints face, height and weight in gtest messages instead of the struct's raw bytes.
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.face << " " << c.height << " " << c.weight; }

class GdiGlyphs : public testing::TestWithParam<GlyphCase> {};

TEST_P(GdiGlyphs, MatchWhatCairoDrawsAtTheSameOrigins) {
  constexpr int kWidth = 700, kHeight = 80;
  const GlyphCase& param = GetParam();
  // The high bytes go through the same Windows-1252 mapping as the other bytes.
  const std::string text = "Speed 0123456789 AWgjy@%&|/ \xC4\xE9\xDF\x80";
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, (HGDIOBJ)bitmap);
  HFONT font = CreateFontA(param.height, 0, 0, 0, param.weight, param.italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                           param.face);
  HGDIOBJ oldFont = SelectObject(dc, (HGDIOBJ)font);
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  SetBkMode(dc, TRANSPARENT);
  // With TA_BASELINE the reference point is the baseline, the same origin cairo_show_glyphs uses
  // for each glyph.
  SetTextAlign(dc, TA_BASELINE);
  constexpr int kLeft = 7, kBaseline = 50;
  TextOutA(dc, kLeft, kBaseline, text.c_str(), int(text.size()));

  cairo_surface_t* reference = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(reference);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Antialiasing is off so the reference is black and white like the GDI glyphs.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0, 0, 0);
  prtwin::gdi::Font& object = *prtwin::gdi::FindObjectAs<prtwin::gdi::Font>((HGDIOBJ)font);
  cairo_set_scaled_font(cr, object.scaledFont());
  std::vector<cairo_glyph_t> glyphs;
  // Each glyph is placed by the Font's own advances, so the pixels agree only if TextOutA places
  // glyphs with the same advances.
  int x = kLeft;
  for (char c : text) {
    const prtwin::gdi::GlyphInfo& glyph = object.glyph(static_cast<unsigned char>(c));
    glyphs.push_back({glyph.index, double(x), double(kBaseline)});
    x += glyph.advance;
  }
  cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
  cairo_destroy(cr);
  // Cairo requires a flush before the image data is read directly.
  cairo_surface_flush(reference);

  int differing = 0, inked = 0;
  const unsigned char* data = cairo_image_surface_get_data(reference);
  const int stride = cairo_image_surface_get_stride(reference);
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px) {
      // RGB24 pixels are native-endian 32-bit words 0x00RRGGBB. The mask drops the unused top
      // byte, and RGB reorders the channels into a COLORREF.
      const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + py * stride)[px] & 0xFFFFFF;
      const COLORREF expected = RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF);
      inked += expected != kWhite;
      differing += GetPixel(dc, px, py) != expected;
    }
  // The ink count rules out a pass in which both images are blank.
  EXPECT_GT(inked, 100);
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(reference);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject((HGDIOBJ)font);
  DeleteObject((HGDIOBJ)bitmap);
  DeleteDC(dc);
}

// The cases mix positive and negative heights, bold and italic, and an unknown face that goes
// through fallback.
INSTANTIATE_TEST_SUITE_P(Gdi, GdiGlyphs,
                         testing::Values(GlyphCase{"Courier New", -11, FW_BOLD, 0}, GlyphCase{"Arial", -12, FW_NORMAL, 0},
                                         GlyphCase{"Times New Roman", -21, FW_NORMAL, 1},
                                         GlyphCase{"Arial", 40, FW_BOLD, 1}, GlyphCase{"No Such Face", -9, FW_NORMAL, 0}));

}  // namespace
