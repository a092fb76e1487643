/*
 * Checks the process failure reports: a failed PRT_ASSERT or PRT_FAIL ends the process with exit
 * status 239 after writing its text, so those cases run as death tests in a child process. A
 * failure raised while the first one's dialog shows keeps the first text, and a failure on a
 * thread other than the recorded main thread still ends the process. PRT_CHECK_DATA and
 * PRT_BAD_DATA only write their report and let the caller go on. The VShowError dialog is driven
 * through a UI responder that reads its controls and copies the report to the clipboard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "common/driving_responder.h"
#include "prtwin/clipboard.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"
#include "support/error_report.h"
#include "resources/dialog_layouts.h"
#include "support/show_error.h"
#include "support/use_rc.h"

namespace {

// The expected texts below name "file checks", the value of this constant.
constexpr const char* kSourceUnit = "checks";

// 1 + 1 is 2, so the first assertion fails.
void FailTwice() {
  PRT_ASSERT(1 + 1 == 3);
  PRT_ASSERT(false);  // never reached: the first failure ends the process
}

TEST(ErrorReportDeathTest, AFailedAssertionShowsItsTextAndEndsTheProcessWith239) {
  prt::RecordMainThread();
  // The + signs are escaped because the expected text is a regular expression.
  EXPECT_EXIT(FailTwice(), ::testing::ExitedWithCode(239),
              "Tolvane: 1 \\+ 1 == 3, file checks, line [0-9]+");
}

TEST(ErrorReportDeathTest, FailFormatNamesTheFailure) {
  EXPECT_EXIT(PRT_FAIL("bad user-interface type"), ::testing::ExitedWithCode(239),
              "Fail bad user-interface type: file checks, line [0-9]+");
}

// Fails again while the failure dialog shows, after reporting what the
// process-wide failure text is at that moment.
class FailingResponder : public prtwin::DefaultUiResponder {
 public:
  // Called for the first failure's message box: it writes the failure text current at that moment,
  // then fails again. IDOK is never returned because the process ends.
  int AnswerMessageBox(const prtwin::MessageBoxRequest&) override {
    fprintf(stderr, "first text: %s\n", prt::FailureText());
    PRT_ASSERT(2 == 3);
    return IDOK;
  }
};

// The responder answers the message box that the failing 1 == 3 raises.
void FailInsideTheDialog() {
  prt::RecordMainThread();
  FailingResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  PRT_ASSERT(1 == 3);
}

TEST(ErrorReportDeathTest, ASecondFailureKeepsTheFirstTextAndStillEndsTheProcess) {
  // The "first text" line shows that FailureText still holds the 1 == 3 report while the second
  // assertion runs.
  EXPECT_EXIT(FailInsideTheDialog(), ::testing::ExitedWithCode(239), "first text: 1 == 3, file checks, line");
}

TEST(ErrorReportDeathTest, AWorkerThreadWithoutMainWindowUsesAPlainMessageBox) {
  // The worker is not the recorded main thread, so its report uses the "Assertion failed!" form.
  EXPECT_EXIT(
      {
        prt::RecordMainThread();
        std::thread worker([] { PRT_ASSERT(0 > 1); });
        worker.join();
      },
      ::testing::ExitedWithCode(239), "Assertion failed!: 0 > 1, file checks, line [0-9]+");
}

// Bad data from a panel file is reported in the assertion's form and the
// caller goes on.
TEST(ErrorReport, ABadDataCheckReportsWhatFailedAndCarriesOn) {
  // The minimum is above the maximum, so the first check fails and the reversed one holds.
  const int minimum = 5, maximum = 2;
  ::testing::internal::CaptureStderr();
  const bool held = PRT_CHECK_DATA(minimum <= maximum);
  const bool alsoHeld = PRT_CHECK_DATA(maximum <= minimum);
  // An empty reason still gives a line, "Fail : file checks, line N".
  PRT_BAD_DATA("");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(held);
  EXPECT_TRUE(alsoHeld);
  EXPECT_THAT(reported, ::testing::MatchesRegex("minimum <= maximum, file checks, line [0-9]+\n"
                                                "Fail : file checks, line [0-9]+\n"));
  // Neither kind of data report sets the failure text of the process.
  EXPECT_STREQ(prt::FailureText(), "");  // no failure of the process
}

TEST(ShowError, ClipboardTextJoinsCaptionMessageAndDetails) {
  const prt::VShowError dialog("x == y, file prt, line 7");
  // The caption, the message, an empty line and the details, each ended by CRLF.
  EXPECT_EQ(dialog.ClipboardText(), "Tolvane\r\nx == y, file prt, line 7\r\n\r\n" + dialog.Details() + "\r\n");
}

// On a display the report is dialog 12554: its text, its details, and a
// button that copies the whole report.
TEST(ShowError, OnADisplayTheReportIsTheFailureDialog) {
  // Loads the resource library that holds dialog 12554; Release at the end undoes it.
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  commontest::DrivingResponder windows;
  prtwin::ScopedUiResponder scope(windows);
  prt::VShowError report("x == y, file prt, line 7");
  // The clipboard is set to "before" so the final check shows the Copy button replaced it.
  prtwin::SetClipboardText(nullptr, "before");
  std::string text, details;
  // Runs when the dialog appears: it reads both text controls, clicks Copy, then OK, which closes
  // the dialog and lets Execute return.
  windows.onShown = [&](HWND dialog) {
    text = commontest::TextOf(GetDlgItem(dialog, prtres::kFailureText));
    details = commontest::TextOf(GetDlgItem(dialog, prtres::kFailureDetails));
    commontest::ClickControl(dialog, prtres::kFailureCopy);
    commontest::ClickControl(dialog, IDOK);
  };
  report.Execute();
  ASSERT_EQ(windows.shown.size(), 1u);
  // The dialog window no longer exists once Execute has returned.
  EXPECT_FALSE(IsWindow(windows.shown[0]));
  EXPECT_EQ(text, "x == y, file prt, line 7");
  EXPECT_EQ(details, report.Details());
  EXPECT_EQ(prtwin::ClipboardText(nullptr), report.ClipboardText());
  prt::VStaticLink::Release();
}

}  // namespace
