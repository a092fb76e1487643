// Static texts and frames, read from panel files into real panels.
#include <gtest/gtest.h>

#include <sstream>

#include "controls/font_handler.h"
#include "controls/frame.h"
#include "controls/static_text.h"
#include "panel_fixture_support.h"

namespace {

using controlstest::PanelFixture;

// Reads the font through WM_GETFONT and copies its description into a LOGFONTA; if the window has
// no font, the zero-initialised description is returned unchanged.
LOGFONTA FontOf(HWND window) {
  LOGFONTA f{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof f, &f);
  return f;
}

using StaticText = PanelFixture;

TEST_F(StaticText, Version9ShowsItsTextInABoldCourierOfItsPointSize) {
  // A version 9 line carries only the rectangle, a point size and the quoted text; -16 is 12 × 96
  // / 72, and the frame's 8 points give 10.67, rounded to 11.
  auto* st = dynamic_cast<VElemST*>(Load(9, "ElemST 10 10 80 20 12 \"Speed\"\n"));
  ASSERT_NE(st, nullptr) << (responder.MessageBoxRequests().empty() ? "" : responder.MessageBoxRequests()[0].text);
  EXPECT_EQ(st->GetText(), "Speed");
  EXPECT_EQ(st->GetName(), "ElemST");
  const LOGFONTA font = FontOf(st->GetWindow());
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_STREQ(font.lfFaceName, "Courier New");
  const LONG style = GetWindowLongA(st->GetWindow(), GWL_STYLE);
  // The low two style bits are SS_LEFT (0), SS_CENTER (1) and SS_RIGHT (2).
  EXPECT_EQ(style & 0x3, 0);               // left
  EXPECT_EQ(style & LONG(WS_BORDER), 0);   // no border
  EXPECT_EQ(Pixel(12, 12), RGB(255, 255, 255));  // white background
  EXPECT_TRUE(AnyPixel(RECT{10, 10, 90, 30}, RGB(0, 0, 0)));  // black text
}

struct AlignCase {
  int alignment;
  LONG style;
};

class StaticTextAlignment : public PanelFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(StaticTextAlignment, AlignmentPicksTheStaticStyle) {
  // A version 20 line: name, two numbers, the alignment, two colours, a 13-number font record,
  // then the quoted face and text.
  const std::string line = "ElemST 10 10 80 20 n 1 " + std::to_string(GetParam().alignment) +
                           " 16777215 0 -12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"Text\"\n";
  auto* st = dynamic_cast<VElemST*>(Load(20, line));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(GetWindowLongA(st->GetWindow(), GWL_STYLE) & 0x3, GetParam().style);
  // Unlike the version 9 text, a version 20 text gets a border.
  EXPECT_NE(GetWindowLongA(st->GetWindow(), GWL_STYLE) & LONG(WS_BORDER), 0);
  EXPECT_EQ(st->GetName(), "n");
}

// An alignment of 5 is outside 0 to 2 and falls back to left.
INSTANTIATE_TEST_SUITE_P(Values, StaticTextAlignment,
                         ::testing::Values(AlignCase{0, 0}, AlignCase{1, 1}, AlignCase{2, 2}, AlignCase{5, 0}));

TEST_F(StaticText, TextIsCutTo99Characters) {
  auto* st = dynamic_cast<VElemST*>(Load(9, "ElemST 1 1 80 20 8 \"" + std::string(120, 'x') + "\"\n"));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->GetText().size(), 99u);
}

TEST_F(StaticText, HintOnlyWithShiftAndAwayFromTheMargin) {
  auto* st = dynamic_cast<VElemST*>(Load(9, "ElemST 10 10 80 40 12 \"Speed\"\n"));
  ASSERT_NE(st, nullptr);
  struct Probe {
    POINT client;
    WPARAM keys;
    bool hint;
  };
  // The element is 80 wide, so the hint region runs from x 4 to x 76: a 4-pixel margin on each
  // side shows nothing, and Shift must be held alone, without Ctrl.
  const Probe probes[] = {{{20, 20}, 0, false}, {{20, 20}, MK_SHIFT, true},   {{3, 20}, MK_SHIFT, false},
                          {{4, 20}, MK_SHIFT, true}, {{76, 20}, MK_SHIFT, true}, {{77, 20}, MK_SHIFT, false},
                          {{20, 20}, MK_SHIFT | MK_CONTROL, false}};
  for (const Probe& p : probes) {
    // WM_MOUSEMOVE takes client x in the low word of lParam and y in the high word.
    SendMessageA(st->GetWindow(), WM_MOUSEMOVE, p.keys, LPARAM(p.client.x) | (LPARAM(p.client.y) << 16));
    EXPECT_EQ(st->HasHint(), p.hint) << p.client.x << "," << p.client.y << " keys " << p.keys;
  }
}

using Frame = PanelFixture;

