// Push button: writes 1 to its integer symbol while it is pressed (mouse or
// space bar) and 0 when it is let go, and looks pressed while the symbol is
// not 0.
#pragma once

#include <string>

#include "controls/element_window.h"
#include "controls/text_elem.h"
#include "platform/framework/button.h"

class VElemBN;

class VButton : public VElementWindow<TButton> {
 public:
  VButton(VElemBN& element, const char* text, const TRect& r);

 protected:
  void EvLButtonDown(UINT modKeys, const TPoint& point) override;
  void EvLButtonDblClk(UINT modKeys, const TPoint& point) override;
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags) override;
  void EvKeyUp(UINT key, UINT repeatCount, UINT flags) override;

 private:
  VElemBN& mButton;
};

class VElemBN : public VTextElem<VButton, VSymbElem> {
 public:
  static constexpr unsigned kTextLimit = 100;

  VElemBN(VElemList* list, std::istream& line);

  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override { SymbolAttached(); }
  void Disable() override { SymbolDetached(); }
  bool IsInputElement() const override { return true; }
  const char* GetTypeTag() const override { return "ElemBN"; }
  int GetIntValue() const override { return mCurrentValue; }
  VSymbValue GetValue() const override { return VSymbValue(int32_t(mCurrentValue)); }
  void OnSymbolValue(const VSymbValue& value) override;
  void SendValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* description) override { ApplyDescribedInteger(description, true); }

  // What the window sends: 1 pressed, 0 let go.
  void SendPressed(bool pressed) { SendValue(VSymbValue(int32_t(pressed ? 1 : 0))); }
  const std::string& GetText() const { return mText; }

 private:
  std::string mText;
  int mCurrentValue = 0;
};
