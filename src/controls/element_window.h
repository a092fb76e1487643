// A standard control that belongs to a panel element: it answers the panel's
// colour questions from its element and is placed in the panel window.
#pragma once

#include <utility>

#include "model/elem.h"
#include "model/elem_list.h"
#include "platform/framework/window.h"

template <class Control>
class VElementWindow : public Control {
 public:
  template <class... Args>
  explicit VElementWindow(VElem& element, Args&&... args)
      : Control(nullptr, std::forward<Args>(args)...), mElem(element) {
    this->SetParentHandle(element.GetList()->GetPanelWindow());
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgGetBackColor) return LRESULT(mElem.GetBackColor());
    if (message == kMsgGetForeColor) return LRESULT(mElem.GetForeColor());
    return Control::WindowProc(message, wParam, lParam);
  }

  VElem& mElem;
};
