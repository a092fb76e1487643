// Device contexts: surface DCs' origin and clip, memory DCs, saved states,
// clipping calls, object selection and the handle table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/gdi_surfaces.h"
#include "prtwin/wingdi.h"

namespace {

// pixel() forces the top byte to 0xFF, so white reads as all ones whatever the RGB24 surface keeps
// in that byte.
constexpr uint32_t kWhitePixel = 0xFFFFFFFF;

// A white RGB24 surface standing for a window's pixels.
class GdiSurfaceDC : public testing::Test {
 protected:
  static constexpr int kSize = 40;

  // Painted white so that any other pixel was drawn by the test.
  void SetUp() override {
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
    cairo_t* cr = cairo_create(mSurface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  void TearDown() override { cairo_surface_destroy(mSurface); }

  uint32_t pixel(int x, int y) const {
    // Flushing makes drawing that cairo has not yet written to memory visible. Rows are stride
    // bytes apart and pixels are 4 bytes, read as a native uint32 in cairo's xRGB layout.
    cairo_surface_flush(mSurface);
    const unsigned char* row =
        cairo_image_surface_get_data(mSurface) + y * cairo_image_surface_get_stride(mSurface);
    uint32_t value;
    std::memcpy(&value, row + 4 * x, 4);
    return value | 0xFF000000;
  }

  cairo_surface_t* mSurface = nullptr;
};

TEST_F(GdiSurfaceDC, OriginMapsLogicalZeroAndClipLimitsEveryPixel) {
  const RECT clip{5, 10, 25, 30};
  // POINT{5,10} is where logical 0,0 lands on the surface. The clip is given in surface pixels,
  // 5..25 by 10..30.
  HDC dc = CreateSurfaceDC(mSurface, POINT{5, 10}, clip);
  ASSERT_NE(dc, nullptr);
  const RECT everything{-100, -100, 100, 100};
  // A fill far larger than the surface blackens only the clip.
  FillRect(dc, &everything, (HBRUSH)GetStockObject(BLACK_BRUSH));

  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= 5 && x < 25 && y >= 10 && y < 30;
      ASSERT_EQ(pixel(x, y), inside ? 0xFF000000 : kWhitePixel) << x << "," << y;
    }
  // SetPixel returns the colour it set. Logical 0,0 is surface 5,10, where red reads as
  // 0xFFFF0000.
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(pixel(5, 10), 0xFFFF0000);
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID) << "outside the clip";
  RECT box;
  // The clip box comes back in logical coordinates: the clip minus the origin, 0,0 to 20,20.
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 20);
  DeleteDC(dc);
}

// Each primitive drawn far beyond the clip changes pixels inside it only.
struct ClipCase {
  const char* name;
  std::function<void(HDC)> draw;
};

class GdiSurfaceClip : public GdiSurfaceDC, public testing::WithParamInterface<ClipCase> {};

TEST_P(GdiSurfaceClip, DrawsOnlyInsideTheClip) {
  // Origin 10,10 with a clip of 12..28. Each primitive's logical coordinates reach well past both
  // sides of the clip.
  HDC dc = CreateSurfaceDC(mSurface, POINT{10, 10}, RECT{12, 12, 28, 28});
  // A 5-pixel black pen and a grey brush, so both outlines and fills are drawn.
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, (HGDIOBJ)pen);
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  GetParam().draw(dc);

  // Requiring some change inside the clip keeps a primitive that draws nothing from passing.
  bool changedInside = false;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= 12 && x < 28 && y >= 12 && y < 28;
      if (inside)
        changedInside |= pixel(x, y) != kWhitePixel;
      else
        ASSERT_EQ(pixel(x, y), kWhitePixel) << x << "," << y;
    }
  EXPECT_TRUE(changedInside);
  // The pen is deselected before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject((HGDIOBJ)pen);
  DeleteDC(dc);
}

