// Static bitmaps read from panel files into real panels.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "controls/bitmap_handler.h"
#include "controls/static_bitmap.h"
#include "controls/static_text.h"
#include "common/recording_diagnostics.h"
#include "panel_fixture_support.h"

namespace {

using StaticBitmap = controlstest::PanelFixture;

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kTeal = RGB(0, 128, 128);

// A 24-bit picture of w x h: teal with a key-coloured left half.
std::string KeyedPicture(int w, int h) {
  // Rounds each row up to a multiple of four bytes, as the BMP format pads rows: a width of 10
  // gives 30 + 3 = 33, masked down to 32, so 2 padding bytes follow each row.
  const int rowSize = (w * 3 + 3) & ~3;
  std::string data;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += x < w / 2 ? std::string("\xFF\x00\xFF", 3) : std::string("\x80\x80\x00", 3);
    row.resize(size_t(rowSize), '\0');
    data += row;
  }
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Builds the 14-byte file header and the 40-byte info header, which is why the pixel data offset
  // is 54 and the file size is 54 plus the padded data; the positive height makes rows run
  // bottom-up, with 1 plane, 24 bits per pixel, no compression, and 2835 in both resolution
  // fields.
  return "BM" + le32(uint32_t(54 + data.size())) + le32(0) + le32(54) + le32(40) + le32(uint32_t(w)) +
         le32(uint32_t(h)) + le16(1) + le16(24) + le32(0) + le32(uint32_t(data.size())) + le32(2835) + le32(2835) +
         le32(0) + le32(0) + data;
}

// The file is written in lower case but the line names "PIC.BMP", so the lookup must ignore letter
// case; the element at x 10 puts panel x 15 at picture x 5, inside the key half (x below 20), and
// panel x 45 at picture x 35, in the teal half.
TEST_F(StaticBitmap, AVersion7LineHasNoFlags) {
  dir.Write("pic.bmp", KeyedPicture(40, 20));
  auto* sbm = dynamic_cast<VElemSBM*>(Load(7, "ElemSBM 10 10 40 20 <VFileName V4 QL> 0 \"PIC.BMP\" \n"));
  ASSERT_NE(sbm, nullptr);
  EXPECT_TRUE(sbm->GetStyleFlag());
  EXPECT_FALSE(sbm->IsTransparent());
  EXPECT_EQ(sbm->GetName(), "ElemSBM");
  EXPECT_TRUE(sbm->GetFileName().IsValid());  // found in another letter case
  EXPECT_EQ(Pixel(15, 15), kKey);             // opaque: the key colour is drawn as it is
  EXPECT_EQ(Pixel(45, 15), kTeal);
}

TEST_F(StaticBitmap, ATransparentPictureLetsTheElementBeneathShowThroughItsKeyPixels) {
  dir.Write("wide.bmp", KeyedPicture(60, 30));  // pictures are cached by name for the process
  // The static text and the picture share one rectangle, and the picture comes second so it lies
  // on top; panel x 20 is picture x 10, below the 30-pixel key half, so the text must show through
  // there, while panel x 55 is picture x 45 and stays teal.
  Load(20,
       "ElemST 10 10 60 30 text 0 0 255 255 -12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"\"\n"
       "ElemSBM 10 10 60 30 pic <VFileName V4 QL> 0 \"wide.bmp\"  0 0 1\n");
  EXPECT_EQ(Pixel(20, 20), RGB(255, 0, 0));  // the red static text beneath
  EXPECT_EQ(Pixel(55, 20), kTeal);
}

// Pictures of unloaded panels must not stay in memory.
TEST_F(StaticBitmap, UnloadingThePanelFreesItsPictures) {
  dir.Write("a.bmp", KeyedPicture(40, 20));
  dir.Write("b.bmp", KeyedPicture(20, 20));
  // Two elements name "a.bmp" and one names "b.bmp", so a cache that shares entries by file name
  // holds two entries, not three.
  Load(20, "ElemSBM 0 0 40 20 a <VFileName V4 QL> 0 \"a.bmp\"  0 1 0\n"
           "ElemSBM 50 0 40 20 b <VFileName V4 QL> 0 \"a.bmp\"  0 1 0\n"
           "ElemSBM 100 0 20 20 c <VFileName V4 QL> 0 \"b.bmp\"  0 1 0\n");
  EXPECT_EQ(gBitmapHandler.EntryCount(), 2u);
  panels->Unload(nullptr, panel);
  EXPECT_EQ(gBitmapHandler.EntryCount(), 0u);
}

