// Radio button: stands for one value of an integer symbol. Selecting it
// writes that value; it shows itself checked while the symbol has it, so the
// radio buttons of one symbol form a choice. `ElemRBT` lines carry colours,
// a font and a caption, `ElemRB` lines only the value.
#pragma once

#include <string>

#include "controls/element_window.h"
#include "controls/text_elem.h"
#include "platform/framework/check_box.h"

class VElemRB;

class VRadio : public VElementWindow<TRadioButton> {
 public:
  VRadio(VElemRB& element, const char* text, const TRect& r, DWORD style);

 protected:
  void EvLButtonUp(UINT modKeys, const TPoint& point) override;

 private:
  VElemRB& mRadio;
};

class VElemRB : public VTextElem<VRadio, VSymbElem> {
 public:
  // `tag` is "ElemRB" for the variant without text.
  VElemRB(VElemList* list, std::istream& line, const char* tag);

  bool IsInputElement() const override { return true; }
  const char* GetTypeTag() const override { return "ElemRBT"; }
  int GetIntValue() const override { return mCurrentValue; }
  VSymbValue GetValue() const override { return VSymbValue(int32_t(mCurrentValue)); }
  void OnSymbolValue(const VSymbValue& value) override;
  void SendValue(const VSymbValue& value) override;
  void ApplyNamedValue(const void* description) override { ApplyDescribedInteger(description, true); }

  // The user chose this button: write its value.
  void SendOnValue() { SendValue(VSymbValue(int32_t(mOnValue))); }
  unsigned GetOnValue() const { return mOnValue; }
  const std::string& GetText() const { return mText; }

 private:
  unsigned mOnValue = 0;
  std::string mText;
  int mCurrentValue = 0;
};
