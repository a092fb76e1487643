// The panel-level element kinds read from panel files into real panels:
// panel control buttons with a recording panel service, addressable
// controls reached by name, and help buttons that start a recording viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/addressable_control.h"
#include "controls/panel_ctrl_button.h"
#include "common/recording_diagnostics.h"
#include "controls/panel_help_button.h"
#include "panel_fixture_support.h"
#include "platform/sys/process.h"
#include "prt/host_interfaces.h"
#include "prtwin/input_injection.h"
#include "prtwin/message_box.h"
#include "runtime/module_state.h"
#include "runtime/panel.h"

namespace {

using controlstest::PanelFixture;

// A font record placed in element lines; the tests need it only to parse.
constexpr const char* kFont = "-12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"";

// The host's panel service, as a list of what it was asked.
class RecordingPanelControl : public VPanelControlInterface {
 public:
  std::vector<std::string> calls;
  // Only the part after the last '/' is recorded, so the expectations do not depend on the
  // temporary folder. A name without '/' is kept whole, since npos + 1 wraps to 0.
  int32_t OpenPanel(const std::string& fileName) override {
    calls.push_back("open " + fileName.substr(fileName.find_last_of('/') + 1));
    return 1;
  }
  // Closing is not recorded, so no test expects it.
  int32_t ClosePanel(const std::string&) override { return 0; }
  void PreparePanelSet() override { calls.push_back("prepare"); }
};

class PanelControls : public PanelFixture {
 protected:
  // The service is registered after the base set-up and withdrawn after the base teardown, so it
  // is registered while the panel is loaded and while the panel list is reset.
  void SetUp() override {
    PanelFixture::SetUp();
    gPanelControlInterface = &service;
    gPanelControlInterfaceRegistered = 1;
  }
  void TearDown() override {
    PanelFixture::TearDown();
    gPanelControlInterface = nullptr;
    gPanelControlInterfaceRegistered = 0;
  }

  // Collects every element of the given kind in list order, by testing each with dynamic_cast.
  template <class Kind>
  std::vector<Kind*> All() const {
    std::vector<Kind*> found;
    List().ForEach([&](VElem& e) {
      if (auto* k = dynamic_cast<Kind*>(&e)) found.push_back(k);
    });
    return found;
  }
  // Clicks the centre of the window's screen rectangle. twice adds the double-click press and
  // release, matching what the platform sends for a double click.
  static void Click(HWND window, bool twice = false) {
    RECT r{};
    GetWindowRect(window, &r);
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    prtwin::InjectMouseDown(prtwin::MouseButton::Left, p);
    prtwin::InjectMouseUp(prtwin::MouseButton::Left, p);
    if (twice) {
      prtwin::InjectDoubleClick(prtwin::MouseButton::Left, p);
      prtwin::InjectMouseUp(prtwin::MouseButton::Left, p);
    }
    prtwin::PumpMessages();
  }

