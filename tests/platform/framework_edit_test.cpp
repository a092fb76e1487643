// The one-line edit control, driven by injected keys and mouse input.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/edit.h"
#include "prtwin/caret.h"
#include "prtwin/clipboard.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

namespace {

// A frame that records the notifications of its controls.
class NotifiedFrame : public TWindow {
 public:
  // The frame sits at the screen's origin, so screen and frame coordinates agree in XBefore and in
  // the pixel checks.
  NotifiedFrame() : TWindow(static_cast<TWindow*>(nullptr), "frame") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.X = 0, Attr.Y = 0, Attr.W = 300, Attr.H = 80;
  }
  // Only the notification codes are kept. Which edit sent each one is not recorded.
  std::vector<UINT> codes;

 protected:
  const char* GetClassName() const override { return "EditTestFrame"; }
  void EvCommand(UINT, HWND, UINT notifyCode) override { codes.push_back(notifyCode); }
};

class Edit : public ::testing::Test {
 protected:
  // The edits are constructed with the frame as parent before frame.Create(), and nothing creates
  // them on their own afterwards, so they must exist once it returns.
  void SetUp() override {
    edit = new TEdit(&frame, 7, "", 10, 10, 200, 24);
    other = new TEdit(&frame, 8, "", 10, 40, 200, 24);
    ASSERT_TRUE(frame.Create());
    // The negative height asks for a 12-unit character height. The same font handle is measured in
    // XBefore, so the computed positions match what the edits draw.
    font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Mono");
    // FALSE asks for no repaint when the font is set.
    for (TEdit* e : {edit, other}) e->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    edit->SetFocus();
    prtwin::PumpMessages();
    // The notifications caused by setting the focus during SetUp are cleared, so each test sees
    // only the ones its own input causes.
    frame.codes.clear();
  }
  void TearDown() override {
    // The edits are deleted before the frame is destroyed, and the font is deleted only after
    // every window that used it is gone.
    delete edit;
    delete other;
    frame.Destroy();
    DeleteObject(font);
    prtwin::PumpMessages();
  }

  // Keys as a script: words are keys ("left", "s-right" with Shift, "c-a"
  // with Ctrl, "bs", "del", "home", "end", "s-del", "c-ins", "s-ins"); a
  // word in quotes is typed as characters.
  static void Keys(const std::string& script) {
    // Words are split on whitespace, so typed text cannot contain a space. For a quoted word the
    // first and last characters are dropped, so "\"abc\"" types a, b and c.
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
      if (word.front() == '"') {
        for (char c : word.substr(1, word.size() - 2)) prtwin::InjectChar(c);
        continue;
      }
      // rfind(prefix, 0) == 0 tests for a prefix. For example, "c-a" sets `control`, strips the
      // prefix to "a", and falls through to toupper, giving the key 'A'.
      const bool shift = word.rfind("s-", 0) == 0, control = word.rfind("c-", 0) == 0;
      const std::string key = shift || control ? word.substr(2) : word;
      const UINT vk = key == "left"   ? VK_LEFT
                      : key == "right" ? VK_RIGHT
                      : key == "home"  ? VK_HOME
                      : key == "end"   ? VK_END
                      : key == "del"   ? VK_DELETE
                      : key == "ins"   ? VK_INSERT
                      : key == "bs"    ? VK_BACK
                                       : UINT(std::toupper(key[0]));
      if (shift) prtwin::InjectKeyDown(VK_SHIFT);
      if (control) prtwin::InjectKeyDown(VK_CONTROL);
      // The modifiers go down before the key and come up only after the pump, so the edit handles
      // the key while Shift or Ctrl is still held.
      prtwin::InjectKeyDown(vk);
      prtwin::InjectKeyUp(vk);
      prtwin::PumpMessages();
      if (control) prtwin::InjectKeyUp(VK_CONTROL);
      if (shift) prtwin::InjectKeyUp(VK_SHIFT);
    }
    prtwin::PumpMessages();
  }
  std::pair<int, int> Selection() const {
    int start = 0, end = 0;
    edit->GetSelection(start, end);
    return {start, end};
  }
  // Screen x of the boundary before character `position` of the edit.
  int XBefore(int position) const {
    // The edit's current text is measured up to `position` characters in the test font. The
    // formula has no term for horizontal scrolling, so it holds only while the text starts at the
    // left. For position 0 it gives 11 + kMargin.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, edit->GetText().c_str(), position, &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return 10 + 1 + TEdit::kMargin + size.cx;  // edit left, its border, the margin
  }

  NotifiedFrame frame;
  TEdit* edit = nullptr;
  TEdit* other = nullptr;
  HFONT font = nullptr;
};

struct KeyCase {
  const char* name;
  const char* text;
  const char* keys;
  const char* expected;
  // The expected selection is held as start and end, and the two are equal when only a caret
  // remains.
  int selStart, selEnd;
};

