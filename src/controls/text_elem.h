// What the text-bearing elements share: a standard control as their window,
// their own colours, and a font from the font cache. `Base` is VElem for the
// passive kinds and VSymbElem for the buttons.
#pragma once

#include <memory>

#include "controls/element_font.h"
#include "model/elem.h"
#include "model/panel_text.h"
#include "model/read_version.h"

template <class WindowT, class Base = VElem>
class VTextElem : public Base {
 public:
  using Base::Base;
  ~VTextElem() override { mWindow.reset(); }

  void Print(HDC dc, int x, int y) override { this->PrintTWindow(GetWindow(), dc, x, y); }
  void UpdateAppearance() override {
    if (mWindow) mWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont.Acquire()), TRUE);
  }
  void Invalidate(bool erase) override {
    if (mWindow) mWindow->Invalidate(erase);
  }
  void InvalidateArea(const TRect& area, bool erase) override {
    if (mWindow) mWindow->InvalidateRect(area, erase);
  }
  TSize GetCharSize() const override { return CharExtent(mFont.Get()); }
  void AfterRead() override {
    if (HWND w = GetWindow()) BringWindowToTop(w);
  }
  COLORREF GetBackColor() const override { return mBackColor; }
  COLORREF GetForeColor() const override { return mTextColor; }

  HWND GetWindow() const { return mWindow ? mWindow->GetHandle() : nullptr; }

 protected:
  // Background and text colour, stored from version 10 on.
  void ReadColors(std::istream& line) {
    if (gReadinVersion < 10) return;
    mBackColor = ReadColorValue(line);
    mTextColor = ReadColorValue(line);
  }
  void ShowWindow(std::unique_ptr<WindowT> window) {
    mWindow = std::move(window);
    if (mWindow->Create()) UpdateAppearance();
  }
  void EnableWindowNow(bool enable) {
    if (mWindow) mWindow->EnableWindow(enable);
  }

  std::unique_ptr<WindowT> mWindow;
  COLORREF mBackColor = RGB(255, 255, 255);
  COLORREF mTextColor = RGB(0, 0, 0);
  VElementFont mFont;
};

// Static texts and frames: their window stays enabled whether the symbols
// come or go.
template <class WindowT>
class VPassiveTextElem : public VTextElem<WindowT> {
 public:
  using VTextElem<WindowT>::VTextElem;

  void SymbolAttached() override { this->EnableWindowNow(true); }
  void SymbolDetached() override { this->EnableWindowNow(true); }
};