  RecordingPanelControl service;
};

// --- panel control button ---------------------------------------------------------

std::string Item(const std::string& name) { return "<VFileName V4 QL> 0 \"" + name + "\" \n"; }

// One button record in file order: rectangle, name, font, set flag, then the quoted caption
// written directly after the flag with no blank. Each file follows on an item line of its own, and
// a line holding ~ closes the record. Two items therefore make a four-line record.
std::string Button(const std::string& name, int setFlag, const std::vector<std::string>& items) {
  std::string lines = "ElemPanelCtrlBN 10 10 100 30 " + name + " " + kFont + " " + std::to_string(setFlag) +
                      "\"Open " + name + "\"\n";
  for (const std::string& item : items) lines += Item(item);
  return lines + "~\n";
}

struct PressCase {
  const char* what;
  int version;
  std::string lines;
  bool doubleClick;
  std::vector<std::string> calls;
};

class PanelControlPress : public PanelControls, public testing::WithParamInterface<PressCase> {};

// Each case loads a panel with one button, clicks it and compares the service's calls, in order,
// with the case's list.
TEST_P(PanelControlPress, PressingAsksTheHostToOpenEachListedFileInOrder) {
  const PressCase& c = GetParam();
  Load(c.version, c.lines);
  const std::vector<VElemPanelCtrlBN*> buttons = All<VElemPanelCtrlBN>();
  ASSERT_EQ(buttons.size(), 1u) << c.what;
  EXPECT_TRUE(IsWindowEnabled(buttons[0]->GetWindow()));
  Click(buttons[0]->GetWindow(), c.doubleClick);
  EXPECT_EQ(service.calls, c.calls) << c.what;
}

// A set button calls PreparePanelSet before opening its files, even when it lists none. A version
// 9 record has no name, font or flag, and is treated as a set. An item line with an unclosed quote
// is dropped and reading carries on with the next item. A double click opens every file twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelControlPress,
    testing::Values(PressCase{"panels", 20, Button("b", 0, {"a.tvp", "b.tvp"}), false, {"open a.tvp", "open b.tvp"}},
                    PressCase{"a panel set", 20, Button("b", 1, {"a.tvp", "b.tvp"}), false,
                              {"prepare", "open a.tvp", "open b.tvp"}},
                    PressCase{"a version 9 button is a set", 9,
                              "ElemPanelCtrlBN 10 10 100 30 12\"Old\"\n" + Item("a.tvp") + "~\n", false,
                              {"prepare", "open a.tvp"}},
                    PressCase{"an empty set still prepares", 20, Button("b", 1, {}), false, {"prepare"}},
                    PressCase{"a double click opens twice", 20, Button("b", 0, {"a.tvp"}), true,
                              {"open a.tvp", "open a.tvp"}},
                    PressCase{"an unreadable item is dropped", 20,
                              "ElemPanelCtrlBN 10 10 100 30 b " + std::string(kFont) + " 0\"x\"\n" + Item("a.tvp") +
                                  "<VFileName V4 QL> 0 \"unclosed\n" + Item("c.tvp") + "~\n",
                              false, {"open a.tvp", "open c.tvp"}}));

