/*
 * Lays out and draws a message box window. MessageBoxLayout measures the text in the default GUI
 * font and places an optional icon at the top left with the text beside it. It puts a centred row
 * of buttons below and builds the template TDialog is made from. It is the first base, so it is
 * complete before TDialog reads mBoxTemplate. The icon is not a control: Paint draws it into
 * mIcon. Buttons close the window with their own ids, and Cancel closes it only when
 * MessageBoxCancelAnswer gives an answer.
 */
#include "platform/ui/message_box_window.h"

#include <algorithm>
#include <span>

#include "platform/framework/static.h"
#include "platform/ui/message_box_style.h"
#include "prtwin/message_box.h"

namespace prtwin {
namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 400;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMinWidth = 160;

// The size the box's text takes in the dialog font, wrapped at kMaxTextWidth.
SIZE TextExtent(const std::string& text) {
  // The memory DC is used only for measuring. With DT_CALCRECT and DT_WORDBREAK, DrawTextA draws
  // nothing; it wraps at the rectangle's width and writes the wrapped size back into r.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, kMaxTextWidth, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Draws a shape filled with `fill` and outlined in black.
template <typename Shape>
void DrawFilled(HDC dc, COLORREF fill, Shape&& shape) {
  // Each call makes its own brush and pen, and selects the old ones back before deleting them, so
  // nothing still selected is deleted.
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  shape();
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawDisc(HDC dc, const RECT& r, COLORREF fill) {
  DrawFilled(dc, fill, [&] { Ellipse(dc, r.left, r.top, r.right, r.bottom); });
}

void DrawTriangle(HDC dc, const RECT& r, COLORREF fill) {
  // The apex is at the top centre and the base runs along the bottom; right - 1 and bottom - 1
  // keep the corners inside the rectangle.
  const POINT corners[] = {{(r.left + r.right) / 2, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  DrawFilled(dc, fill, [&] { Polygon(dc, corners, 3); });
}

void DrawGlyph(HDC dc, RECT r, const char* glyph, COLORREF color) {
  // A negative height asks for a character height of 22 logical units.
  HFONT font = CreateFontA(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  r.top += 2;  // optical centre
  DrawTextA(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

// The classic four icons, drawn: a red stop disc, a blue question disc, a
// yellow warning triangle and a blue information disc.
void DrawIcon(HDC dc, const RECT& r, UINT icon) {
  // Icon values outside these four draw nothing.
  switch (icon) {
    case MB_ICONHAND:
      DrawDisc(dc, r, RGB(204, 0, 0));
      DrawGlyph(dc, r, "X", RGB(255, 255, 255));
      break;
    case MB_ICONQUESTION:
      DrawDisc(dc, r, RGB(0, 64, 192));
      DrawGlyph(dc, r, "?", RGB(255, 255, 255));
      break;
    case MB_ICONEXCLAMATION:
      DrawTriangle(dc, r, RGB(255, 204, 0));
      DrawGlyph(dc, r, "!", RGB(0, 0, 0));
      break;
    case MB_ICONASTERISK:
      DrawDisc(dc, r, RGB(0, 64, 192));
      DrawGlyph(dc, r, "i", RGB(255, 255, 255));
      break;
    default: break;
  }
}

// This must agree with DrawIcon: only these four values reserve room for an icon.
bool HasIcon(UINT style) {
  const UINT icon = style & MB_ICONMASK;
  return icon == MB_ICONHAND || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION || icon == MB_ICONASTERISK;
}

}  // namespace

MessageBoxLayout::MessageBoxLayout(const MessageBoxRequest& request)
    : mCaption(request.caption), mText(request.text), mStyle(request.style) {
  const bool icon = HasIcon(mStyle);
  const SIZE text = TextExtent(mText);
  // With an icon the text starts at 12 + 32 + 12 = 56; without one it starts at 12.
  const int textLeft = icon ? kMargin + kIconSize + kMargin : kMargin;
  const int blockHeight = std::max<int>(text.cy, icon ? kIconSize : 0);
  const std::span<const int> buttons = MessageBoxButtons(mStyle);
  // For example, three buttons take 3 * 75 + 2 * 6 = 237.
  const int rowWidth = int(buttons.size()) * kButtonWidth + (int(buttons.size()) - 1) * kButtonGap;
  // The box is as wide as the widest of the text line, the margined button row and kMinWidth. For
  // example, a 300-wide text with an icon gives 56 + 300 + 12 = 368.
  const int width = std::max({textLeft + int(text.cx) + kMargin, rowWidth + 2 * kMargin, kMinWidth});
  const int buttonTop = kMargin + blockHeight + kMargin + 4;
  if (icon) mIcon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};

  // The text is centred vertically against the icon when it is shorter than the icon.
  const int textTop = kMargin + std::max(0, (blockHeight - int(text.cy)) / 2);
  mItems.push_back(DialogItemTemplate{DialogControlKind::Static, TMessageBoxWindow::kTextId, mText.c_str(), textLeft,
                                      textTop, int(text.cx) + 1, int(text.cy), SS_NOPREFIX, 0});
  const int defaultButton = DefaultMessageBoxAnswer(mStyle);
  // Example: width 368 and a row of 237 start the first button at x = 65.
  int x = (width - rowWidth) / 2;
  for (const int id : buttons) {
    // Only the button that DefaultMessageBoxAnswer names gets BS_DEFPUSHBUTTON.
    const DWORD style = id == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    mItems.push_back(DialogItemTemplate{DialogControlKind::PushButton, id, MessageBoxButtonText(id), x, buttonTop,
                                        kButtonWidth, kButtonHeight, style, 0});
    x += kButtonWidth + kButtonGap;
  }
  mBoxTemplate = DialogTemplate{0, mCaption.c_str(), width, buttonTop + kButtonHeight + kMargin, mItems.data(),
                             uint32_t(mItems.size())};
}

TMessageBoxWindow::TMessageBoxWindow(const MessageBoxRequest& request)
    : MessageBoxLayout(request), TDialog(request.owner, mBoxTemplate) {}

// Without an icon the style's icon bits match none of DrawIcon's cases, so nothing is drawn.
void TMessageBoxWindow::Paint(HDC dc, bool, const TRect&) { DrawIcon(dc, mIcon, mStyle & MB_ICONMASK); }

void TMessageBoxWindow::CmCancel() {
  // An answer of 0, as for MB_YESNO, leaves the box open.
  if (const int answer = MessageBoxCancelAnswer(mStyle)) CloseWindow(answer);
}

}  // namespace prtwin