// Every case extends beyond the clip. For example, Rectangle's -20..60 lands at -10..70 on the
// surface, enclosing 12..28 on every side.
INSTANTIATE_TEST_SUITE_P(
    Gdi, GdiSurfaceClip,
    testing::Values(ClipCase{"Rectangle", [](HDC dc) { Rectangle(dc, -20, -20, 60, 60); }},
                    ClipCase{"Ellipse", [](HDC dc) { Ellipse(dc, -15, -15, 45, 45); }},
                    ClipCase{"WideLine",
                             [](HDC dc) {
                               MoveToEx(dc, -30, -30, nullptr);
                               LineTo(dc, 60, 60);
                             }},
                    ClipCase{"NotLine",
                             [](HDC dc) {
                               SelectObject(dc, GetStockObject(BLACK_PEN));
                               SetROP2(dc, R2_NOT);
                               // R2_NOT inverts what lies under the line. Logical y 8 is surface
                               // row 18, inside the clip, and x -30..60 crosses the clip from side
                               // to side.
                               MoveToEx(dc, -30, 8, nullptr);
                               LineTo(dc, 60, 8);
                             }},
                    ClipCase{"Text",
                             [](HDC dc) {
                               // A negative height asks for a 40-pixel character height. The text
                               // starts at surface 0,-10, so its glyphs straddle the clip.
                               HFONT font =
                                   CreateFontA(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
                               HGDIOBJ old = SelectObject(dc, (HGDIOBJ)font);
                               TextOutA(dc, -10, -20, "WWWWWW", 6);
                               SelectObject(dc, old);
                               DeleteObject((HGDIOBJ)font);
                             }},
                    ClipCase{"PatBlt", [](HDC dc) { PatBlt(dc, -50, -50, 200, 200, DSTINVERT); }},
                    ClipCase{"BitBlt",
                             [](HDC dc) {
                               HDC memory = CreateCompatibleDC(dc);
                               HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 100);
                               HGDIOBJ old = SelectObject(memory, (HGDIOBJ)bitmap);
                               // The 100 by 100 copy lands at surface -40..60, covering the whole
                               // clip.
                               BitBlt(dc, -50, -50, 100, 100, memory, 0, 0, SRCCOPY);
                               SelectObject(memory, old);
                               DeleteObject((HGDIOBJ)bitmap);
                               DeleteDC(memory);
                             }},
                    ClipCase{"Polygon",
                             [](HDC dc) {
                               const POINT points[] = {{-40, -40}, {80, -10}, {10, 80}};
                               // A triangle with every vertex outside the clip.
                               Polygon(dc, points, 3);
                             }}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST_F(GdiSurfaceDC, DeleteDCKeepsTheSurface) {
  HDC dc = CreateSurfaceDC(mSurface, POINT{0, 0}, RECT{0, 0, kSize, kSize});
  EXPECT_TRUE(DeleteDC(dc));
  // Deleting the DC drops only its own reference, leaving the fixture's single one.
  EXPECT_EQ(cairo_surface_get_reference_count(mSurface), 1u);
  EXPECT_FALSE(DeleteDC(dc)) << "a deleted DC is no longer valid";
}

TEST_F(GdiSurfaceDC, AcceptsOnlyThirtyTwoBitImageSurfaces) {
  // ARGB32, like RGB24, is 32 bits per pixel. A8 and a null surface are refused.
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_surface_t* alphaOnly = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  HDC dc = CreateSurfaceDC(argb, POINT{0, 0}, RECT{0, 0, 4, 4});
  ASSERT_NE(dc, nullptr);
  SetPixel(dc, 1, 1, RGB(1, 2, 3));
  // A pixel round-trips on the ARGB32 surface.
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(CreateSurfaceDC(alphaOnly, POINT{0, 0}, RECT{0, 0, 4, 4}), nullptr);
  EXPECT_EQ(CreateSurfaceDC(nullptr, POINT{0, 0}, RECT{0, 0, 4, 4}), nullptr);
  DeleteDC(dc);
  cairo_surface_destroy(argb);
  cairo_surface_destroy(alphaOnly);
}

TEST_F(GdiSurfaceDC, ViewportOriginShiftsDrawingAndClipBox) {
  HDC dc = CreateSurfaceDC(mSurface, POINT{0, 0}, RECT{0, 0, kSize, kSize});
  POINT previous;
  // Returns the old origin 0,0; adding 2,3 then gives 12,13.
  SetViewportOrgEx(dc, 10, 10, &previous);
  OffsetViewportOrgEx(dc, 2, 3, nullptr);
  POINT origin;
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(origin.x, 12);
  EXPECT_EQ(origin.y, 13);

  // Logical 0,0 now lands on surface 12,13. The clip box, still the whole surface, reads -12,-13
  // in logical coordinates.
  SetPixel(dc, 0, 0, RGB(0, 0, 0));
  EXPECT_EQ(pixel(12, 13), 0xFF000000);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, -12);
  EXPECT_EQ(box.top, -13);
  DeleteDC(dc);
}

TEST_F(GdiSurfaceDC, IntersectAndExcludeClipRects) {
  HDC dc = CreateSurfaceDC(mSurface, POINT{0, 0}, RECT{0, 0, kSize, kSize});
  // One rectangle gives a simple region. Cutting 12..14 out of 10..20 leaves a region with a hole,
  // which is complex.
  EXPECT_EQ(IntersectClipRect(dc, 10, 10, 20, 20), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 12, 12, 14, 14), COMPLEXREGION);
  const RECT all{0, 0, kSize, kSize};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));

  // Right and bottom are exclusive: 19,19 is filled and 20,20 is not.
  EXPECT_EQ(pixel(10, 10), 0xFF000000);
  EXPECT_EQ(pixel(19, 19), 0xFF000000);
  EXPECT_EQ(pixel(12, 12), kWhitePixel) << "excluded";
  EXPECT_EQ(pixel(20, 20), kWhitePixel) << "outside";
  RECT box;
  // The box is the region's bounding rectangle, hole included.
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.right, 20);
  // 30..35 does not meet 10..20, so the clip becomes empty.
  EXPECT_EQ(IntersectClipRect(dc, 30, 30, 35, 35), NULLREGION);
  DeleteDC(dc);
}

