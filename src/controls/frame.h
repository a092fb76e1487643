// Frame: a titled group box drawn over the panel background to group other
// elements. It is transparent: what lies beneath shows through.
#pragma once

#include <string>

#include "controls/element_window.h"
#include "controls/text_elem.h"
#include "platform/framework/group_box.h"

class VElemFrame;

class VGroupBoxWin : public VElementWindow<TGroupBox> {
 public:
  VGroupBoxWin(VElemFrame& element, const char* title, const TRect& r);

 protected:
  // A frame shows no hint.
  void EvMouseMove(UINT modKeys, const TPoint& point) override { TGroupBox::EvMouseMove(modKeys, point); }
};

class VElemFrame : public VPassiveTextElem<VGroupBoxWin> {
 public:
  VElemFrame(VElemList* list, std::istream& line);

  void Repaint() override;
  const char* GetTypeTag() const override { return "ElemFrame"; }
  bool GetStyleFlag() const override { return false; }
  bool IsTransparent() const override { return true; }
  int GetLineHeight() const override { return GetCharSize().cy; }

  const std::string& GetTitle() const { return mTitle; }

 private:
  std::string mTitle;
};
