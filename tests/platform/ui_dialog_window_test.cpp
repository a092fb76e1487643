// Dialogs and message boxes as modal windows, operated with injected mouse
// and key input the moment they are shown, as a user at a display would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/driving_responder.h"
#include "common/temp_dir.h"
#include "platform/framework/button.h"
#include "platform/framework/check_box.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/file_dialog_window.h"
#include "platform/ui/message_box_window.h"
#include "platform/ui/scripted_ui_responder.h"
#include "prtwin/input_injection.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"

namespace {

using prtwin::MouseButton;

using commontest::CentreOf;
using commontest::ClickControl;
using commontest::DrivingResponder;
using commontest::TextOf;
using commontest::Type;

// Each test runs with a DrivingResponder installed. Its onShown handler runs as each modal window
// appears and records the window in shown.
class DialogWindows : public testing::Test {
 protected:
  // Pending messages are pumped so that windows destroyed by the test finish before the next test
  // begins.
  void TearDown() override { prtwin::PumpMessages(); }

  DrivingResponder responder;
  // scope is declared after responder, so it is built after it and destroyed before it.
  prtwin::ScopedUiResponder scope{responder};
};

// --- message boxes -------------------------------------------------------------

struct BoxCase {
  UINT style;
  std::vector<int> buttons;  // left to right
  // The id of the button that must hold the focus when the box appears.
  int focused;
};

class MessageBoxWindow : public DialogWindows, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxWindow, ShowsCaptionTextAndTheButtonsOfItsStyleWithTheDefaultFocused) {
  const BoxCase& c = GetParam();
  // The box must be active and show its caption, and its buttons must run left to right with the
  // default one focused. Clicking the last button then makes MessageBoxA return that id.
  responder.onShown = [&](HWND box) {
    EXPECT_EQ(TextOf(box), "Caption");
    EXPECT_EQ(GetActiveWindow(), box);
    // left starts at -1, so the first button passes with any left edge from 0 up.
    int left = -1;
    for (const int id : c.buttons) {
      const HWND button = GetDlgItem(box, id);
      ASSERT_NE(button, nullptr) << id;
      RECT r{};
      GetWindowRect(button, &r);
      EXPECT_GT(r.left, left) << "buttons left to right";
      left = r.left;
    }
    EXPECT_EQ(GetFocus(), GetDlgItem(box, c.focused));
    ClickControl(box, c.buttons.back());
  };
  EXPECT_EQ(MessageBoxA(nullptr, "Some text", "Caption", c.style), c.buttons.back());
  ASSERT_EQ(responder.shown.size(), 1u);
  // Once MessageBoxA returns, the box's window must be gone.
  EXPECT_FALSE(IsWindow(responder.shown[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxWindow,
    testing::Values(BoxCase{MB_OK, {IDOK}, IDOK}, BoxCase{MB_OKCANCEL | MB_ICONHAND, {IDOK, IDCANCEL}, IDOK},
                    BoxCase{MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO},
                    BoxCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
                    BoxCase{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
                    BoxCase{MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}, IDRETRY},
                    BoxCase{MB_CANCELTRYCONTINUE | MB_ICONASTERISK, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL}));

struct KeyCase {
  UINT style;
  std::vector<UINT> keys;
  int lastButton;
  int answer;
};

class MessageBoxKeys : public DialogWindows, public testing::WithParamInterface<KeyCase> {};

// Each case ends with a click on the box's last button, which is the answer
// unless the keys answered first.
TEST_P(MessageBoxKeys, EnterPressesTheFocusedButtonEscapeCancelsTabMoves) {
  // In each case the keys are typed first. If they answer the box, the click that follows never
  // counts.
  const KeyCase& c = GetParam();
  responder.onShown = [&](HWND box) {
    for (const UINT key : c.keys) Type(key);
    ClickControl(box, c.lastButton);
  };
  EXPECT_EQ(MessageBoxA(nullptr, "text", "keys", c.style), c.answer);
}

// With YESNO, Enter on the focused Yes answers before the click on No. DEFBUTTON2 makes Enter
// answer No. One Tab moves focus from Yes to No. Three Tabs go Yes, No, Cancel and back to Yes.
// Escape answers Cancel, or OK in an OK box.
INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeys,
                         testing::Values(KeyCase{MB_YESNO, {VK_RETURN}, IDNO, IDYES},
                                         KeyCase{MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDYES, IDNO},
                                         KeyCase{MB_YESNO, {VK_TAB, VK_RETURN}, IDYES, IDNO},
                                         KeyCase{MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, IDNO, IDYES},
                                         KeyCase{MB_YESNOCANCEL, {VK_ESCAPE}, IDNO, IDCANCEL},
                                         KeyCase{MB_OK, {VK_ESCAPE}, IDOK, IDOK},
                                         // Escape cannot answer Yes or No: the click does.
                                         KeyCase{MB_YESNO, {VK_ESCAPE}, IDNO, IDNO}));

// No onShown handler is set, so nothing answers. A box with Cancel ends with IDCANCEL; otherwise
// it ends with its default, here No. Both boxes are still shown.
TEST_F(DialogWindows, ABoxNobodyCanAnswerEndsCancelledOrWithItsDefault) {
  EXPECT_EQ(MessageBoxA(nullptr, "nobody", "here", MB_OKCANCEL | MB_DEFBUTTON1), IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "nobody", "here", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(responder.shown.size(), 2u);
}

TEST_F(DialogWindows, LongTextWrapsAndTheBoxGrowsToHoldIt) {
  std::string text;
  // 40 words of about 6 to 7 characters each, far more than fit on one line.
  for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
  RECT shortBox{}, longBox{};
  responder.onShown = [&](HWND box) { GetWindowRect(box, &shortBox); };
  MessageBoxA(nullptr, "short", "c", MB_OK);
  responder.onShown = [&](HWND box) { GetWindowRect(box, &longBox); };
  MessageBoxA(nullptr, text.c_str(), "c", MB_OK);
  EXPECT_GT(longBox.bottom - longBox.top, shortBox.bottom - shortBox.top);
  // The width stays at most 480 pixels, so the text wraps and the extra length goes into height.
  EXPECT_LE(longBox.right - longBox.left, 480) << "wrapped, not one endless line";
}

// --- the modal loop ------------------------------------------------------------

// A top-level window with a button, standing for a panel the box came from.
class OtherWindow : public TWindow {
 public:
  // A visible popup with no parent, placed at 600,500 with a size of 120 by 60.
  OtherWindow() : TWindow(static_cast<TWindow*>(nullptr), "other") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.X = 600, Attr.Y = 500, Attr.W = 120, Attr.H = 60;
  }
  int clicks = 0;
  int paints = 0;
  // Button id 7 sits inside the client area, so its centre can be clicked.
  TButton button{this, 7, "other", 10, 10, 80, 30};

 protected:
  const char* GetClassName() const override { return "DialogTestOther"; }
  // Paint and EvCommand only count calls, so the test can see what reached the window while the
  // box ran.
  void Paint(HDC, bool, const TRect&) override { ++paints; }
  void EvCommand(UINT, HWND, UINT) override { ++clicks; }
};

TEST_F(DialogWindows, OtherWindowsArePaintedButTheirInputIsRefusedWhileABoxRuns) {
  OtherWindow other;
  ASSERT_TRUE(other.Create());
  // Pumping first lets the initial paint happen before paintsBefore is taken.
  prtwin::PumpMessages();
  const int paintsBefore = other.paints;
  // While the box runs, the handler asks for a repaint, clicks the button through injected input
  // and posts a close. Only the repaint may take effect.
  responder.onShown = [&](HWND) {
    other.Invalidate();
    const POINT p = CentreOf(other.button.GetHandle());
    prtwin::InjectMouseDown(MouseButton::Left, p);
    prtwin::InjectMouseUp(MouseButton::Left, p);
    PostMessageA(other.GetHandle(), WM_CLOSE, 0, 0);
  };
  // Nothing answers the box: it runs until the queue is drained and the
  // repaints are done, then ends cancelled.
  EXPECT_EQ(MessageBoxA(other.GetHandle(), "modal", "c", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(other.clicks, 0);
  EXPECT_GT(other.paints, paintsBefore);
  // The posted WM_CLOSE was refused as well, so the window still exists.
  EXPECT_TRUE(IsWindow(other.GetHandle()));
  // BM_CLICK is sent directly once the box has gone.
  other.button.SendMessage(BM_CLICK);
  EXPECT_EQ(other.clicks, 1) << "the window takes input again afterwards";
}

TEST_F(DialogWindows, TheBoxIsCentredOverItsOwnersTopLevelWindow) {
  OtherWindow other;
  ASSERT_TRUE(other.Create());
  responder.onShown = [&](HWND box) {
    EXPECT_EQ(GetWindow(box, GW_OWNER), other.GetHandle());
    const POINT boxCentre = CentreOf(box), ownerCentre = CentreOf(other.GetHandle());
    EXPECT_NEAR(boxCentre.x, ownerCentre.x, 1);
    EXPECT_NEAR(boxCentre.y, ownerCentre.y, 1);
  };
  // The owner passed is the button, a child window. The box must be owned by its top-level window
  // and centred on it within one pixel.
  MessageBoxA(other.button.GetHandle(), "centred", "c", MB_OK);
}

TEST_F(DialogWindows, AQuitRequestEndsTheBoxAndReachesTheOuterLoop) {
  // The quit request ends the box with IDCANCEL. WM_QUIT and its code 3 must remain in the queue
  // for the outer loop.
  responder.onShown = [](HWND) { PostQuitMessage(3); };
  EXPECT_EQ(MessageBoxA(nullptr, "quit", "c", MB_OKCANCEL), IDCANCEL);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(3));
}

TEST_F(DialogWindows, FocusReturnsToWhereItWasWhenTheBoxCloses) {
  OtherWindow other;
  ASSERT_TRUE(other.Create());
  other.button.SetFocus();
  // With no handler the box ends by itself. The focus must then return to the button that had it.
  MessageBoxA(nullptr, "focus", "c", MB_OK);
  EXPECT_EQ(GetFocus(), other.button.GetHandle());
}

// --- template dialogs ------------------------------------------------------------

constexpr prtwin::DialogItemTemplate kItems[] = {
    {prtwin::DialogControlKind::Static, 10, "Static text", 10, 10, 200, 16, 0, 0},
    {prtwin::DialogControlKind::CheckBox, 11, "Check", 10, 30, 200, 16, 0, 0},
    {prtwin::DialogControlKind::PushButton, 12, "Other", 10, 60, 75, 23, 0, 0},
    {prtwin::DialogControlKind::PushButton, IDOK, "OK", 90, 60, 75, 23, BS_DEFPUSHBUTTON, 0},
    {prtwin::DialogControlKind::PushButton, IDCANCEL, "Cancel", 170, 60, 75, 23, 0, 0},
};
// Template 4242 asks for a client area of 260 by 100. Among its items, OK carries
// BS_DEFPUSHBUTTON.
constexpr prtwin::DialogTemplate kTemplate = prtwin::MakeDialogTemplate(4242, "Template", 260, 100, kItems);

// Ends with the id of any button but OK and Cancel, as a message box does.
class ButtonEndsDialog : public TDialog {
 public:
  using TDialog::TDialog;

 protected:
  // Closing with the id lets button 12 end the dialog, which a plain TDialog does not do.
  void CmButton(int id) override { CloseWindow(id); }
};

TEST_F(DialogWindows, ATemplateDialogHasItsControlsTheDefaultButtonFocusedAndEndsByButton) {
  TDialog dialog(nullptr, kTemplate);
  // The client area must be exactly the template's 260 by 100, and OK, the default button, must
  // hold the focus. Clicking the check box and then Cancel ends the dialog.
  responder.onShown = [&](HWND window) {
    EXPECT_EQ(TextOf(window), "Template");
    EXPECT_EQ(TextOf(GetDlgItem(window, 10)), "Static text");
    EXPECT_NE(dialog.GetControlAs<TCheckBox>(11), nullptr);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDOK));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 260);
    EXPECT_EQ(client.bottom, 100);
    ClickControl(window, 11);
    ClickControl(window, IDCANCEL);
  };
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  // The check state is read after the window is gone.
  EXPECT_EQ(dialog.GetControlAs<TCheckBox>(11)->GetCheck(), UINT(BST_CHECKED)) << "state outlives the window";
  // Enter presses the focused default OK, so the same dialog object runs a second time.
  responder.onShown = [&](HWND) { Type(VK_RETURN); };
  EXPECT_EQ(dialog.Execute(), IDOK) << "a dialog runs again";
  ButtonEndsDialog other(nullptr, kTemplate);
  responder.onShown = [&](HWND window) { ClickControl(window, 12); };
  EXPECT_EQ(other.Execute(), 12);
}

