// What the picture elements bound to an integer symbol share (switches,
// displays, two-state bitmaps): a picture-strip window that shows the cel of
// the symbol's value and hands clicks back as values, and the picture file.
#pragma once

#include <memory>

#include "controls/multi_bitmap_win.h"
#include "model/elem.h"
#include "support/file_name.h"

class VBitmapSymbElem : public VSymbElem {
 public:
  VBitmapSymbElem(VElemList* list, std::istream& line);
  ~VBitmapSymbElem() override;

  void Print(HDC dc, int x, int y) override;
  void Repaint() override;
  void UpdateAppearance() override { Invalidate(true); }
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override;
  void Disable() override;
  TCelArray* GetCelArray() const override { return mWindow ? mWindow->GetCelArray() : nullptr; }
  void AfterRead() override;
  const char* GetWindowClassName() const override { return VMultiBitmapWin::kClassName; }
  void ReloadBitmap() override;
  bool IsTransparent() const override { return mTransparent; }
  void UpdateNow() override;
  int GetIntValue() const override { return mValue; }
  VSymbValue GetValue() const override { return VSymbValue(int32_t(mSentValue)); }
  void OnSymbolValue(const VSymbValue& value) override;
  void SendValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* description) override { ApplyDescribedInteger(description, false); }

  const prt::VBasedFileName& GetFileName() const { return mBitmapFile; }
  int GetNumStates() const { return mNumStates; }
  unsigned GetOnValue() const { return mOnValue; }
  int GetUserInterfaceType() const { return mUserInterfaceType; }
  HWND GetWindow() const { return mWindow ? mWindow->GetHandle() : nullptr; }
  VMultiBitmapWin* GetBitmapWindow() const { return mWindow.get(); }

 protected:
  // The cel that shows a value the symbol sent.
  virtual int CelFor(const VSymbValue& value) const = 0;
  // Displays stay as they are when the panel enables or disables controls.
  virtual bool IgnoresEnabling() const { return false; }

  // Creates the window and shows the picture in it. A state count below 1,
  // or one that no picture has room for, makes the line a bad one.
  void ShowWindow(std::istream& line);

  int mNumStates = 2;
  prt::VBasedFileName mBitmapFile;
  unsigned mOnValue = 1;
  int mUserInterfaceType = VMultiBitmapWin::kMultiBMDisplayOnly;
  bool mTransparent = false;
  int mValue = 0;
  int mSentValue = 0;
  std::unique_ptr<VMultiBitmapWin> mWindow;
};

// Values that are neither integers nor floats count as 0 but choose cels
// of their own.
inline bool IsNumeric(const VSymbValue& value) {
  return value.GetType() == VSymbValue::kTypeInteger || value.GetType() == VSymbValue::kTypeFloat;
}
