// Addressable control: a bordered text field bound to no symbol. The host
// sets its text by the element's name (PRTSetAddressableControlValue); the
// colours and font of its panel file line are kept but not shown: it always
// shows black text on white in the standard control font.
#pragma once

#include <memory>
#include <string>

#include "model/elem.h"
#include "platform/framework/static.h"

class VElemAddressableControl;

// The text window, a static control of the other framework.
class VAddressableControl : public CStatic {
 public:
  static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER;

  VAddressableControl(HWND panel, const std::string& text, const TRect& r);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class VElemAddressableControl : public VElem, public VAddressableValue {
 public:
  VElemAddressableControl(VElemList* list, std::istream& line);
  ~VElemAddressableControl() override;

  void Print(HDC dc, int x, int y) override;
  // Makes the window when it is missing; an existing one keeps its text.
  void UpdateAppearance() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  const char* GetTypeTag() const override { return "ElemAddressableControl"; }
  void AfterRead() override;

  void SetAddressableValue(const std::string& text) override;

  HWND GetWindow() const { return mAddressableControl ? mAddressableControl->GetHandle() : nullptr; }
  const LOGFONTA& GetFont() const { return mFont; }
  COLORREF GetFileBackColor() const { return mBackColor; }
  COLORREF GetFileTextColor() const { return mTextColor; }

 private:
  LOGFONTA mFont{};
  COLORREF mBackColor = 0;
  COLORREF mTextColor = 0;
  std::unique_ptr<VAddressableControl> mAddressableControl;
};