TEST_F(DialogWindows, WithoutWindowsTheResponderAnswersATemplateDialog) {
  prtwin::ScriptedUiResponder scripted;
  // The scripted responder takes over for this block, so no window is shown and the driving
  // responder records nothing.
  prtwin::ScopedUiResponder headless(scripted);
  TDialog dialog(nullptr, kTemplate);
  EXPECT_EQ(dialog.Execute(), IDOK);  // the default button
  scripted.QueueDialogAnswer(IDCANCEL);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  scripted.QueueDialogAnswer(12);  // a button that does not end it: asked again
  EXPECT_EQ(dialog.Execute(), IDOK);
  const std::vector<prtwin::DialogRequest> requests = scripted.DialogRequests();
  // Four requests: one for the default, one for the queued Cancel, and two for button 12, which
  // was refused and asked again.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].templateId, 4242u);
  EXPECT_EQ(requests[0].caption, "Template");
  EXPECT_EQ(requests[0].text, "Static text");
  EXPECT_EQ(requests[0].defaultButton, IDOK);
  EXPECT_TRUE(responder.shown.empty());
}

// --- file dialogs --------------------------------------------------------------

class FileDialogWindows : public DialogWindows {
 protected:
  void SetUp() override {
    // The folder holds files of both filters with mixed case, plus a subfolder with a file.
    folder.Write("b.txt", "");
    folder.Write("a.tvp", "");
    folder.Write("C.TVP", "");
    std::filesystem::create_directory(folder.PathOf("sub"));
    folder.Write("sub/inner.tvp", "");
  }
  // Collects every row of the entries list box, one at a time through LB_GETTEXT, into a 256-byte
  // buffer.
  static std::vector<std::string> Entries(HWND dialog) {
    std::vector<std::string> rows;
    const HWND list = GetDlgItem(dialog, prtwin::TFileDialogWindow::kEntriesId);
    const auto count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char row[256] = {};
      SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(row));
      rows.push_back(row);
    }
    return rows;
  }
  static void TypeText(const std::string& text) {
    // Each character is injected as typed input, so it goes to whatever control has the focus.
    for (char c : text) prtwin::InjectChar(c);
  }
  // An Open dialog in the folder, for panel files or any file.
  std::optional<std::string> Open(DWORD flags = OFN_HIDEREADONLY, bool save = false) {
    char file[512] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    // Description and pattern pairs end with a double zero. nFilterIndex 1 selects the first pair.
    ofn.lpstrFilter = "Panels (*.tvp)\0*.tvp\0All files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    const std::string initial = folder.Path().string();
    ofn.lpstrInitialDir = initial.c_str();
    ofn.Flags = flags;
    const BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    // A cancelled dialog returns nullopt; otherwise the chosen path is returned.
    if (!chosen) return std::nullopt;
    return std::string(file);
  }

  commontest::TempDir folder;
};

