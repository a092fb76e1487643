/*
 * Implements check boxes and radio buttons on top of TButton, keeping the check in the BST_CHECKED
 * and BST_INDETERMINATE bits of mState. A click reaches Clicked. For the automatic styles, Clicked
 * moves the check on through SetCheck, and SetCheck repaints only when the value really changes.
 * Paint draws the glyph, then the caption, then a focus rectangle when the focus bit is set. A
 * radio button first checks itself, then sends BM_SETCHECK with BST_UNCHECKED to the other radio
 * buttons in its WS_GROUP run of siblings, so their own SetCheck handles the change.
 */
#include "platform/framework/check_box.h"

#include <vector>

namespace {

// The glyph is a 13-pixel square, so the text starts at x = 13 + 4 = 17.
constexpr int kGlyphSize = 13;
constexpr int kTextGap = 4;  // between the glyph and the text

bool StartsGroup(HWND hwnd) { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & WS_GROUP; }

// The parent's children from the bottom of the stacking order up, which is
// the order they were made in unless someone restacked them.
std::vector<HWND> SiblingsInOrder(HWND hwnd) {
  std::vector<HWND> siblings;
  HWND parent = GetParent(hwnd);
  HWND first = parent ? GetWindow(parent, GW_CHILD) : nullptr;
  // GW_HWNDLAST gives the bottom-most sibling, and GW_HWNDPREV then steps upward; with no parent
  // or no children the list is empty.
  for (HWND h = first ? GetWindow(first, GW_HWNDLAST) : nullptr; h; h = GetWindow(h, GW_HWNDPREV))
    siblings.push_back(h);
  return siblings;
}

}  // namespace

TCheckBox::TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TButton(parent, id, text, x, y, w, h) {
  // Only the type bits are replaced, so every other style bit TButton set stays.
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

void TCheckBox::SetCheck(UINT check) {
  // Any bits other than the two check bits are dropped before comparing or storing.
  check &= BST_CHECKED | BST_INDETERMINATE;
  if (check == GetCheck()) return;
  // Other state bits, such as BST_FOCUS read by Paint, are kept.
  mState = (mState & ~(BST_CHECKED | BST_INDETERMINATE)) | check;
  Invalidate(false);
}

LRESULT TCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return LRESULT(GetCheck());
    case BM_SETCHECK: SetCheck(UINT(wParam)); return 0;
    default: return TButton::WindowProc(message, wParam, lParam);
  }
}

void TCheckBox::Clicked() {
  switch (Kind()) {
    // Indeterminate is not BST_CHECKED, so it goes to checked.
    case BS_AUTOCHECKBOX: SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked (0) to checked (1) to indeterminate (2) and back to 0.
    case BS_AUTO3STATE: SetCheck((GetCheck() + 1) % 3); break;
    default: break;
  }
}

void TCheckBox::Paint(HDC dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  FillRect(dc, &client, ParentColors(dc, WM_CTLCOLORSTATIC));
  // Centres the glyph; with a 21-pixel client, top = (21 - 13) / 2 = 4.
  const int top = (client.Height() - kGlyphSize) / 2;
  RECT glyph{0, top, kGlyphSize, top + kGlyphSize};
  UINT look = Glyph();
  if (GetCheck() != BST_UNCHECKED) look |= DFCS_CHECKED;
  // An indeterminate box also gets the pushed look, which sets it apart from a plain checked box.
  if (IsPushed() || GetCheck() == BST_INDETERMINATE) look |= DFCS_PUSHED;
  if (!IsWindowEnabled()) look |= DFCS_INACTIVE;
  DrawFrameControl(dc, &glyph, DFC_BUTTON, look);

  const HGDIOBJ oldFont = SelectFont(dc);
  const std::string text = GetWindowText();
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  const RECT textArea{kGlyphSize + kTextGap, 0, client.right, client.bottom};
  DrawCaption(dc, text, textArea, format);
  if ((mState & BST_FOCUS) && !text.empty()) {
    RECT focus = textArea;
    // DT_CALCRECT only measures, shrinking `focus` to the size of the text.
    DrawTextA(dc, text.c_str(), -1, &focus, format | DT_CALCRECT);
    // DT_CALCRECT keeps the top: centre the measured line as it was drawn.
    OffsetRect(&focus, 0, (client.Height() - (focus.bottom - focus.top)) / 2);
    InflateRect(&focus, 1, 1);
    // The 1-pixel margin is clipped so the focus rectangle never leaves the client area.
    IntersectRect(&focus, &focus, &client);
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, oldFont);
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TCheckBox(parent, id, text, x, y, w, h) {
  // Runs after TCheckBox's constructor and overrides its BS_AUTOCHECKBOX.
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

void TRadioButton::Clicked() {
  if (Kind() != BS_AUTORADIOBUTTON) return;
  SetCheck(BST_CHECKED);
  UncheckOthersOfGroup();
}

// The group runs from the nearest window at or before this one that has
// WS_GROUP up to the next window that has it.
void TRadioButton::UncheckOthersOfGroup() const {
  const std::vector<HWND> siblings = SiblingsInOrder(HWindow);
  size_t mine = 0;
  while (mine < siblings.size() && siblings[mine] != HWindow) ++mine;
  // A window not found among its parent's children unchecks nothing.
  if (mine == siblings.size()) return;
  size_t first = mine;
  while (first > 0 && !StartsGroup(siblings[first])) --first;
  for (size_t i = first; i < siblings.size(); ++i) {
    if (i > mine && StartsGroup(siblings[i])) break;
    // With siblings [A (group), B, self, D, E (group)], A, B and D are unchecked and the loop
    // stops at E; windows that are not TRadioButtons are left alone.
    if (i != mine && dynamic_cast<TRadioButton*>(TWindow::GetWindowPtr(siblings[i])))
      ::SendMessageA(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
  }
}
