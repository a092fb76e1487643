// A pop-up (context) menu: a column of commands shown at a point above the
// rest of a top-level window, chosen with the mouse or with the arrow keys
// and Enter; Escape or a click elsewhere closes it. TrackPopupMenu runs its
// own message loop until the menu closes, as on Windows; when no message can
// arrive any more (nothing to wait for), the menu closes unchosen.
#pragma once

#include <string>
#include <vector>

#include "prtwin/winuser.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT TPM_RETURNCMD = 0x0100;

class TPopupMenu {
 public:
  void AppendMenu(UINT flags, UINT id, const char* text);
  int GetItemCount() const { return int(mItems.size()); }

  // Shows the menu with its top-left corner at screen point (x, y) in the
  // top-level window of `owner`. With TPM_RETURNCMD the chosen id is
  // returned (0 for none); otherwise the choice is posted to `owner` as
  // WM_COMMAND and the result is nonzero when a command was chosen.
  int TrackPopupMenu(UINT flags, int x, int y, HWND owner) const;

 private:
  struct Item {
    UINT id;
    std::string text;
  };
  std::vector<Item> mItems;
};