TEST_F(FileDialogWindows, ListsFoldersThenTheFilesOfTheChosenFilter) {
  std::vector<std::string> panels, all;
  responder.onShown = [&](HWND dialog) {
    EXPECT_EQ(TextOf(GetDlgItem(dialog, prtwin::TFileDialogWindow::kFolderId)), folder.Path().string());
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, prtwin::TFileDialogWindow::kNameId));
    panels = Entries(dialog);
    // CB_SETCURSEL sends no change notice of its own, so CBN_SELCHANGE is sent by hand to make the
    // dialog refill the list.
    SendMessageA(GetDlgItem(dialog, prtwin::TFileDialogWindow::kFilterId), CB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(prtwin::TFileDialogWindow::kFilterId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, prtwin::TFileDialogWindow::kFilterId)));
    all = Entries(dialog);
    ClickControl(dialog, IDCANCEL);
  };
  EXPECT_EQ(Open(), std::nullopt);
  // Parent and folders come first in brackets, then files sorted case-blind. "*.tvp" also matches
  // C.TVP.
  EXPECT_EQ(panels, (std::vector<std::string>{"[..]", "[sub]", "a.tvp", "C.TVP"}));
  EXPECT_EQ(all, (std::vector<std::string>{"[..]", "[sub]", "a.tvp", "b.txt", "C.TVP"}));
}