TEST_F(GdiSurfaceDC, RestoreDCBringsBackStateObjectsAndClip) {
  HDC dc = CreateSurfaceDC(mSurface, POINT{0, 0}, RECT{0, 0, kSize, kSize});
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  // Levels count from 1, so the second save is level 2.
  const int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  SelectObject(dc, (HGDIOBJ)pen);
  SetTextColor(dc, RGB(9, 9, 9));
  SetBkMode(dc, TRANSPARENT);
  SetViewportOrgEx(dc, 5, 5, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(7, 7, 7));

  // -1 pops only the latest save, restoring the text colour set before it.
  ASSERT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
  // Restoring level 1 returns the DC to its state before the first save: the default text colour,
  // OPAQUE, the stock black pen and the full clip.
  ASSERT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, kSize);
  EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing saved any more";
  // The restore deselected the pen, so it can be deleted now.
  EXPECT_TRUE(DeleteObject((HGDIOBJ)pen));
  DeleteDC(dc);
}

TEST_F(GdiSurfaceDC, DeviceCapsDescribeA96DpiTrueColourTarget) {
  HDC dc = CreateSurfaceDC(mSurface, POINT{0, 0}, RECT{0, 0, kSize, kSize});
  // A surface DC reports 96 dpi, 32 bits on one plane, no palette, BitBlt support, and the surface
  // size as its resolution.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT, 0);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), kSize);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), kSize);
  DeleteDC(dc);
}

TEST(GdiMemoryDC, StartsWithAOneByOneMonochromeBitmap) {
  // A new memory DC holds a 1 by 1, 1-bit bitmap until another is selected.
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);

  // As on Windows, such a DC makes monochrome compatible bitmaps.
  HBITMAP compatible = CreateCompatibleBitmap(dc, 8, 2);
  GetObjectA((HGDIOBJ)compatible, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  // 8 one-bit pixels need one byte, but rows are padded to 2 bytes.
  EXPECT_EQ(info.bmWidthBytes, 2);
  DeleteObject((HGDIOBJ)compatible);
  DeleteDC(dc);
}

TEST(GdiMemoryDC, SelectingABitmapMakesItTheTarget) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(6, 3, 1, 32, nullptr);
  HGDIOBJ original = SelectObject(dc, (HGDIOBJ)bitmap);
  // HORZRES follows the selected bitmap, which is 6 pixels wide.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 6);
  SetPixel(dc, 5, 2, RGB(10, 20, 30));

  cairo_surface_t* surface = GetBitmapSurface(bitmap);
  ASSERT_NE(surface, nullptr);
  cairo_surface_flush(surface);
  uint32_t value;
  // Row 2 starts at twice the stride and pixel 5 is 5 * 4 = 20 bytes in. Red sits in bits 16 to
  // 23, so RGB(10,20,30) reads as 0x0A141E.
  std::memcpy(&value,
              cairo_image_surface_get_data(surface) + 2 * cairo_image_surface_get_stride(surface) + 20, 4);
  EXPECT_EQ(value & 0xFFFFFF, 0x0A141Eu);
  // x 6 is one past the 6-pixel width.
  EXPECT_EQ(GetPixel(dc, 6, 0), CLR_INVALID);
  // Selecting the original back hands back the test bitmap.
  EXPECT_EQ(SelectObject(dc, original), (HGDIOBJ)bitmap);
  DeleteObject((HGDIOBJ)bitmap);
  DeleteDC(dc);
}

