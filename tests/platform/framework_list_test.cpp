// The list box and the drop-down list box, driven by injected input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/combo_box.h"
#include "platform/framework/popup_menu.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

// A frame recording its controls' notifications as "id:code".
class ListFrame : public TWindow {
 public:
  // The frame sits at the screen's origin, so RowPoint and the pixel checks can use screen
  // coordinates directly.
  ListFrame() : TWindow(static_cast<TWindow*>(nullptr), "frame") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.X = 0, Attr.Y = 0, Attr.W = 300, Attr.H = 200;
  }
  // Each notification is stored as its control id and notify code joined by a colon, so the
  // expected lists compare numbers exactly.
  std::vector<std::string> told;

 protected:
  const char* GetClassName() const override { return "ListTestFrame"; }
  void EvCommand(UINT id, HWND, UINT code) override { told.push_back(std::to_string(id) + ":" + std::to_string(code)); }
};

// Press and release at the same point with a single pump after, so both are handled by the time
// Click returns.
void Click(int x, int y) {
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{x, y});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{x, y});
  prtwin::PumpMessages();
}

void Press(UINT key) {
  prtwin::InjectKeyDown(key);
  prtwin::InjectKeyUp(key);
  prtwin::PumpMessages();
}

class ListControls : public ::testing::Test {
 protected:
  void SetUp() override {
    list = new TListBox(&frame, 5, 10, 10, 120, 60);  // 60 pixels: four rows of 13
    list->Attr.Style |= WS_VSCROLL;
    combo = new TComboBox(&frame, 6, 150, 10, 120, 100);
    combo->Attr.Style |= WS_VSCROLL;
    ASSERT_TRUE(frame.Create());
    font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
    list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Both controls get the same seven rows, indices 0 to 6, and the notifications caused by
    // filling them are cleared.
    for (const char* row : {"zero", "one", "two", "three", "four", "five", "six"}) {
      list->AddString(row);
      combo->AddString(row);
    }
    prtwin::PumpMessages();
    frame.told.clear();
  }
  void TearDown() override {
    delete list;
    delete combo;
    frame.Destroy();
    DeleteObject(font);
    prtwin::PumpMessages();
  }
  // Screen point of a list row's middle (the list's client starts at 11, 11).
  POINT RowPoint(int index) const {
    // The row is offset by the top index, so the point is only correct for rows that are currently
    // visible. For example, with h = 13 and top 0, row 1 gives y = 11 + 13 + 6 = 30.
    const int h = list->GetItemHeight();
    return POINT{30, 11 + (index - list->GetTopIndex()) * h + h / 2};
  }
  ListFrame frame;
  TListBox* list = nullptr;
  TComboBox* combo = nullptr;
  HFONT font = nullptr;
};