TEST_F(FileDialogWindows, ANameTypedAndEnterChooseTheFileInTheFolderShown) {
  responder.onShown = [&](HWND) {
    TypeText("new.tvp");
    Type(VK_RETURN);
  };
  EXPECT_EQ(Open(), folder.PathOf("new.tvp"));
}

TEST_F(FileDialogWindows, AFolderOpensOnADoubleClickAndItsFilesAreChosenThere) {
  responder.onShown = [&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, prtwin::TFileDialogWindow::kEntriesId);
    // Row 1 is [sub], because [..] is row 0.
    SendMessageA(list, LB_SETCURSEL, 1, 0);  // [sub]
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(prtwin::TFileDialogWindow::kEntriesId, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, prtwin::TFileDialogWindow::kFolderId)), folder.PathOf("sub"));
    TypeText("inner.tvp");
    Type(VK_RETURN);
  };
  // OFN_FILEMUSTEXIST passes because sub/inner.tvp exists.
  EXPECT_EQ(Open(OFN_FILEMUSTEXIST), folder.PathOf("sub/inner.tvp"));
}

TEST_F(FileDialogWindows, SavingOverAFileAsksFirstAndNoAsksForAnotherName) {
  int dialogs = 0;
  // The handler sees three windows in turn. Typing the existing a.tvp raises a question box. No on
  // that box brings the file dialog back with the name kept, and Cancel then ends the dialog with
  // no choice.
  responder.onShown = [&](HWND dialog) {
    ++dialogs;
    if (dialogs == 1) {  // the file dialog
      TypeText("a.tvp");
      Type(VK_RETURN);
    } else if (dialogs == 2) {  // the question
      EXPECT_NE(TextOf(GetDlgItem(dialog, prtwin::TMessageBoxWindow::kTextId)).find("already exists"),
                std::string::npos);
      ClickControl(dialog, IDNO);
    } else {  // the file dialog again, with the name refused
      EXPECT_EQ(TextOf(GetDlgItem(dialog, prtwin::TFileDialogWindow::kNameId)), "a.tvp");
      ClickControl(dialog, IDCANCEL);
    }
  };
  EXPECT_EQ(Open(OFN_OVERWRITEPROMPT, true), std::nullopt);
  EXPECT_EQ(dialogs, 3);
}

}  // namespace