TEST(GdiMemoryDC, CreateBitmapReadsPaddedMonochromeRowsAndColourPixels) {
  // 10 pixels wide: two bytes per row, 1 = white.
  const uint8_t mono[] = {0xC0, 0x40, 0x00, 0x80};
  HBITMAP maskBitmap = CreateBitmap(10, 2, 1, 1, mono);
  // 32-bit pixels are 0x00RRGGBB, so 0x00112233 reads back as RGB(0x11,0x22,0x33).
  const uint32_t colour[] = {0x00112233, 0x00445566};
  HBITMAP colourBitmap = CreateBitmap(2, 1, 1, 32, colour);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ original = SelectObject(dc, (HGDIOBJ)maskBitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 9, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 8, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
  SelectObject(dc, (HGDIOBJ)colourBitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x44, 0x55, 0x66));
  SelectObject(dc, original);
  DeleteObject((HGDIOBJ)maskBitmap);
  DeleteObject((HGDIOBJ)colourBitmap);
  DeleteDC(dc);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 24, nullptr), nullptr) << "only 1 and 32 bits per pixel";
  // A zero width and a 2^20 by 2^20 bitmap are refused as well.
  EXPECT_EQ(CreateBitmap(0, 4, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
  HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  LOGPEN logPen{};
  // GetObjectA returns the number of bytes written into the LOG structure for the handle's kind.
  EXPECT_EQ(GetObjectA((HGDIOBJ)pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
  EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(logPen.lopnWidth.x, 1);
  EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));

  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  LOGBRUSH logBrush{};
  GetObjectA((HGDIOBJ)brush, sizeof logBrush, &logBrush);
  EXPECT_EQ(logBrush.lbStyle, BS_SOLID);
  EXPECT_EQ(logBrush.lbColor, RGB(4, 5, 6));
  // The stock null brush describes itself as BS_NULL.
  GetObjectA(GetStockObject(NULL_BRUSH), sizeof logBrush, &logBrush);
  EXPECT_EQ(logBrush.lbStyle, BS_NULL);

  LOGFONTA request{};
  request.lfHeight = -13;
  request.lfWeight = FW_BOLD;
  request.lfItalic = 1;
  std::strcpy(request.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&request);
  LOGFONTA logFont{};
  // A null buffer asks only for the size.
  EXPECT_EQ(GetObjectA((HGDIOBJ)font, 0, nullptr), static_cast<int>(sizeof logFont));
  GetObjectA((HGDIOBJ)font, sizeof logFont, &logFont);
  // The stored LOGFONT equals the request byte for byte; both were zero-initialised.
  EXPECT_EQ(std::memcmp(&logFont, &request, sizeof logFont), 0);
  EXPECT_EQ(GetObjectA((HGDIOBJ)font, 4, &logFont), 4) << "copies no more than asked";

  EXPECT_EQ(GetObjectType((HGDIOBJ)pen), OBJ_PEN);
  EXPECT_EQ(GetObjectType((HGDIOBJ)font), OBJ_FONT);
  for (HGDIOBJ object : {(HGDIOBJ)pen, (HGDIOBJ)brush, (HGDIOBJ)font}) EXPECT_TRUE(DeleteObject(object));
  // After deletion the handle is no longer recognised: GetObjectA gives 0 and a second
  // DeleteObject fails.
  EXPECT_EQ(GetObjectA((HGDIOBJ)pen, sizeof logPen, &logPen), 0) << "deleted handles are invalid";
  EXPECT_FALSE(DeleteObject((HGDIOBJ)pen));
}

TEST(GdiObjects, CreateFontCopiesAllFieldsAndBoundsTheFaceName) {
  // Each argument lands in its LOGFONT field. The face name is cut to LF_FACESIZE - 1 characters
  // plus its terminator.
  HFONT font =
      CreateFontA(-20, 7, 900, 450, FW_SEMIBOLD, TRUE, TRUE, TRUE, ANSI_CHARSET, 1, 2, 3,
                  FIXED_PITCH | FF_MODERN, "A face name that is much longer than thirty-one characters");
  LOGFONTA logFont{};
  GetObjectA((HGDIOBJ)font, sizeof logFont, &logFont);
  EXPECT_EQ(logFont.lfHeight, -20);
  EXPECT_EQ(logFont.lfWidth, 7);
  EXPECT_EQ(logFont.lfEscapement, 900);
  EXPECT_EQ(logFont.lfOrientation, 450);
  EXPECT_EQ(logFont.lfWeight, FW_SEMIBOLD);
  EXPECT_EQ(logFont.lfItalic, 1);
  EXPECT_EQ(logFont.lfUnderline, 1);
  EXPECT_EQ(logFont.lfStrikeOut, 1);
  EXPECT_EQ(logFont.lfOutPrecision, 1);
  EXPECT_EQ(logFont.lfClipPrecision, 2);
  EXPECT_EQ(logFont.lfQuality, 3);
  EXPECT_EQ(logFont.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_EQ(std::strlen(logFont.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  DeleteObject((HGDIOBJ)font);
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfThatKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  // The previous objects returned show a new DC's defaults: white brush, black pen and system
  // font. Reselecting the current pen returns that same pen.
  EXPECT_EQ(SelectObject(dc, (HGDIOBJ)brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), (HGDIOBJ)brush);
  // An unknown handle is refused with null.
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x1234))), nullptr);
  // The stock brush goes back in before the solid brush is deleted.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject((HGDIOBJ)brush);
  DeleteDC(dc);
}

