// The older two-state picture ("ElemBM2States"): a switch or a lamp for an
// integer symbol, drawn from a strip of four cels: no value, off, on, and
// pressed.
#pragma once

#include <memory>

#include "controls/cel_strip.h"
#include "controls/element_window.h"
#include "model/elem.h"
#include "support/file_name.h"

class VElemBMOld;

class VBitmapWinNew : public VElementWindow<TWindow> {
 public:
  enum Cel { kNoValue = 0, kOff = 1, kOn = 2, kPressed = 3 };
  static constexpr int kCelCount = 4;
  static constexpr int kDefaultBitmapIndex = 2;

  VBitmapWinNew(VElemBMOld& element, const TRect& r, unsigned onValue, bool displayOnly);

  // Takes the picture of `fileName` (the default one when it cannot be
  // read) and shows the off cel.
  void LoadFile(const char* fileName);
  void SetOn(bool on);
  // The element lost its symbol: no value to show.
  void ShowNoValue();
  // The cel the window shows now: no value while disabled, pressed while
  // the button is down.
  int CelToPaint() const;
  // Draws that cel at `origin`.
  void DrawCel(HDC dc, const TPoint& origin) const;

  TCelArray* GetCelArray() const { return mCels.Get(); }
  int GetCel() const { return mCel; }

 protected:
  const char* GetClassName() const override { return "BitmapWinNew"; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void EvEnable(bool enabled) override;
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;

 private:
  VElemBMOld& mOwner;
  VCelStrip mCels;
  int mCel = kNoValue;
  bool mPressed = false;
  unsigned mOnValue;
  bool mDisplayOnly;
};

class VElemBMOld : public VSymbElem {
 public:
  VElemBMOld(VElemList* list, std::istream& line);
  ~VElemBMOld() override;

  void Print(HDC dc, int x, int y) override;
  void Repaint() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  bool IsInputElement() const override { return !mDisplayOnly; }
  const char* GetTypeTag() const override { return "ElemBM2States"; }
  TCelArray* GetCelArray() const override { return mWindow ? mWindow->GetCelArray() : nullptr; }
  void AfterRead() override;
  void ReloadBitmap() override;
  void UpdateNow() override;
  VSymbValue GetValue() const override { return VSymbValue(int32_t(mSentValue)); }
  void OnSymbolValue(const VSymbValue& value) override;
  void SendValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* description) override { ApplyDescribedInteger(description, false); }

  bool IsDisplayOnly() const { return mDisplayOnly; }
  unsigned GetOnValue() const { return mOnValue; }
  HWND GetWindow() const { return mWindow ? mWindow->GetHandle() : nullptr; }
  VBitmapWinNew* GetBitmapWindow() const { return mWindow.get(); }

 private:
  unsigned mOnValue = 1;
  prt::VBasedFileName mBitmapFile;
  bool mDisplayOnly = false;
  int mSentValue = 0;
  std::unique_ptr<VBitmapWinNew> mWindow;
};