TEST_F(ListControls, RowsAreKeptAndFoundWithoutRegardToCase) {
  EXPECT_EQ(list->GetCount(), 7);
  // Searches match a case-blind prefix and start after the given index. From 3, the next match for
  // "t" wraps past the end to "two" at 2.
  EXPECT_EQ(list->FindString(-1, "T"), 2);
  EXPECT_EQ(list->FindString(2, "t"), 3);
  EXPECT_EQ(list->FindString(3, "t"), 2);  // wraps round
  EXPECT_EQ(list->FindStringExact(-1, "SIX"), 6);
  EXPECT_EQ(list->FindStringExact(-1, "seven"), LB_ERR);
  EXPECT_EQ(list->SetSelIndex(4), 4);
  // DeleteString returns the rows left. Removing row 1, above the selected row 4, moves the
  // selection to 3, while removing the selected row itself clears it.
  EXPECT_EQ(list->DeleteString(1), 6);
  EXPECT_EQ(list->GetSelIndex(), 3);  // the selection stays on "four"
  EXPECT_EQ(list->DeleteString(3), 5);
  EXPECT_EQ(list->GetSelIndex(), LB_ERR);
  EXPECT_EQ(list->InsertString("x", 99), LB_ERR);
  EXPECT_EQ(list->SetSelIndex(99), LB_ERR);
  EXPECT_EQ(list->DeleteString(-2), LB_ERR);
  char text[16] = {};
  EXPECT_EQ(list->SendMessage(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_STREQ(text, "zero");
  list->SetItemData(0, 77);
  EXPECT_EQ(list->SendMessage(LB_GETITEMDATA, 0), 77);
}

TEST_F(ListControls, ASortedListInsertsInOrder) {
  TListBox sorted(&frame, 9, 0, 0, 50, 50);
  sorted.Attr.Style |= LBS_SORT;
  // The rows are sorted without regard to case, so "C" comes after "b".
  for (const char* row : {"b", "C", "a"}) sorted.AddString(row);
  EXPECT_EQ(sorted.GetString(0), "a");
  EXPECT_EQ(sorted.GetString(1), "b");
  EXPECT_EQ(sorted.GetString(2), "C");
}

TEST_F(ListControls, TheMouseAndKeysChooseRowsAndTellTheParent) {
  const POINT row1 = RowPoint(1);
  Click(row1.x, row1.y);
  EXPECT_EQ(list->GetSelIndex(), 1);
  EXPECT_EQ(GetFocus(), list->GetHandle());
  Press(VK_DOWN);
  Press(VK_END);
  EXPECT_EQ(list->GetSelIndex(), 6);
  EXPECT_GT(list->GetTopIndex(), 0);  // scrolled to show it
  Press(VK_HOME);
  EXPECT_EQ(list->GetTopIndex(), 0);
  // Four selection notifications are expected: the click, Down, End and Home, each of which
  // changes the selected row.
  EXPECT_EQ(frame.told, (std::vector<std::string>{"5:1", "5:1", "5:1", "5:1"}));
  frame.told.clear();
  prtwin::InjectDoubleClick(prtwin::MouseButton::Left, RowPoint(2));
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, RowPoint(2));
  prtwin::PumpMessages();
  EXPECT_EQ(frame.told, (std::vector<std::string>{"5:1", "5:2"}));
}

TEST_F(ListControls, TheScrollBarScrollsAndTheSelectionIsDrawn) {
  const int arrow = GetSystemMetrics(SM_CXVSCROLL);
  // The list's client starts at x 11 and is 118 wide, and its bottom is at 11 + 58. Backing off
  // half an arrow's size from both hits the middle of the down arrow, which scrolls by one row.
  Click(10 + 1 + 118 - arrow / 2, 11 + 58 - arrow / 2);  // the down arrow
  EXPECT_EQ(list->GetTopIndex(), 1);
  list->SetSelIndex(1);
  const POINT row = RowPoint(1);
  // The probe at row.x - 15, x 15, lies inside row 1's highlighted band.
  EXPECT_EQ(prtwin::FramebufferPixel(frame.GetHandle(), row.x - 15, row.y), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListControls, ADroppedComboChoosesWithAClick) {
  // The combo's own window is only as high as its field, and the WS_VSCROLL set in SetUp does not
  // stay on it.
  EXPECT_EQ(combo->GetWindowRect().Height(), combo->GetFieldHeight());
  EXPECT_FALSE(GetWindowLongA(combo->GetHandle(), GWL_STYLE) & WS_VSCROLL);
  Click(200, 15);
  ASSERT_TRUE(combo->IsDropped());
  const HWND dropped = combo->GetDroppedList();
  EXPECT_EQ(GetParent(dropped), frame.GetHandle());
  RECT r{};
  GetWindowRect(dropped, &r);
  EXPECT_EQ(r.top, 10 + combo->GetFieldHeight());
  const int rowHeight = int(SendMessageA(dropped, LB_GETITEMHEIGHT, 0, 0));
  // The dropped list holds only whole rows that fit below the field, plus 2 for its border. For
  // example, with a field of 20 and rows of 13, 80 / 13 = 6 rows gives 78 + 2 = 80.
  EXPECT_EQ(r.bottom - r.top, (100 - combo->GetFieldHeight()) / rowHeight * rowHeight + 2);
  // One pixel for the border plus two and a half rows lands in the middle of row 2.
  Click(180, r.top + 1 + rowHeight * 2 + rowHeight / 2);  // the third row
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_FALSE(IsWindow(dropped));
  EXPECT_EQ(combo->GetSelIndex(), 2);
  EXPECT_EQ(frame.told, (std::vector<std::string>{"6:3", "6:7", "6:9", "6:8", "6:1"}));
}

TEST_F(ListControls, AClickElsewhereClosesTheListUnchanged) {
  combo->SetSelIndex(4);
  Click(200, 15);
  ASSERT_TRUE(combo->IsDropped());
  // The point (5, 190) is outside both the combo and its list, so the list closes and the earlier
  // selection 4 stays.
  Click(5, 190);
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(combo->GetSelIndex(), 4);
  EXPECT_EQ(frame.told.back(), "6:8");
  EXPECT_EQ(std::count(frame.told.begin(), frame.told.end(), "6:1"), 0);
}

TEST_F(ListControls, KeysChooseRowsOfTheCombo) {
  combo->SetFocus();
  combo->SetSelIndex(0);
  frame.told.clear();
  Press(VK_DOWN);
  EXPECT_EQ(combo->GetSelIndex(), 1);
  // Typing 'f' moves from row 1 to the next row starting with f, "four" at 4.
  prtwin::InjectChar('f');
  prtwin::PumpMessages();
  EXPECT_EQ(combo->GetSelIndex(), 4);
  Press(VK_F1 + 3);  // F4 drops the list
  ASSERT_TRUE(combo->IsDropped());
  Press(VK_DOWN);
  EXPECT_EQ(combo->GetSelIndex(), 4);  // only highlighted while dropped
  Press(VK_ESCAPE);
  EXPECT_EQ(combo->GetSelIndex(), 4);
  Press(VK_F1 + 3);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(combo->GetSelIndex(), 5);
  // Three rows were committed, by Down, by 'f' and by Return, and each reports once. The highlight
  // moves made while dropped do not report.
  EXPECT_EQ(std::count(frame.told.begin(), frame.told.end(), "6:1"), 3);
}

TEST_F(ListControls, AComboNearTheBottomDropsUpwards) {
  // A list dropped below a combo at y 170 would run past the frame's bottom at 200, so it opens
  // above, ending at the combo's top.
  TComboBox low(&frame, 8, 10, 170, 100, 80);
  low.Create();
  low.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const char* row : {"a", "b", "c"}) low.AddString(row);
  low.ShowDropDown(true);
  RECT r{};
  GetWindowRect(low.GetDroppedList(), &r);
  EXPECT_EQ(r.bottom, 170);
  low.ShowDropDown(false);
}

TEST_F(ListControls, TheFieldShowsTheSelectedRow) {
  combo->SetSelIndex(3);
  EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 3);
  bool black = false;
  // Any black pixel inside the field is taken as the drawn text of the selected row.
  for (int x = 152; x < 200; ++x)
    for (int y = 12; y < 10 + combo->GetFieldHeight() - 2; ++y)
      black = black || prtwin::FramebufferPixel(frame.GetHandle(), x, y) == RGB(0, 0, 0);
  EXPECT_TRUE(black);
  combo->SendMessage(CB_RESETCONTENT);
  EXPECT_EQ(combo->GetSelIndex(), CB_ERR);
  EXPECT_EQ(combo->GetCount(), 0);
}

// The menu runs its own loop over what is queued when it opens.
TEST_F(ListControls, APopupMenuChoosesWithTheMouseOrClosesUnchosen) {
  // Every input is queued before TrackPopupMenu runs, and the row height is taken from the combo's
  // LineHeight. With the menu at (50, 100), the point falls in the second row, below the one-pixel
  // border.
  TPopupMenu menu;
  menu.AppendMenu(MF_STRING, 11, "First");
  menu.AppendMenu(MF_STRING, 12, "Second");
  const int rowHeight = combo->LineHeight();
  const POINT second{60, 100 + 1 + rowHeight + rowHeight / 2};
  prtwin::InjectMouseMove(second);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, second);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, second);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 50, 100, list->GetHandle()), 12);
  // A press outside the menu ends it with no choice, so TrackPopupMenu returns 0.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{250, 20});  // outside: closed
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 50, 100, list->GetHandle()), 0);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 50, 100, list->GetHandle()), 0);  // nothing can arrive
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
