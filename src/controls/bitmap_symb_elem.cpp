/*
 * Shows an integer symbol as one cel of a picture strip in a VMultiBitmapWin. ShowWindow builds
 * the window from the element's rectangle, state count, on value and interface type, then loads
 * the strip. The symbol value selects the cel. Attaching or detaching the symbol enables the
 * window or shows its disabled cel. The last value received and the last value sent are both kept.
 */
#include "controls/bitmap_symb_elem.h"

VBitmapSymbElem::VBitmapSymbElem(VElemList* list, std::istream& line)
    : VSymbElem(list, line, VSymbValue::kTypeInteger) {}

// The window was given a reference to this element, so it is destroyed first, in the destructor
// body.
VBitmapSymbElem::~VBitmapSymbElem() { mWindow.reset(); }

void VBitmapSymbElem::ShowWindow(std::istream& line) {
  // A line that has already failed gets no window.
  if (!line) return;
  // Zero or fewer states marks the line as failed instead of making a window.
  if (mNumStates < 1) {
    line.setstate(std::ios::failbit);
    return;
  }
  const TRect r = GetRect();
  mWindow = std::make_unique<VMultiBitmapWin>(*this, r.left, r.top, r.Width(), r.Height(), mNumStates,
                                              int(mOnValue), mUserInterfaceType);
  ReloadBitmap();
  // A known type always has a default picture: no cels means too many states.
  if (!mWindow->GetCelArray() && mWindow->GetDefaultBitmapIndex() >= 0) {
    line.setstate(std::ios::failbit);
    return;
  }
  // Redrawn only after the strip loaded, or after a default picture was used.
  mWindow->Redraw(true);
}

void VBitmapSymbElem::ReloadBitmap() {
  // Keeps the default index the window was created with, so a missing file falls back to the same
  // picture.
  if (mWindow) mWindow->SetBitmap(mBitmapFile, mNumStates, mWindow->GetDefaultBitmapIndex());
}

// Draws the picture itself: the window's own painting calls this.
void VBitmapSymbElem::Print(HDC dc, int x, int y) {
  // Drawn at the element's own width and height at the given origin.
  if (mWindow) mWindow->DrawCel(dc, TPoint(x, y), TSize(mWidth, mHeight));
}

void VBitmapSymbElem::Repaint() {
  if (!mWindow) return;
  mWindow->Redraw(true);
  mWindow->UpdateWindow();
}

void VBitmapSymbElem::Invalidate(bool erase) {
  if (mWindow) mWindow->Redraw(erase);
}

void VBitmapSymbElem::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateArea(area, erase);
}

void VBitmapSymbElem::UpdateNow() {
  if (mWindow) mWindow->UpdateWindow();
}

void VBitmapSymbElem::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}

void VBitmapSymbElem::SymbolAttached() {
  // The window is enabled only when the symbol is known, so an attached but unknown symbol leaves
  // it disabled.
  if (mWindow) mWindow->EnableWindow(IsSymbolKnown());
}

void VBitmapSymbElem::SymbolDetached() {
  if (!mWindow) return;
  mWindow->EnableWindow(false);
  mWindow->ShowDisabledCel();
}

void VBitmapSymbElem::Enable() {
  // Elements that ignore enabling keep their current window state.
  if (!IgnoresEnabling()) SymbolAttached();
}

void VBitmapSymbElem::Disable() {
  if (!IgnoresEnabling()) SymbolDetached();
}

void VBitmapSymbElem::OnSymbolValue(const VSymbValue& value) {
  if (mWindow) mWindow->ShowCel(CelFor(value));
  // An incoming value also counts as sent, so the two stay equal until the next SendValue.
  mValue = mSentValue = value.GetInteger();
  VSymbElem::OnSymbolValue(value);
}

void VBitmapSymbElem::SendValue(const VSymbValue& value) {
  // Recorded before passing the value on to the base class.
  mSentValue = value.GetInteger();
  VSymbElem::SendValue(value);
}
