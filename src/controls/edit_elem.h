// Edit element: a symbol's value as text in an edit field, written back when
// the user presses Enter or leaves the field. Its colours and font change
// when the value leaves the symbol's range.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "controls/edit_panel.h"
#include "controls/element_font.h"
#include "model/elem.h"

class VElemEdit : public VSymbElem {
 public:
  // Display formats: integers 0 decimal and 1 hexadecimal; floating point
  // 2 general, 3 fixed, 4 scientific, 5 custom.
  static constexpr int kMaxFormatText = 11;

  // `tag` tells the older line forms apart ("ElemEI", "ElemBEI", "ElemEF",
  // "ElemES"); "ElemEdit" for the current one.
  VElemEdit(VElemList* list, std::istream& line, const char* tag);
  ~VElemEdit() override;

  void Print(HDC dc, int x, int y) override;
  void OnAboveRange() override;
  void OnBelowRange() override;
  void OnInRange() override;
  void UpdateAppearance() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  TSize GetCharSize() const override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override;
  void Disable() override;
  void ResetDisplay() override;
  bool IsInputElement() const override { return !mReadOnly; }
  const char* GetTypeTag() const override { return "ElemEdit"; }
  void AfterRead() override;
  COLORREF GetBackColor() const override { return mBackColour; }
  COLORREF GetForeColor() const override { return mTextColour; }
  int GetIntValue() const override { return GetValue().GetInteger(); }
  double GetFloatValue() const override { return GetValue().GetFloat(); }
  std::string GetStringValue() const override { return GetValue().GetString(); }
  VSymbValue GetValue() const override;
  void OnSymbolValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* symbolDescription) override;

  int GetFormat() const { return mFormat; }
  int GetPrecision() const { return mPrecision; }
  const std::string& GetFormatText() const { return mFormatText; }
  bool HasBorder() const { return mBorder; }
  bool IsReadOnly() const { return mReadOnly; }
  int GetAlignment() const { return mAlignment; }
  COLORREF GetAboveMaxBackColour() const { return mAboveMaxBackColour; }
  COLORREF GetBelowMinBackColour() const { return mBelowMinBackColour; }
  COLORREF GetAboveMaxTextColour() const { return mAboveMaxTextColour; }
  COLORREF GetBelowMinTextColour() const { return mBelowMinTextColour; }
  VEditPanel* GetWindow() const { return mWindow.get(); }

 private:
  void ReadOldForm(std::istream& line, const char* tag);
  bool ReadFormat(std::istream& line);
  void ReadLook(std::istream& line);
  void CreateWindow();
  DWORD WindowStyle() const;
  void ShowRangeState(COLORREF back, COLORREF text, VElementFont& font);

  int mFormat = 0;
  int mPrecision = 2;
  std::string mFormatText;
  bool mBorder = true;
  bool mReadOnly = false;
  int mAlignment = 0;
  COLORREF mBackColour = RGB(255, 255, 255), mTextColour = RGB(0, 0, 0);
  COLORREF mNormalBackColour = RGB(255, 255, 255), mNormalTextColour = RGB(0, 0, 0);
  COLORREF mAboveMaxBackColour = 0x0000FF, mAboveMaxTextColour = RGB(0, 0, 0);
  COLORREF mBelowMinBackColour = 0xFF0000, mBelowMinTextColour = RGB(0, 0, 0);
  VElementFont mNormalFont, mAboveMaxFont, mBelowMinFont;
  std::unique_ptr<VEditPanel> mWindow;
};
