/*
 * Gives the self-drawn controls their shared behaviour. WindowProc stores the font set with
 * WM_SETFONT and repaints after text or enable changes. SelectFont and the measuring helpers use
 * that font, falling back to SYSTEM_FONT. ParentColors sets default colours, lets the parent
 * override them through a WM_CTLCOLOR... message, and supplies a fallback brush. Notify sends
 * codes to the parent as WM_COMMAND unless ReflectNotify takes them.
 */
#include "platform/framework/control.h"

namespace {

// A memory DC with a font selected, for measuring without a window DC.
class MeasuringDC {
 public:
  // Compatible with the screen, so its metrics match what the control paints.
  explicit MeasuringDC(HFONT font) : mDc(CreateCompatibleDC(nullptr)) {
    mOld = SelectObject(mDc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  }
  ~MeasuringDC() {
    // Restores the old object before deleting the DC, so the font is not left selected.
    SelectObject(mDc, mOld);
    DeleteDC(mDc);
  }
  // Not copyable, so the same DC can never be deleted twice.
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  operator HDC() const { return mDc; }

 private:
  HDC mDc;
  HGDIOBJ mOld;
};

}  // namespace

TControl::TControl(TWindow* parent, int id, const char* text, int x, int y, int w, int h) : TWindow(parent, text) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  Attr.Id = id;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

void TControl::GetWindowClass(WNDCLASSA& wc) const {
  TWindow::GetWindowClass(wc);
  // No class redraw flags and no background brush; Paint and EvEraseBkgnd cover all drawing.
  wc.style = 0;
  wc.hbrBackground = nullptr;
}

LRESULT TControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      mFont = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag.
      if (LOWORD(ULONG_PTR(lParam))) Invalidate(true);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(mFont);
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The base handles the change first, so the repaint shows the new state.
      const LRESULT result = TWindow::WindowProc(message, wParam, lParam);
      Invalidate(true);
      return result;
    }
    default: return TWindow::WindowProc(message, wParam, lParam);
  }
}

HGDIOBJ TControl::SelectFont(HDC dc) const {
  return SelectObject(dc, mFont ? static_cast<HGDIOBJ>(mFont) : GetStockObject(SYSTEM_FONT));
}

HBRUSH TControl::ParentColors(HDC dc, UINT message) const {
  // Defaults are set before asking the parent, so its handler can override them.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_3DFACE));
  HWND parent = ::GetParent(HWindow);
  const LRESULT brush =
      parent ? ::SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(HWindow)) : 0;
  // Applied after the parent's answer, so a disabled control always gets grey text.
  if (!IsWindowEnabled()) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  // With no parent, or an answer of 0, the 3D face brush is used.
  return brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_3DFACE);
}

void TControl::Notify(UINT code) {
  if (ReflectNotify(code)) return;
  if (HWND parent = ::GetParent(HWindow))
    ::SendMessageA(parent, WM_COMMAND, WPARAM((GetDlgCtrlID(HWindow) & 0xFFFF) | (code << 16)), reinterpret_cast<LPARAM>(HWindow));
}

SIZE TControl::TextExtent(const char* text, int count) const {
  SIZE extent{0, 0};
  // A count of zero or less returns 0 by 0 without making a DC.
  if (count <= 0) return extent;
  MeasuringDC dc(mFont);
  GetTextExtentPoint32A(dc, text, count, &extent);
  return extent;
}

int TControl::LineHeight() const {
  MeasuringDC dc(mFont);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // Never 0, so callers can divide by it.
  return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
}
