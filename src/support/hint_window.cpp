#include "support/hint_window.h"

namespace prt {
namespace {

constexpr DWORD kHintStyle = WS_POPUP | WS_DISABLED;
static_assert(kHintStyle == 0x88000000);

constexpr COLORREF kHintBackground = RGB(255, 255, 115);  // pale yellow
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The text plus a two-pixel margin on every side.
constexpr int kMargin = 2;

// Resizing while painting must neither reorder, repaint nor activate.
constexpr UINT kResizeFlags = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
static_assert(kResizeFlags == 0x21C);

constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_EXTERNALLEADING;
static_assert(kTextFormat == 0x325);

HFONT CreateHintFont() {
  LOGFONTA font{};
  font.lfHeight = 14;
  font.lfWidth = 5;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  return CreateFontIndirectA(&font);
}

}  // namespace

VHintWindow::VHintWindow(const char* text) : TWindow(static_cast<TWindow*>(nullptr), text) {
  Attr.Style = kHintStyle;
}

bool VHintWindow::Create() {
  if (!TWindow::Create()) return false;
  ShowWindow(SW_SHOWNA);
  return true;
}

void VHintWindow::Paint(HDC dc, bool erase, const TRect& rect) {
  TWindow::Paint(dc, erase, rect);
  const HFONT font = CreateHintFont();
  const HBRUSH brush = CreateSolidBrush(kHintBackground);
  const HPEN pen = CreatePen(PS_SOLID, 1, kBlack);

  const HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{0, 0};
  GetTextExtentPointA(dc, Title.c_str(), static_cast<int>(Title.size()), &extent);
  const int width = extent.cx + 2 * kMargin;
  const int height = extent.cy + 2 * kMargin;
  // The platform paints the window again at its new size; that paint finds
  // the size right and leaves it alone.
  const TRect window = GetWindowRect();
  SetWindowPos(nullptr, window.left, window.top, width, height, kResizeFlags);

  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, 0, 0, width, height);
  SetTextColor(dc, kBlack);
  SetBkMode(dc, TRANSPARENT);
  RECT textBox{0, 0, width, height};
  DrawTextA(dc, Title.c_str(), static_cast<int>(Title.size()), &textBox, kTextFormat);

  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldFont);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
}

}  // namespace prt