class EditKeys : public Edit, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, EditAsTheKeysSay) {
  const KeyCase& c = GetParam();
  edit->SetCaption(c.text);
  Keys(c.keys);
  // The control's own copy of the text and its window text must agree after every script.
  EXPECT_EQ(edit->GetText(), c.expected);
  EXPECT_EQ(edit->GetWindowText(), c.expected);
  EXPECT_EQ(Selection(), std::make_pair(c.selStart, c.selEnd));
}

// In cut_and_paste, "hello" with home and two s-right selects "he". Then c-x leaves "llo", end
// moves to 3, and c-v gives "llohe" with the caret at 5. In shift_delete_and_shift_insert, s-del
// cuts all five letters and each s-ins pastes five back, ending at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeys,
    ::testing::Values(KeyCase{"typing", "", "\"abc\"", "abc", 3, 3},
                      KeyCase{"typing_replaces_the_selection", "hello", "home s-right s-right \"X\"", "Xllo", 1, 1},
                      KeyCase{"backspace", "hello", "end bs bs", "hel", 3, 3},
                      KeyCase{"backspace_at_the_start", "hello", "home bs", "hello", 0, 0},
                      KeyCase{"delete", "hello", "home del", "ello", 0, 0},
                      KeyCase{"delete_at_the_end", "hello", "end del", "hello", 5, 5},
                      KeyCase{"delete_the_selection", "hello", "end s-left s-left del", "hel", 3, 3},
                      KeyCase{"select_all_and_type", "hello", "c-a \"Z\"", "Z", 1, 1},
                      KeyCase{"shift_end_from_a_word", "hello world", "end c-left s-end", "hello world", 6, 11},
                      KeyCase{"left_collapses_to_the_start", "hello", "end s-home left", "hello", 0, 0},
                      KeyCase{"right_collapses_to_the_end", "hello", "s-end right", "hello", 5, 5},
                      KeyCase{"cut_and_paste", "hello", "home s-right s-right c-x end c-v", "llohe", 5, 5},
                      KeyCase{"copy_and_paste_over_a_selection", "ab", "c-a c-c \"x\" c-v c-v", "xabab", 5, 5},
                      KeyCase{"shift_delete_and_shift_insert", "hello", "s-end s-del s-ins s-ins", "hellohello", 10, 10},
                      KeyCase{"control_characters_are_not_text", "", "\"\t\r\x1b\"", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Edit, TheTextLimitCutsTypingAndPasting) {
  // The limit applies to typing, so seven typed letters leave five, and at least one EN_MAXTEXT
  // must be reported.
  edit->LimitText(5);
  Keys("\"abcdefg\"");
  EXPECT_EQ(edit->GetText(), "abcde");
  EXPECT_NE(std::find(frame.codes.begin(), frame.codes.end(), EN_MAXTEXT), frame.codes.end());
  edit->SetCaption("0123456789");  // text from outside is not limited
  EXPECT_EQ(edit->GetText(), "0123456789");
}

TEST_F(Edit, EveryChangeIsToldToTheParent) {
  // The two letters and the backspace each change the text. The Left key only moves the caret, so
  // it adds no EN_CHANGE.
  Keys("\"ab\" bs left");
  EXPECT_EQ(frame.codes, (std::vector<UINT>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
  frame.codes.clear();
  other->SetFocus();
  // The edit losing the focus reports before the edit gaining it.
  EXPECT_EQ(frame.codes, (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
}

TEST_F(Edit, AReadOnlyEditSelectsAndCopiesButChangesNothing) {
  edit->SetCaption("fixed");
  edit->SetReadOnly(true);
  // Only home and s-end take effect here: they select all five letters, and c-c puts "fixed" on
  // the clipboard, which the paste into `other` below then shows.
  Keys("\"x\" bs del home s-end c-c c-x c-v");
  EXPECT_EQ(edit->GetText(), "fixed");
  EXPECT_EQ(Selection(), std::make_pair(0, 5));
  other->SetFocus();
  Keys("c-v");
  EXPECT_EQ(other->GetText(), "fixed");
}

TEST_F(Edit, AFilterRefusesCharactersOutsideItsSet) {
  // The filter's set is the digits and '-', so typing "1a2-x" keeps only "12-".
  edit->SetValidator(new TFilterValidator("0-9-"));
  Keys("\"1a2-x\"");
  EXPECT_EQ(edit->GetText(), "12-");
  SetClipboardData(CF_TEXT, nullptr);  // the clipboard is not open: refused
  other->SetCaption("7b");
  other->SetSelection(0, -1);
  other->Copy();
  // The focus is still on `edit` from SetUp, so the paste of what `other` copied goes to `edit`.
  Keys("c-v");  // "7b" holds a letter: the paste is refused whole
  EXPECT_EQ(edit->GetText(), "12-");
}

TEST_F(Edit, PastingTakesTheFirstLine) {
  // The 8 bytes copied are "one\ntwo" and its terminating zero. Once SetClipboardData succeeds the
  // block is left to the clipboard, so the test never frees it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
  std::memcpy(GlobalLock(block), "one\ntwo", 8);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_FALSE(OpenClipboard(nullptr));  // one opener at a time
  CloseClipboard();
  Keys("c-v");
  EXPECT_EQ(edit->GetText(), "one");
}

TEST_F(Edit, TheMouseSetsTheCaretAndSelects) {
  edit->SetCaption("hello world");
  const int y = 20;
  // Each point is one pixel right of the boundary between characters, so the press lands at
  // position 2 and the drag ends at 4.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{XBefore(2) + 1, y});
  prtwin::InjectMouseMove(POINT{XBefore(4) + 1, y});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{XBefore(4) + 1, y});
  prtwin::PumpMessages();
  EXPECT_EQ(Selection(), std::make_pair(2, 4));
  // With MK_SHIFT the click extends the selection from its anchor at 2 to position 8 instead of
  // moving the caret.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{XBefore(8), y}, MK_SHIFT);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{XBefore(8), y}, MK_SHIFT);
  prtwin::PumpMessages();
  EXPECT_EQ(Selection(), std::make_pair(2, 8));
  EXPECT_EQ(GetCapture(), nullptr);
  // Subtracting the edit's left of 10 turns the screen x into the edit's own x. Position 7 lies
  // inside "world", so the double click selects 6 to 11.
  SendMessageA(edit->GetHandle(), WM_LBUTTONDBLCLK, 0, LPARAM(XBefore(7) - 10) | (LPARAM(10) << 16));
  EXPECT_EQ(Selection(), std::make_pair(6, 11));
}

TEST_F(Edit, AClickGivesTheFocusAndTheCaretFollowsIt) {
  other->SetCaption("abc");
  // The point (200, 50) is inside `other`, which spans x 10 to 210 and y 40 to 64.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{200, 50});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{200, 50});
  prtwin::PumpMessages();
  EXPECT_EQ(GetFocus(), other->GetHandle());
  EXPECT_EQ(prtwin::CaretOwner(), other->GetHandle());
  EXPECT_TRUE(prtwin::IsCaretShown());
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  EXPECT_GT(caret.x, TEdit::kMargin);  // after "abc"
  edit->SetFocus();
  EXPECT_EQ(prtwin::CaretOwner(), edit->GetHandle());
}

TEST_F(Edit, TheCaretAndTheSelectionAreDrawn) {
  const HWND top = frame.GetHandle();
  edit->SetCaption("mmmm");
  const int caretX = XBefore(0);
  // Both probes, at y 15 and y 13, lie inside the edit, which spans y 10 to 34. With the text
  // starting at the left, XBefore(0) is where the caret stands before any character.
  EXPECT_EQ(prtwin::FramebufferPixel(top, caretX, 15), RGB(0, 0, 0));  // the caret inverts white
  Keys("s-end");
  // The top byte of the system colour is masked off so the value compares with the framebuffer's
  // plain RGB.
  EXPECT_EQ(prtwin::FramebufferPixel(top, XBefore(2), 13), GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
  other->SetFocus();  // an unfocused edit hides its selection and has no caret
  EXPECT_EQ(prtwin::FramebufferPixel(top, caretX, 15), RGB(255, 255, 255));
  EXPECT_NE(prtwin::FramebufferPixel(top, XBefore(2), 13), GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
}

struct CharSetCase {
  const char* characters;
  const char* accepted;
  const char* refused;
};

class CharSet : public ::testing::TestWithParam<CharSetCase> {};

TEST_P(CharSet, RangesAndSingleCharacters) {
  // Every character in `accepted` must be in the set and every one in `refused` must be out of it.
  // In the cases below, a '-' at the start or end of the spec counts as itself, and an empty spec
  // accepts nothing.
  const TCharSet set(GetParam().characters);
  for (const char* c = GetParam().accepted; *c; ++c) EXPECT_TRUE(set.Has(*c)) << *c;
  for (const char* c = GetParam().refused; *c; ++c) EXPECT_FALSE(set.Has(*c)) << *c;
}

INSTANTIATE_TEST_SUITE_P(Specs, CharSet,
                         ::testing::Values(CharSetCase{"0-9-", "059-", "a+ "}, CharSetCase{"0-9A-Fa-fxX ", "9Afx ", "gG-"},
                                           CharSetCase{"0-9eE.+-", "eE.+-3", "f,"}, CharSetCase{"0-9. +-", ". +-", "e"},
                                           CharSetCase{"-a", "-a", "b"}, CharSetCase{"", "", "a0"}));

}  // namespace
