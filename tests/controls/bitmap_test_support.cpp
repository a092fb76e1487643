/*
 * Builds the test element and wires it to a VMultiBitmapWin. The constructor appends the element
 * to the list, then creates the window over the element's own rectangle and loads the setup's
 * bitmap into it. The overrides count prints and value queries, and record invalidated areas,
 * before handing drawing and invalidation on to that window.
 */
#include "bitmap_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "support/use_rc.h"

namespace controlstest {

VBitmapTestElem::VBitmapTestElem(VElemList& list, const ElemSetup& setup)
    : VSymbElem(&list, setup.rect.left, setup.rect.top, setup.rect.Width(), setup.rect.Height(), "EnvVar:Test",
                VSymbValue::kTypeInteger),
      transparent(setup.transparent),
      tag(setup.tag) {
  list.Append(this);
  // The window is built from mX, mY, mWidth and mHeight, so it must come after the VSymbElem base
  // has stored the setup rectangle.
  window = std::make_unique<VMultiBitmapWin>(*this, mX, mY, mWidth, mHeight, setup.numStates, setup.onValue,
                                             setup.userInterfaceType);
  // The default index is asked of the window just created, so the bitmap can only be set once the
  // window exists.
  window->SetBitmap(setup.bitmapFile.c_str(), setup.numStates, window->GetDefaultBitmapIndex());
}

void VBitmapTestElem::Print(HDC dc, int x, int y) {
  ++prints;
  window->DrawCel(dc, TPoint(x, y), TSize(mWidth, mHeight));
}

int VBitmapTestElem::GetIntValue() const {
  ++valueQueries;
  return value;
}

void VBitmapTestElem::InvalidateArea(const TRect& area, bool erase) {
  invalidated.push_back(area);
  window->InvalidateArea(area, erase);
}

}  // namespace controlstest