TEST_F(StaticBitmap, AMissingFileShowsTheDefaultStaticPicture) {
  // No file is written, so "none.bmp" cannot be found; the default cel must still take the
  // element's full 140 x 44 size.
  auto* sbm = dynamic_cast<VElemSBM*>(Load(20, "ElemSBM 0 0 140 44 pic <VFileName V4 QL> 0 \"none.bmp\"  0 1 0\n"));
  ASSERT_NE(sbm, nullptr);
  EXPECT_FALSE(sbm->GetFileName().IsValid() && !sbm->GetFileName().GetFullPath().empty() &&
               std::filesystem::exists(sbm->GetFileName().GetFullPath()));
  ASSERT_NE(sbm->GetCelArray(), nullptr);
  EXPECT_EQ(sbm->GetCelArray()->CelSize().cx, 140);
  EXPECT_EQ(sbm->GetCelArray()->CelSize().cy, 44);
}

// The picture cache remembers each file for the whole process, so every
// panel naming a bad picture must still hear of it.
TEST_F(StaticBitmap, APictureThatCannotBeShownIsAWarningOfItsElementEachTimeAPanelNamesIt) {
  struct Case {
    const char* fileName;
    std::optional<std::string> content;  // nothing: no such file
    std::string message;
  };
  // Shows how each failure is worded: a missing bare name is reported by its full path in the test
  // folder, a name under a missing folder is reported as written, a file too short for a header
  // gets its own reason, and a good picture must produce nothing.
  const Case cases[] = {
      {"absent.bmp", std::nullopt,
       "cannot find picture file \"" + dir.PathOf("absent.bmp") + "\"; the default picture is shown"},
      {"no-such-folder/absent.bmp", std::nullopt,
       "cannot find picture file \"no-such-folder/absent.bmp\"; the default picture is shown"},
      {"junk.bmp", std::string("BM junk"),
       "cannot read picture file \"" + dir.PathOf("junk.bmp") +
           "\" (file too short for a bitmap header); the default picture is shown"},
      {"fine.bmp", KeyedPicture(8, 4), ""},
  };
  for (const Case& c : cases) {
    if (c.content) dir.Write(c.fileName, *c.content);
    // Made fresh for each case, so each case counts only its own warnings.
    commontest::RecordingDiagnostics diagnostics;
    const std::string line = std::string("ElemSBM 0 0 40 20 pic <VFileName V4 QL> 0 \"") + c.fileName + "\"  0 1 0\n";
    // Loading and unloading twice checks that the second load still warns even though the picture
    // cache already knows the file, giving exactly two warnings per bad case.
    for (int round = 0; round < 2; ++round) {
      Load(20, "ElemST 0 0 9 9 text 0 0 255 255 -12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"\"\n" + line);
      panels->Unload(nullptr, panel);
    }
    if (c.message.empty()) {
      // gtest evaluates the streamed message only when the expectation fails, so front() is
      // reached only when the list is not empty.
      EXPECT_TRUE(diagnostics.heard.empty()) << diagnostics.heard.front().message;
      continue;
    }
    ASSERT_EQ(diagnostics.heard.size(), 2u) << c.fileName;
    for (const prtwin::Diagnostic& heard : diagnostics.heard) {
      EXPECT_EQ(heard.severity, prtwin::DiagnosticSeverity::Warning);
      EXPECT_EQ(heard.file, dir.PathOf("panel.tvp"));
      EXPECT_EQ(heard.line, 5);
      EXPECT_EQ(heard.element, "pic");
      EXPECT_EQ(heard.message, c.message);
    }
  }
  // Bad pictures must reach the diagnostics alone and never raise a message box.
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

}  // namespace
