// The panel recorder's file accept dialog (dialog 2000 of the resource
// library) as a window a user operates, and as a headless host answers it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/driving_responder.h"
#include "common/english_resources.h"
#include "controls/file_accept_dialog.h"
#include "platform/framework/check_box.h"
#include "platform/framework/edit.h"
#include "platform/ui/scripted_ui_responder.h"
#include "resources/dialog_layouts.h"
#include "support/use_rc.h"

namespace {

using commontest::ClickControl;
using commontest::TextOf;

// Runs VFileAcceptDialog::Run against a BrowsingResponder that the fixture installs through
// ScopedUiResponder. Its onShown callback operates the dialog by clicking controls, and
// AnswerFileDialog records each file-dialog request and returns the scripted browse answer. Each
// test starts from kLongPath with the option cleared, then checks the code Run returns and what
// VFileAcceptData holds afterwards. One test nests a ScriptedUiResponder so the dialog is answered
// without a window, and the last looks the templates up in the resource library. kLongPath is long
// enough that the field shortens it, and it also supplies the browse's initial directory and
// default extension.
constexpr const char* kLongPath = "C:\\Panels\\Motor\\Test\\Bench\\Records\\rec.asc";

// Answers the file dialog that Browse opens from a script; every other
// dialog is a window the test operates.
class BrowsingResponder : public commontest::DrivingResponder {
 public:
  // Returned to every file dialog; left empty it stands for a cancelled browse.
  std::optional<std::string> browsed;
  std::vector<prtwin::FileDialogRequest> fileRequests;

  // Records each request so tests can check its initial directory, extension and filters.
  std::optional<std::string> AnswerFileDialog(const prtwin::FileDialogRequest& request) override {
    fileRequests.push_back(request);
    return browsed;
  }
};

class FileAcceptDialog : public testing::Test {
 protected:
  // English resources make captions such as "Panel Recorder File" comparable as plain text.
  void SetUp() override { commontest::UseEnglishResources(); }
  // TearDown runs before the members are destroyed, so queued messages are still handled with this
  // fixture's responder installed.
  void TearDown() override { prtwin::PumpMessages(); }

  BrowsingResponder responder;
  // Declared after responder, so it is destroyed first and the responder is uninstalled before it
  // goes away.
  prtwin::ScopedUiResponder scope{responder};
  VFileAcceptData data{kLongPath, false};
};

TEST_F(FileAcceptDialog, ALongPathShowsShortenedInItsLimitedField) {
  std::string shown;
  responder.onShown = [&](HWND dialog) {
    const HWND field = GetDlgItem(dialog, prtres::kFileAcceptPath);
    shown = TextOf(field);
    // The field's limit must be the resource constant, and the shortened text stays at least one
    // character under it.
    EXPECT_EQ(SendMessageA(field, EM_GETLIMITTEXT, 0, 0), LRESULT(prtres::kFileAcceptPathLimit));
    ClickControl(dialog, IDCANCEL);
  };
  EXPECT_EQ(VFileAcceptDialog::Run(nullptr, data), IDCANCEL);
  EXPECT_EQ(shown, "C:\\[..]\\Test\\Bench\\Records\\rec.asc");
  EXPECT_LE(shown.size(), prtres::kFileAcceptPathLimit - 1);
  // The shortening is display only: mPath keeps the full path.
  EXPECT_EQ(data.mPath, kLongPath);
}

TEST_F(FileAcceptDialog, OkReturnsTheCheckBoxAndKeepsThePath) {
  responder.onShown = [&](HWND dialog) {
    ClickControl(dialog, prtres::kFileAcceptOption);
    ClickControl(dialog, IDOK);
  };
  EXPECT_EQ(VFileAcceptDialog::Run(nullptr, data), IDOK);
  EXPECT_TRUE(data.mOption);
  EXPECT_EQ(data.mPath, kLongPath);
}

TEST_F(FileAcceptDialog, CancellingTheBrowseKeepsTheDialogOpenWithThePreviousPath) {
  responder.onShown = [&](HWND dialog) {
    ClickControl(dialog, prtres::kFileAcceptBrowse);  // cancelled: nothing browsed
    ClickControl(dialog, prtres::kFileAcceptOption);
    ClickControl(dialog, IDOK);
  };
  // A cancelled browse returns to the open dialog, so the later clicks still land in it.
  EXPECT_EQ(VFileAcceptDialog::Run(nullptr, data), IDOK) << "the OK click still reached the dialog";
  EXPECT_EQ(data.mPath, kLongPath);
  EXPECT_TRUE(data.mOption);
  ASSERT_EQ(responder.fileRequests.size(), 1u);
  // The initial directory is the path up to and including its last backslash, and the extension
  // comes from "rec.asc".
  EXPECT_EQ(responder.fileRequests[0].initialDirectory, "C:\\Panels\\Motor\\Test\\Bench\\Records\\");
  EXPECT_EQ(responder.fileRequests[0].defaultExtension, "asc");
  ASSERT_EQ(responder.fileRequests[0].filters.size(), 2u);
  EXPECT_EQ(responder.fileRequests[0].filters[1].patterns, "*.*");
}

TEST_F(FileAcceptDialog, AFileChosenByBrowsingIsAcceptedAtOnceWithTheCheckBox) {
  // A browse that returns a file ends the dialog with IDOK, so the option is clicked before Browse
  // to be in effect when it closes.
  responder.browsed = "/tmp/chosen.asc";
  responder.onShown = [&](HWND dialog) {
    ClickControl(dialog, prtres::kFileAcceptOption);
    ClickControl(dialog, prtres::kFileAcceptBrowse);
  };
  EXPECT_EQ(VFileAcceptDialog::Run(nullptr, data), IDOK);
  EXPECT_EQ(data.mPath, "/tmp/chosen.asc");
  EXPECT_TRUE(data.mOption);
}

TEST_F(FileAcceptDialog, HeadlessTheResponderPressesItsButtons) {
  prtwin::ScriptedUiResponder scripted;
  // Nested inside the fixture's scope, this responder answers while headless lives, so the
  // fixture's responder sees no window (checked at the end).
  prtwin::ScopedUiResponder headless(scripted);
  data.mOption = true;
  EXPECT_EQ(VFileAcceptDialog::Run(nullptr, data), IDOK);  // its default button
  EXPECT_TRUE(data.mOption);
  scripted.QueueDialogAnswer(prtres::kFileAcceptBrowse);  // cancelled, then the default
  EXPECT_EQ(VFileAcceptDialog::Run(nullptr, data), IDOK);
  EXPECT_EQ(data.mPath, kLongPath);
  // Three requests are made across the two runs, and the first carries the dialog caption.
  ASSERT_EQ(scripted.DialogRequests().size(), 3u);
  EXPECT_EQ(scripted.DialogRequests()[0].caption, "Panel Recorder File");
  EXPECT_TRUE(responder.shown.empty());
}

TEST_F(FileAcceptDialog, TheResourceLibraryHoldsTheDialogsByNumber) {
  const prtwin::DialogTemplate* dialog = prt::VStaticLink::LoadDialog(prtres::kFileAcceptDialog);
  ASSERT_NE(dialog, nullptr);
  // Dialog 2000 holds six items and the failure dialog four, while an unknown number yields
  // nullptr.
  EXPECT_EQ(dialog->itemCount, 6u);
  EXPECT_EQ(prt::VStaticLink::LoadDialog(prtres::kFailureDialog)->itemCount, 4u);
  EXPECT_EQ(prt::VStaticLink::LoadDialog(4711), nullptr);
}

}  // namespace
