// A small pop-up that shows one line of text beside a panel element: the
// element's symbol reference while Shift is held over it, or the hex editor's
// modified marker. It never takes the focus or mouse input, and it sizes
// itself to its text whenever it paints.
#pragma once

#include "platform/framework/window.h"

namespace prt {

class VHintWindow : public TWindow {
 public:
  // Pop-up and disabled. The creator sets the screen position, the initial
  // size and, if wanted, WS_EX_TOPMOST in Attr before calling Create.
  explicit VHintWindow(const char* text);

  // Creates the window and shows it at once, without activating it.
  bool Create();

 protected:
  void Paint(HDC dc, bool erase, const TRect& rect) override;
};

}  // namespace prt
