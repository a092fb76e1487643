// Value table box: an integer symbol shown as the text the host's value table
// gives for it, in a drop-down list; choosing another entry sends its value.
// The element owns a frame window and the list over the same rectangle.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "controls/element_window.h"
#include "model/elem.h"
#include "platform/framework/combo_box.h"

class VElemValueTableBox;

// How the box shows and sends the symbol: 0 as an integer, 1 as a float;
// any other kind is not shown.
enum VValueMode { kValueModeInteger = 0, kValueModeFloat = 1 };

// An empty frame behind the list.
class VVTBoxFrameWindow : public VElementWindow<TWindow> {
 public:
  static constexpr int kId = 2;
  VVTBoxFrameWindow(VElemValueTableBox& element, const TRect& r);

 protected:
  const char* GetClassName() const override { return "VTBoxFrame"; }
  void GetWindowClass(WNDCLASSA& wc) const override;
  bool EvEraseBkgnd(HDC) override { return true; }
};

class VValueTableComboBox : public VElementWindow<CComboBox> {
 public:
  static constexpr DWORD kStyle = 0x54300243;

  struct Entry {
    int32_t value;
    std::string text;
  };

  VValueTableComboBox(VElemValueTableBox& element, const TRect& r);

  void SetValueMode(int mode) { mValueMode = mode; }
  void SetDisplayOnly(bool displayOnly) { mDisplayOnly = displayOnly; }
  void RemoveEntries();
  void AddEntry(int32_t value, const std::string& text);
  // Shows the entry of a value, adding one for a value the table lacks.
  void ShowValue(const VSymbValue& value);

  int32_t GetCurrentValue() const { return mCurrentValue; }
  const std::string& GetCurrentText() const { return mCurrentText; }
  const std::vector<std::unique_ptr<Entry>>& GetEntries() const { return mEntries; }

  // The host's callback for each value-table entry; `list` is this window.
  static bool AddTableEntry(HWND list, const char* text, int32_t value, uint32_t extra);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void EvMouseMove(UINT modKeys, const TPoint& point) override;
  bool ReflectNotify(UINT code) override;

 private:
  void OnSelectionChanged();
  const Entry* EntryForSelection(int index) const;

  int32_t mCurrentValue = 0;
  std::string mCurrentText;
  std::vector<std::unique_ptr<Entry>> mEntries;
  int mValueMode = kValueModeInteger;
  bool mDisplayOnly = false;
};

class VElemValueTableBox : public VSymbElem {
 public:
  VElemValueTableBox(VElemList* list, std::istream& line);
  ~VElemValueTableBox() override;

  void Print(HDC dc, int x, int y) override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override;
  bool IsInputElement() const override { return !mDisplayOnly; }
  const char* GetTypeTag() const override { return "ElemValueTableBox"; }
  void AfterRead() override;
  COLORREF GetBackColor() const override { return RGB(255, 255, 255); }
  COLORREF GetForeColor() const override { return RGB(0, 0, 0); }
  int GetIntValue() const override { return GetValue().GetInteger(); }
  double GetFloatValue() const override { return GetValue().GetFloat(); }
  VSymbValue GetValue() const override;
  void OnSymbolValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* symbolDescription) override;

  int GetValueMode() const { return mValueMode; }
  bool IsDisplayOnly() const { return mDisplayOnly; }
  VValueTableComboBox* GetList() const { return mList.get(); }
  HWND GetFrameWindow() const { return mFrame ? mFrame->GetHandle() : nullptr; }

 private:
  void EnableWindows(bool enable);
  void SetValueMode(int mode);
  // The list shows the value in either mode it knows (it truncates a float).
  void ShowValue(const VSymbValue& value);

  int mValueMode = kValueModeInteger;
  bool mDisplayOnly = false;
  std::unique_ptr<VVTBoxFrameWindow> mFrame;
  std::unique_ptr<VValueTableComboBox> mList;
};
