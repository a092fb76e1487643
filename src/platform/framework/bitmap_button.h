// Bitmap button: a push button that shows pictures in place of its text.
// Given pictures per state (LoadBitmaps: up, down, focused, disabled), it
// draws the picture of its state over the whole button, as the other
// framework's bitmap button does; given one image (BS_BITMAP style and
// BM_SETIMAGE), it draws the push button face with the image centred on it.
// It presses and clicks as a push button does.
#pragma once

#include <array>

#include "platform/framework/button.h"

class CBitmapButton : public TButton {
 public:
  CBitmapButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h);
  ~CBitmapButton() override;

  // Takes the pictures, which the button deletes; a missing one (null)
  // falls back on the up picture.
  void LoadBitmaps(HBITMAP up, HBITMAP down = nullptr, HBITMAP focus = nullptr, HBITMAP disabled = nullptr);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;

 private:
  enum Picture { kUp, kDown, kFocus, kDisabled };
  HBITMAP PictureForState() const;
  void PaintImageOnFace(HDC dc);
  void DeletePictures();

  std::array<HBITMAP, 4> mPictures{};
  HBITMAP mImage = nullptr;  // BM_SETIMAGE's: its sender keeps it
};
