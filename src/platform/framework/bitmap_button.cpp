/*
 * Paints a push button with pictures instead of its caption, while TButton keeps the pressing and
 * clicking. Paint tries the picture for the current state first, then the BM_SETIMAGE image when
 * the window has the BS_BITMAP style, and otherwise paints as TButton does. Pictures from
 * LoadBitmaps are deleted when replaced and on destruction; the BM_SETIMAGE image is only
 * referenced.
 */
#include "platform/framework/bitmap_button.h"

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
  const SIZE size = BitmapSize(bitmap);
  HDC memory = CreateCompatibleDC(dc);
  // The previous object is put back before DeleteDC, so the bitmap is not left selected into a
  // deleted DC.
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

CBitmapButton::CBitmapButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TButton(parent, id, text, x, y, w, h) {}

CBitmapButton::~CBitmapButton() { DeletePictures(); }

void CBitmapButton::DeletePictures() {
  for (HBITMAP& picture : mPictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

void CBitmapButton::LoadBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disabled) {
  DeletePictures();
  mPictures = {up, down, focus, disabled};
  if (HWindow) Invalidate(false);
}

LRESULT CBitmapButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Only IMAGE_BITMAP is handled; other image types get 0 and change nothing. BM_SETIMAGE
    // returns the image it replaces.
    case BM_GETIMAGE: return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(mImage) : 0;
    case BM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP) return 0;
      HBITMAP before = mImage;
      mImage = reinterpret_cast<HBITMAP>(lParam);
      Invalidate(false);
      return reinterpret_cast<LRESULT>(before);
    }
    default: return TButton::WindowProc(message, wParam, lParam);
  }
}

HBITMAP CBitmapButton::PictureForState() const {
  Picture wanted = kUp;
  // Disabled wins over pushed, and pushed over focused. A state with no picture falls back on the
  // up picture, which may itself be null.
  if (!IsWindowEnabled())
    wanted = kDisabled;
  else if (IsPushed())
    wanted = kDown;
  else if (mState & BST_FOCUS)
    wanted = kFocus;
  return mPictures[wanted] ? mPictures[wanted] : mPictures[kUp];
}

void CBitmapButton::PaintImageOnFace(HDC dc) {
  RECT face = GetClientRect();
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (IsPushed() ? DFCS_PUSHED : 0));
  const SIZE size = BitmapSize(mImage);
  const int shift = IsPushed() ? 1 : 0;
  // Centred in the adjusted face: a 16-pixel bitmap in a face from 2 to 38 starts at (2 + 38 - 16)
  // / 2 = 12, and at 13 while pushed.
  DrawBitmap(dc, mImage, (face.left + face.right - size.cx) / 2 + shift, (face.top + face.bottom - size.cy) / 2 + shift);
  if (mState & BST_FOCUS) {
    RECT focus = GetClientRect();
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void CBitmapButton::Paint(HDC dc, bool erase, const TRect& rect) {
  // A null picture means none were loaded, so the single image is tried next.
  if (HBITMAP picture = PictureForState()) {
    DrawBitmap(dc, picture, 0, 0);
  } else if (mImage && (GetWindowLongA(HWindow, GWL_STYLE) & BS_BITMAP)) {
    PaintImageOnFace(dc);
  } else {
    TButton::Paint(dc, erase, rect);
  }
}
