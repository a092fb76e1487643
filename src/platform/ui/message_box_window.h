// A message box as a window: its icon, its text wrapped to a readable
// width, and the buttons of its style in a row beneath, the default one
// focused. A button answers with its id; Escape and the close box answer as
// the style allows (see MessageBoxCancelAnswer).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/dialog.h"
#include "prtwin/ui_responder.h"

namespace prtwin {

// The box's controls, laid out from its text and style before the window
// is made from them.
class MessageBoxLayout {
 protected:
  explicit MessageBoxLayout(const MessageBoxRequest& request);

  std::string mCaption;
  std::string mText;
  UINT mStyle;
  std::vector<DialogItemTemplate> mItems;
  DialogTemplate mBoxTemplate;
  RECT mIcon{};  // empty without an icon
};

class TMessageBoxWindow : private MessageBoxLayout, public TDialog {
 public:
  // The id of the box's text control.
  static constexpr int kTextId = 0xFFFF;

  explicit TMessageBoxWindow(const MessageBoxRequest& request);

 protected:
  void Paint(HDC dc, bool erase, const TRect& rect) override;
  void CmOk() override { CloseWindow(IDOK); }
  void CmCancel() override;
  void CmButton(int id) override { CloseWindow(id); }
};

}  // namespace prtwin