TEST(GdiObjects, AnObjectDeletedWhileSelectedLivesUntilDeselected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, nullptr);
  HGDIOBJ original = SelectObject(dc, (HGDIOBJ)bitmap);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 200, 0));
  SelectObject(dc, (HGDIOBJ)pen);

  // Both deletes succeed while the objects are selected, yet the pen still draws its green on the
  // bitmap.
  EXPECT_TRUE(DeleteObject((HGDIOBJ)pen));
  EXPECT_TRUE(DeleteObject((HGDIOBJ)bitmap));
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 2, 0);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 200, 0));
  // Both are deselected before DeleteDC.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, original);
  DeleteDC(dc);
}

TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
  HGDIOBJ brush = GetStockObject(LTGRAY_BRUSH);
  // DeleteObject reports success on a stock object, but the brush stays valid with its 192 grey.
  EXPECT_TRUE(DeleteObject(brush));
  LOGBRUSH logBrush{};
  ASSERT_NE(GetObjectA(brush, sizeof logBrush, &logBrush), 0);
  EXPECT_EQ(logBrush.lbColor, RGB(192, 192, 192));
  EXPECT_EQ(GetStockObject(9), nullptr) << "not a stock object index";
  EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, BitmapsSelectOnlyIntoMemoryDCs) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 4, 4});
  // A surface DC makes 32-bit compatible bitmaps but cannot take one: SelectObject returns null
  // and no bitmap is current.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  BITMAP info{};
  GetObjectA((HGDIOBJ)bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(SelectObject(dc, (HGDIOBJ)bitmap), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), nullptr);
  DeleteObject((HGDIOBJ)bitmap);
  DeleteDC(dc);
  cairo_surface_destroy(surface);
}

TEST(GdiObjects, InvalidDCsAreRefused) {
  HDC bogus = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x4321));
  // A made-up handle fails each call with that call's failure value: FALSE, CLR_INVALID, 0 or
  // null.
  EXPECT_FALSE(DeleteDC(bogus));
  EXPECT_FALSE(Rectangle(bogus, 0, 0, 1, 1));
  EXPECT_EQ(GetPixel(bogus, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetBkMode(bogus, OPAQUE), 0);
  EXPECT_EQ(CreateCompatibleDC(bogus), nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetBkMode(dc, 7), 0) << "not a background mode";
  // On a real DC, raster operation 0 is rejected with 0 as well.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  DeleteDC(dc);
}

}  // namespace