// The unknown element after the button proves how many lines the button consumed. The panel
// reports it at the line where the element really is.
TEST_F(PanelControls, TheButtonReadsItsCaptionFontAndItemLinesAndTheLinesAfterCountOn) {
  Load(20, Button("first", 0, {"a.tvp", "b.tvp"}) + "ElemUnknown 1 2 3 4\n");
  const std::vector<VElemPanelCtrlBN*> buttons = All<VElemPanelCtrlBN>();
  ASSERT_EQ(buttons.size(), 1u);
  char caption[64] = {};
  GetWindowTextA(buttons[0]->GetWindow(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Open first");
  EXPECT_EQ(buttons[0]->GetName(), "first");
  EXPECT_EQ(buttons[0]->GetData().mItems.size(), 2u);
  // Four lines: the record line, two item lines, and the closing ~.
  EXPECT_EQ(buttons[0]->GetLinesRead(), 4);
  EXPECT_STREQ(buttons[0]->GetTypeTag(), "ElemPanelCtrlBN");
  EXPECT_GT(buttons[0]->GetCharSize().cx, 0);
  // Header (3 lines), the button (4 lines), then the unknown element.
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("line 8."), std::string::npos) << boxes[0].text;
}

TEST_F(PanelControls, AButtonWithoutItsClosingLineReadsToTheEndOfTheFile) {
  // There is no ~, so every following line is taken as an item line.
  Load(20, "ElemPanelCtrlBN 10 10 100 30 b " + std::string(kFont) + " 0\"x\"\n" + Item("a.tvp") +
               "ElemST 1 1 10 10 n 0 0 0 0 " + kFont + "\"t\"\n");
  const std::vector<VElemPanelCtrlBN*> buttons = All<VElemPanelCtrlBN>();
  ASSERT_EQ(buttons.size(), 1u);
  // The element line reads as a file name of the old form, its first word.
  EXPECT_EQ(buttons[0]->GetData().mItems.size(), 2u);
  // No complaint is raised, since the element line was consumed as an item.
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

TEST_F(PanelControls, AListedPanelFileThatDoesNotExistIsReportedOnceAtItsLine) {
  dir.Write("a.tvp", "");
  // The recorder is created before Load so it hears warnings raised while the file is read.
  commontest::RecordingDiagnostics diagnostics;
  Load(20, Button("b", 0, {"a.tvp", "missing.tvp"}));
  ASSERT_EQ(diagnostics.heard.size(), 1u);
  EXPECT_EQ(diagnostics.heard[0].severity, prtwin::DiagnosticSeverity::Warning);
  EXPECT_EQ(diagnostics.heard[0].line, 6);  // header 3 lines, the button, a.tvp
  // The warning carries the button's name and quotes the missing file.
  EXPECT_EQ(diagnostics.heard[0].element, "b");
  EXPECT_NE(diagnostics.heard[0].message.find("\"missing.tvp\""), std::string::npos) << diagnostics.heard[0].message;
}

TEST_F(PanelControls, AButtonLoadedWithoutPanelServiceStaysDisabled) {
  // The registration flag is cleared before loading; setting it again afterwards does not enable
  // the button.
  gPanelControlInterfaceRegistered = 0;
  Load(20, Button("b", 0, {"a.tvp"}));
  const std::vector<VElemPanelCtrlBN*> buttons = All<VElemPanelCtrlBN>();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_FALSE(IsWindowEnabled(buttons[0]->GetWindow()));
  gPanelControlInterfaceRegistered = 1;
  EXPECT_FALSE(IsWindowEnabled(buttons[0]->GetWindow())) << "decided at load";
}

TEST_F(PanelControls, ADeepOpenAddsTheListsOfEveryButtonFirstButtonFirstAndNeverAsASet) {
  Load(20, Button("one", 1, {"a.tvp", "b.tvp"}) + Button("two", 0, {"c.tvp"}));
  // A broadcast open runs through every button in list order. The first button's set flag is not
  // honoured here, so no prepare call appears.
  List().BroadcastCommand(VPanelCommand{kOpenPanels, nullptr});
  EXPECT_EQ(service.calls, (std::vector<std::string>{"open a.tvp", "open b.tvp", "open c.tvp"}));
}

// --- addressable control ------------------------------------------------------------

constexpr const char* kStatusLine =
    "ElemAddressableControl 10 10 120 20 Status 0 16777215 -13 0 0 0 400 0 0 0 0 3 2 1 34 \"Arial\"\n";

// The text is read into a 128-byte buffer, so anything beyond 127 characters is cut off.
std::string TextOf(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST_F(PanelControls, AnAddressableControlShowsItsNameBlackOnWhiteInABorderedStatic) {
  // A version 19 record, so the control's name comes from the line itself.
  Load(19, kStatusLine);
  const std::vector<VElemAddressableControl*> controls = All<VElemAddressableControl>();
  ASSERT_EQ(controls.size(), 1u);
  const HWND window = controls[0]->GetWindow();
  EXPECT_EQ(controls[0]->GetName(), "Status");
  EXPECT_EQ(TextOf(window), "Status");
  EXPECT_EQ(DWORD(GetWindowLongA(window, GWL_STYLE)), 0x54800000u);
  EXPECT_EQ(GetDlgCtrlID(window), 1);
  // The colour read from the file is kept on the element, while the text is drawn black on white,
  // as the pixel checks show.
  EXPECT_EQ(controls[0]->GetFileTextColor(), 16777215u);  // kept, not shown
  EXPECT_EQ(controls[0]->GetFont().lfHeight, -13);
  // (12, 28) lies inside the control's 10..130 x 10..30 rectangle.
  EXPECT_EQ(Pixel(12, 28), RGB(255, 255, 255));
  EXPECT_TRUE(AnyPixel(RECT{11, 11, 129, 29}, RGB(0, 0, 0)));
}

TEST_F(PanelControls, SettingAValueReachesEveryControlOfThatNameAndNothingElse) {
  // Two controls whose names differ only in case, one with another name, and a static text that
  // shares the first name.
  Load(20, "ElemAddressableControl 10 10 120 20 Status 0 0 " + std::string(kFont) + "\n" +
               "ElemAddressableControl 10 40 120 20 status 0 0 " + kFont + "\n" +
               "ElemAddressableControl 10 70 120 20 Other 0 0 " + kFont + "\n" +
               "ElemST 10 100 120 20 Status 0 0 16777215 0 " + kFont + "\"fixed\"\n");
  const std::vector<VElemAddressableControl*> controls = All<VElemAddressableControl>();
  ASSERT_EQ(controls.size(), 3u);
  // The panel title "Test" from the header matches "TEST", and "STATUS" reaches both Status and
  // status, so matching ignores case. The return value is 1 when a panel was found.
  EXPECT_EQ(panels->SetAddressableControlValue("TEST", "STATUS", "Running", nullptr), 1);
  EXPECT_EQ(TextOf(controls[0]->GetWindow()), "Running");
  EXPECT_EQ(TextOf(controls[1]->GetWindow()), "Running");
  EXPECT_EQ(TextOf(controls[2]->GetWindow()), "Other");
  std::vector<std::string> texts;
  // The static text is not an addressable control, so it is found among the panel's child windows
  // instead.
  for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    texts.push_back(TextOf(child));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "fixed"), texts.end()) << "a static text of that name is not addressed";
  EXPECT_EQ(panels->SetAddressableControlValue("", "Status", "x", nullptr), 0) << "an empty title matches no panel";
  // With no title, the panel is chosen by its handle. A null value clears the text.
  EXPECT_EQ(panels->SetAddressableControlValue(nullptr, "Status", nullptr, panel), 1);
  EXPECT_EQ(TextOf(controls[0]->GetWindow()), "");
}

// --- help button -------------------------------------------------------------------

// A viewer that writes the number of its arguments and each argument on a
// line of its own to `out`.
class HelpButtons : public PanelControls {
 protected:
  // The current viewer is saved, and a shell script writing its argument count and arguments to
  // out is installed and made executable.
  void SetUp() override {
    PanelControls::SetUp();
    savedViewer = prtwin::GetDocumentViewer();
    viewer = dir.Write("viewer.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + dir.PathOf("out") + "\"\n");
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    prtwin::SetDocumentViewer(viewer);
  }
  // The original viewer is restored before the base teardown, so later tests do not use this one.
  void TearDown() override {
    prtwin::SetDocumentViewer(savedViewer);
    PanelControls::TearDown();
  }

  VElemPanelHelp* LoadHelp(const std::string& record, int version = 20) {
    // Version 20 records carry a name before the file; older ones do not. The result is null
    // unless exactly one help button was loaded.
    Load(version, "ElemPanelHelp 10 10 24 24 " + std::string(version >= 20 ? "help " : "") + record + "\n");
    const std::vector<VElemPanelHelp*> helps = All<VElemPanelHelp>();
    return helps.size() == 1 ? helps[0] : nullptr;
  }

  // The viewer's arguments, once it has run.
  std::vector<std::string> ViewerArguments() const {
    // The viewer runs in its own process, so the file is polled for up to 500 times 10 ms. The
    // short wait afterwards lets the script finish writing. The first line is the argument count.
    const auto out = dir.Path() / "out";
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // written whole
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string savedViewer;
  std::string viewer;
};

// Version 19 gives no name, so the type tag serves as the name. The button is enabled because the
// document exists.
TEST_F(HelpButtons, AButtonOfAnOldFileIsNamedByItsTagAndShowsThePictureButton) {
  dir.Write("manual.txt", "help");
  VElemPanelHelp* help = LoadHelp("<VFileName V4 QL> 0 \"manual.txt\" ", 19);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->GetName(), "ElemPanelHelp");
  EXPECT_EQ(DWORD(GetWindowLongA(help->GetWindow(), GWL_STYLE)), 0x54000080u);
  EXPECT_EQ(TextOf(help->GetWindow()), "Help");
  EXPECT_EQ(GetDlgCtrlID(help->GetWindow()), 1);
  EXPECT_NE(SendMessageA(help->GetWindow(), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_TRUE(IsWindowEnabled(help->GetWindow()));
}

// A path containing a blank still reaches the viewer as a single argument.
TEST_F(HelpButtons, TheViewerGetsTheDocumentAsItsOneArgument) {
  const std::string document = dir.Write("my manual.txt", "help");
  VElemPanelHelp* help = LoadHelp("<VFileName V4 QL> 0 \"my manual.txt\" ");
  ASSERT_NE(help, nullptr);
  SendMessageA(help->GetWindow(), BM_CLICK, 0, 0);
  EXPECT_EQ(ViewerArguments(), (std::vector<std::string>{"1", document}));
}

TEST_F(HelpButtons, AButtonWithoutDocumentIsDisabledAndDoesNothing) {
  // The folder does not exist, so the button is disabled at load. The click produces neither a
  // question nor a viewer run.
  VElemPanelHelp* help = LoadHelp("<VFileName V4 QL> 0 \"/no/such/folder/x.txt\" ");
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(IsWindowEnabled(help->GetWindow()));
  SendMessageA(help->GetWindow(), BM_CLICK, 0, 0);
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
}

TEST_F(HelpButtons, AMissingDocumentAsksAndNoLetsTheUserChooseOneWithBlanksAndQuotes) {
  // A name with blanks and quotes, to show the chosen path still arrives as one argument.
  const std::string chosen = dir.Write("my \"quoted\" manual.txt", "help");
  VElemPanelHelp* help = LoadHelp("<VFileName V4 QL> 0 \"missing.txt\" ");
  ASSERT_NE(help, nullptr);
  // Answer No to the question, then pick the file in the dialog.
  responder.QueueMessageBoxAnswer(IDNO);
  responder.QueueFileDialogAnswer(chosen);
  SendMessageA(help->GetWindow(), BM_CLICK, 0, 0);
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(boxes[0].text, "The help document\n" + dir.PathOf("missing.txt") +
                               "\ncannot be found.\n\nChoose Yes to leave it, or No to look for the document yourself.");
  ASSERT_EQ(responder.FileDialogRequests().size(), 1u);
  EXPECT_EQ(responder.FileDialogRequests()[0].title, "Choose the help document");
  EXPECT_EQ(ViewerArguments(), (std::vector<std::string>{"1", chosen}));
}

// Each answer closes the question without a file dialog and without starting the viewer.
TEST_F(HelpButtons, YesOrCancelOnTheQuestionOpensNothing) {
  VElemPanelHelp* help = LoadHelp("<VFileName V4 QL> 0 \"missing.txt\" ");
  ASSERT_NE(help, nullptr);
  for (const int answer : {IDYES, IDCANCEL}) {
    responder.QueueMessageBoxAnswer(answer);
    SendMessageA(help->GetWindow(), BM_CLICK, 0, 0);
  }
  EXPECT_EQ(responder.MessageBoxRequests().size(), 2u);
  EXPECT_TRUE(responder.FileDialogRequests().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
}

TEST_F(HelpButtons, AViewerThatCannotStartLetsTheUserChooseTheProgramWhichIsKept) {
  const std::string document = dir.Write("manual.txt", "help");
  VElemPanelHelp* help = LoadHelp("<VFileName V4 QL> 0 \"manual.txt\" ");
  ASSERT_NE(help, nullptr);
  // The viewer is changed after load to a program that does not exist, so starting it fails at
  // click time.
  prtwin::SetDocumentViewer(dir.PathOf("no-such-viewer"));
  responder.QueueFileDialogAnswer(viewer);
  SendMessageA(help->GetWindow(), BM_CLICK, 0, 0);
  ASSERT_EQ(responder.FileDialogRequests().size(), 1u);
  EXPECT_EQ(responder.FileDialogRequests()[0].title, "Choose the program that opens help documents");
  EXPECT_EQ(ViewerArguments(), (std::vector<std::string>{"1", document}));
  // The chosen program becomes the document viewer for later clicks.
  EXPECT_EQ(prtwin::GetDocumentViewer(), viewer);
}

}  // namespace
