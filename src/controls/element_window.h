// What every element's window shares: it lives in its element's panel
// window, answers the panel's colour questions (kMsgGetBackColor,
// kMsgGetForeColor) from its element, and shows the element's symbol hint
// while Shift is held over it. `Control` is the framework class the window
// is made of (TStatic, TGroupBox, TWindow, ...).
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
      : Control(static_cast<TWindow*>(nullptr), std::forward<Args>(args)...), mElem(element) {
    if (const VElemList* list = element.GetList()) this->SetParentHandle(list->GetPanelWindow());
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgGetBackColor) return LRESULT(mElem.GetBackColor());
    if (message == kMsgGetForeColor) return LRESULT(mElem.GetForeColor());
    return Control::WindowProc(message, wParam, lParam);
  }

  // The control's own tracking (a pushed button follows the pointer) keeps
  // working under the hint.
  void EvMouseMove(UINT modKeys, const TPoint& point) override {
    Control::EvMouseMove(modKeys, point);
    mElem.TrackHint(modKeys, point, this->GetClientRect().Size());
  }

  VElem& mElem;
};