TEST_F(Frame, Version9DrawsItsTitleInABoldCourier) {
  auto* frame = dynamic_cast<VElemFrame*>(Load(9, "ElemFrame 5 5 200 100 8 \"Motor\"\n"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTitle(), "Motor");
  const LOGFONTA font = FontOf(frame->GetWindow());
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_TRUE(frame->IsTransparent());
  // The extended style must be exactly WS_EX_TRANSPARENT, with no other bits set.
  EXPECT_EQ(GetWindowLongA(frame->GetWindow(), GWL_EXSTYLE), LONG(WS_EX_TRANSPARENT));
  EXPECT_TRUE(AnyPixel(RECT{5, 5, 100, 20}, RGB(0, 0, 0)));
}

TEST_F(Frame, Version10ColoursGiveRedTextOnWhite) {
  auto* frame = dynamic_cast<VElemFrame*>(
      Load(10, "ElemFrame 5 5 200 100 16777215 255 -14 0 0 0 700 0 0 0 0 0 0 0 0 \"Arial\"\"Motor\"\n"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetForeColor(), 0x000000FFu);
  EXPECT_EQ(frame->GetBackColor(), 0x00FFFFFFu);
  EXPECT_TRUE(AnyPixel(RECT{5, 5, 100, 22}, RGB(255, 0, 0)));
  EXPECT_EQ(Pixel(100, 60), RGB(255, 255, 255));  // the inside shows the panel beneath
}

TEST_F(Frame, ShowsNoHint) {
  auto* frame = dynamic_cast<VElemFrame*>(Load(9, "ElemFrame 5 5 200 100 8 \"Motor\"\n"));
  ASSERT_NE(frame, nullptr);
  SendMessageA(frame->GetWindow(), WM_MOUSEMOVE, MK_SHIFT, LPARAM(20) | (LPARAM(20) << 16));
  EXPECT_FALSE(frame->HasHint());
}

TEST_F(Frame, AFrameOverAStaticTextLetsTheTextShowThrough) {
  // The frame is read after the text and lies on top of it, covering the whole text rectangle, so
  // the black text pixels can only appear if the frame stays transparent.
  Load(9, "ElemST 20 30 80 20 12 \"Speed\"\nElemFrame 5 5 200 100 8 \"Motor\"\n");
  EXPECT_TRUE(AnyPixel(RECT{20, 30, 100, 50}, RGB(0, 0, 0)));
}

TEST(FontRecord, ReadsThirteenNumbersAndAQuotedFaceOf31CharactersAtMost) {
  // The 13 numbers fill LOGFONTA in field order, from lfHeight to lfPitchAndFamily; the
  // 40-character face is longer than the 31 characters plus terminator that lfFaceName holds.
  std::istringstream in("-16 0 0 0 700 1 0 0 256 3 2 1 34 \"" + std::string(40, 'F') + "\"rest");
  LOGFONTA f{};
  ASSERT_TRUE(ReadFontRecord(in, f));
  EXPECT_EQ(f.lfHeight, -16);
  EXPECT_EQ(f.lfItalic, 1);
  EXPECT_EQ(f.lfCharSet, 0);  // only the low 8 bits count
  EXPECT_EQ(f.lfPitchAndFamily, 34);
  EXPECT_EQ(std::string(f.lfFaceName), std::string(31, 'F'));
  // Reading must stop right after the closing quote, leaving the following text in the stream.
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "rest");
  std::ostringstream out;
  WriteFontRecord(out, f);
  // Writing puts no space before the opening quote and writes the character set as the truncated
  // 0, not the 256 that was read.
  EXPECT_EQ(out.str(), "-16 0 0 0 700 1 0 0 0 3 2 1 34\"" + std::string(31, 'F') + "\"");
  std::istringstream unterminated("-16 0 0 0 700 0 0 0 0 0 0 0 0 \"Arial");
  EXPECT_FALSE(ReadFontRecord(unterminated, f));
}

// Handles are reference-counted: 12 points is asked for twice, and the point-10 description is
// asked for twice as well.
TEST(FontHandler, FontsAreSharedByPointSizeAndByDescriptionAndCounted) {
  VFontHandler handler;
  HFONT a = handler.GetFont(12);
  HFONT b = handler.GetFont(12);
  EXPECT_EQ(a, b);
  LOGFONTA d = VFontHandler::DescriptionForPointSize(10);
  HFONT c = handler.GetFont(d);
  EXPECT_EQ(handler.GetFont(d), c);
  d.lfFaceName[0] = 'c';  // face names compare with case
  HFONT other = handler.GetFont(d);
  EXPECT_NE(other, c);
  EXPECT_EQ(handler.Count(), 3u);
  // Releasing by point size drops one of the two references to a, so a stays; releasing a by
  // handle then drops the last one, and other goes too, leaving only c, which was never released.
  handler.ReleaseFont(12);
  EXPECT_EQ(handler.Count(), 3u);
  handler.ReleaseFont(a);
  handler.ReleaseFont(other);
  EXPECT_EQ(handler.Count(), 1u);
}

}  // namespace
