#include "platform/framework/popup_menu.h"

#include <algorithm>

#include "platform/framework/list_box.h"

namespace {

constexpr int kPadding = 12;

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_SYSKEYUP; }
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

// Where the pointer was, in the menu's coordinates, whichever window the
// message was meant for: the menu takes all mouse input while it is open.
TPoint PointIn(HWND menu, const MSG& msg) {
  POINT p = msg.pt;
  ::ScreenToClient(menu, &p);
  return TPoint(p);
}

// The menu's window: a list of the commands, the highlighted row following
// the pointer or the arrow keys.
class MenuList : public TListBox {
 public:
  MenuList() : TListBox(static_cast<TWindow*>(nullptr), 0, 0, 0, 0, 0) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS;
  }
  // Places the menu at screen point `at` in `top`, sized to its commands.
  bool Show(HWND top, POINT at) {
    ::ScreenToClient(top, &at);
    SetParentHandle(top);
    Attr.X = at.x, Attr.Y = at.y, Attr.W = 1, Attr.H = 1;
    if (!Create()) return false;
    int width = 0;
    for (int i = 0; i < GetCount(); ++i) width = std::max<int>(width, TextExtent(GetString(i).c_str(), int(GetString(i).size())).cx);
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    SetWindowPos(HWND_TOP, at.x, at.y, width + kPadding + border, GetCount() * GetItemHeight() + border, SWP_NOACTIVATE);
    SetCapture();
    return true;
  }
};

}  // namespace

void TPopupMenu::AppendMenu(UINT, UINT id, const char* text) { mItems.push_back(Item{id, text ? text : ""}); }

int TPopupMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner) const {
  const HWND top = owner ? GetAncestorTopLevel(owner) : nullptr;
  MenuList list;
  for (const Item& item : mItems) list.AddString(item.text);
  if (!top || mItems.empty() || !list.Show(top, POINT{x, y})) return 0;

  int chosen = -1;
  bool open = true;
  while (open) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) PostQuitMessage(int(msg.wParam));  // for the loop that waits for it
    if (got <= 0 || GetCapture() != list.GetHandle()) break;
    if (IsKeyboardMessage(msg.message)) {
      if (msg.message != WM_KEYDOWN) continue;
      const int current = list.GetSelIndex();
      if (msg.wParam == VK_UP) list.SetSelIndex(std::max(0, current - 1));
      if (msg.wParam == VK_DOWN) list.SetSelIndex(std::min(list.GetCount() - 1, current + 1));
      if (msg.wParam == VK_RETURN) chosen = current, open = current < 0;
      if (msg.wParam == VK_ESCAPE) open = false;
      continue;
    }
    if (IsMouseMessage(msg.message)) {
      const int row = list.RowAt(PointIn(list.GetHandle(), msg));
      if (row != LB_ERR) list.SetSelIndex(row);
      const bool release = msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP;
      const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN;
      if (release && row != LB_ERR) chosen = row, open = false;
      if (press && row == LB_ERR) open = false;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  list.ReleaseCapture();
  list.Destroy();
  if (chosen < 0) return 0;
  const UINT id = mItems[size_t(chosen)].id;
  if (flags & TPM_RETURNCMD) return int(id);
  PostMessageA(owner, WM_COMMAND, WPARAM(id & 0xFFFF), 0);
  return 1;
}
