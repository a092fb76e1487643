// Static text: a passive text of a panel, in its own colours and font.
#pragma once

#include <string>

#include "controls/element_window.h"
#include "controls/text_elem.h"
#include "platform/framework/static.h"

class VElemST;

// The text window.
class VStatic : public VElementWindow<TStatic> {
 public:
  VStatic(VElemST& element, const char* text, const TRect& r, DWORD style);

 protected:
  void SetupWindow() override;
};

class VElemST : public VPassiveTextElem<VStatic> {
 public:
  static constexpr unsigned kTextLimit = 100;

  VElemST(VElemList* list, std::istream& line);

  const char* GetTypeTag() const override { return "ElemST"; }
  const std::string& GetText() const { return mText; }

 private:
  std::string mText;
  bool mBorder = false;
  int mAlignment = 0;
};
