/*
 * Reads ElemSBM lines into a passive picture element whose window, a VMultiBitmapWin of the
 * static-bitmap kind, holds the bitmap and draws it. Repaint, enabling and reload calls reach that
 * window only when it exists.
 */
#include "controls/static_bitmap.h"

#include "model/elem_factory.h"
#include "model/read_version.h"

namespace {

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemSBM(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemSBM", &Build);

}  // namespace

VElemSBM::VElemSBM(VElemList* list, std::istream& line) : VElem(list, line) {
  // Files of version 3 and older hold a word and a number before the file name and another number
  // after it; all three are read and dropped.
  if (gReadinVersion <= 3) {
    std::string word;
    int dropped = 0;
    line >> word >> dropped >> std::ws;
  }
  mBitmapFile.ReadFrom(line, true);
  if (gReadinVersion <= 3) {
    int dropped = 0;
    line >> std::ws >> dropped;
  }
  if (gReadinVersion >= 8) {
    // From version 8 on, one character is skipped before the two flags.
    char dropped = 0;
    line >> dropped >> mFirstFlag >> mTransparent;
  }
  if (gReadinVersion < 20) SetName("ElemSBM");
  // A failed read leaves the element without a window.
  if (!line) return;
  const TRect r = GetRect();
  mWindow = std::make_unique<VMultiBitmapWin>(*this, r.left, r.top, r.Width(), r.Height(), 0, 0,
                                              VMultiBitmapWin::kStaticBitmap);
  // The bitmap is loaded only once the window exists, since ReloadBitmap does nothing without one.
  ReloadBitmap();
}

VElemSBM::~VElemSBM() { mWindow.reset(); }

// Draws the picture itself: the window's own painting calls this, so going
// through the window's print path would come straight back here.
void VElemSBM::Print(HDC dc, int x, int y) {
  if (mWindow) mWindow->DrawCel(dc, TPoint(x, y), TSize(mWidth, mHeight));
}

void VElemSBM::Repaint() {
  if (!mWindow) return;
  mWindow->Redraw(true);
  mWindow->UpdateWindow();
}

void VElemSBM::UpdateAppearance() {
  ReloadBitmap();
  if (mWindow) mWindow->Redraw(true);
}

void VElemSBM::Invalidate(bool erase) {
  if (mWindow) mWindow->Redraw(erase);
}

void VElemSBM::InvalidateArea(const TRect& area, bool erase) {
  if (mWindow) mWindow->InvalidateArea(area, erase);
}

void VElemSBM::SymbolAttached() {
  if (mWindow) mWindow->EnableWindow(true);
}

void VElemSBM::SymbolDetached() {
  if (mWindow) mWindow->EnableWindow(false);
}

void VElemSBM::AfterRead() {
  if (HWND w = GetWindow()) BringWindowToTop(w);
}

void VElemSBM::ReloadBitmap() {
  if (!mWindow) return;
  mWindow->SetBitmap(mBitmapFile, 0, mWindow->GetDefaultBitmapIndex());
}

void VElemSBM::UpdateNow() {
  if (mWindow) mWindow->UpdateWindow();
}
