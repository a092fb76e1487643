/*
 * Tests that the message-box and beep calls pass through a replaceable responder. The default
 * responder answers with the style's default button and prints the caption and text to stderr. A
 * scripted responder returns queued answers and records every request it sees. Malformed styles
 * and parameter blocks are rejected before any responder is reached. The fixture puts the default
 * responder back before and after each test, so tests of SetUiResponder's return value start from
 * null.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sys/last_error.h"
#include "platform/ui/scripted_ui_responder.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"

namespace {

// Turns an integer into an HWND so owner values can be compared after they are recorded; no window
// exists behind it.
HWND FakeWindow(uintptr_t value) { return reinterpret_cast<HWND>(value); }

// Every test starts and ends with the default responder.
class UiMessageBoxTest : public testing::Test {
 protected:
  // A null previous responder means the default was in place; a test that left a responder
  // installed makes the next test fail here.
  void SetUp() override { ASSERT_EQ(prtwin::SetUiResponder(nullptr), nullptr); }
  void TearDown() override { prtwin::SetUiResponder(nullptr); }
};

TEST_F(UiMessageBoxTest, DefaultResponderPressesTheDefaultButton) {
  struct Case {
    UINT style;
    int expected;
  };
  // The answer is the button that MB_DEFBUTTONn picks from the type's buttons. Icon, modality and
  // foreground flags do not change it. MB_YESNO has no third button, so MB_DEFBUTTON3 falls back
  // to IDYES. With MB_HELP, MB_DEFBUTTON2 names Help, yet the answer stays IDOK.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
      {MB_OK | MB_HELP | MB_DEFBUTTON2, IDOK},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND, IDNO},
      {MB_RETRYCANCEL | MB_ICONSTOP | MB_SYSTEMMODAL | MB_HELP, IDRETRY},
  };
  for (const Case& c : cases) {
    // The default responder prints every box, so stderr is captured and thrown away to keep the
    // test output quiet.
    testing::internal::CaptureStderr();
    const int answer = MessageBoxA(nullptr, "Text", "Caption", c.style);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.expected) << std::hex << c.style;
    // The helper must agree with what the real call returned for the same style.
    EXPECT_EQ(prtwin::DefaultMessageBoxAnswer(c.style), c.expected) << std::hex << c.style;
  }
}

TEST_F(UiMessageBoxTest, DefaultResponderPrintsCaptionAndText) {
  struct Case {
    const char* text;
    const char* caption;
    std::string expected;
  };
  // A null caption prints as "Error" and null text as nothing after the colon. Embedded newlines
  // pass through unchanged, followed by one final newline.
  const Case cases[] = {
      {"Lamp failed.\nRetry?", "Panel", "[message box] Panel: Lamp failed.\nRetry?\n"},
      {"No caption", nullptr, "[message box] Error: No caption\n"},
      {nullptr, "Empty", "[message box] Empty: \n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    MessageBoxA(nullptr, c.text, c.caption, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

TEST_F(UiMessageBoxTest, ScriptedResponderAnswersAndRecords) {
  prtwin::ScriptedUiResponder responder;
  // The scope installs the responder for this test and puts the previous one back when it ends, as
  // the last fixture test checks.
  prtwin::ScopedUiResponder scope(responder);
  responder.QueueMessageBoxAnswer(IDCANCEL);

  // The queued IDCANCEL wins over the default IDYES, and the language id from the Ex call is
  // recorded.
  EXPECT_EQ(MessageBoxExA(FakeWindow(0x1234), "Save changes?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION, 0x0407),
            IDCANCEL);
  // The queue is empty now: the default button, and nothing printed.
  testing::internal::CaptureStderr();
  // With the queue empty, the scripted responder falls back to the default button (the second of
  // Yes/No) but, unlike the default responder, prints nothing.
  EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Delete", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  MSGBOXPARAMSA params{};
  params.cbSize = sizeof params;
  params.hwndOwner = FakeWindow(0x42);
  params.lpszText = "Indirect";
  params.lpszCaption = "Params";
  params.dwStyle = MB_RETRYCANCEL | MB_ICONHAND;
  params.dwLanguageId = 0x0409;
  EXPECT_EQ(MessageBoxIndirectA(&params), IDRETRY);

  // All three calls are recorded in call order, including the one answered by the fallback.
  const std::vector<prtwin::MessageBoxRequest> seen = responder.MessageBoxRequests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].owner, FakeWindow(0x1234));
  EXPECT_EQ(seen[0].text, "Save changes?");
  EXPECT_EQ(seen[0].caption, "Editor");
  EXPECT_EQ(seen[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(seen[0].languageId, 0x0407);
  EXPECT_EQ(seen[1].caption, "Delete");
  EXPECT_EQ(seen[2].owner, FakeWindow(0x42));
  EXPECT_EQ(seen[2].text, "Indirect");
  EXPECT_EQ(seen[2].style, MB_RETRYCANCEL | MB_ICONHAND);
  EXPECT_EQ(seen[2].languageId, 0x0409);
}

TEST_F(UiMessageBoxTest, InvalidRequestsAreRefusedBeforeTheResponder) {
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  SetLastError(0);
  // The low bits hold a button type beyond every type listed in the first test, so the call
  // returns 0 and sets the last error.
  EXPECT_EQ(MessageBoxA(nullptr, "x", "y", 0x7), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MSGBOX_STYLE);
  MSGBOXPARAMSA params{};
  // A cbSize one byte short, and a null block, are both refused with 0.
  params.cbSize = sizeof params - 1;
  EXPECT_EQ(MessageBoxIndirectA(&params), 0);
  EXPECT_EQ(MessageBoxIndirectA(nullptr), 0);
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

TEST_F(UiMessageBoxTest, SetUiResponderReturnsThePreviousOne) {
  prtwin::ScriptedUiResponder first, second;
  EXPECT_EQ(prtwin::SetUiResponder(&first), nullptr);
  EXPECT_EQ(&prtwin::CurrentUiResponder(), &first);
  EXPECT_EQ(prtwin::SetUiResponder(&second), &first);
  {
    prtwin::ScriptedUiResponder inner;
    prtwin::ScopedUiResponder scope(inner);
    EXPECT_EQ(&prtwin::CurrentUiResponder(), &inner);
  }
  EXPECT_EQ(prtwin::SetUiResponder(nullptr), &second);
  // Setting null restores a DefaultUiResponder, not an empty slot.
  EXPECT_NE(dynamic_cast<prtwin::DefaultUiResponder*>(&prtwin::CurrentUiResponder()), nullptr);
}

TEST(UiMessageBeep, CountsBeeps) {
  // The count is never reset, so the test checks the increase from this starting value.
  const uint64_t before = prtwin::MessageBeepCount();
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  // Even a type with every bit set succeeds and counts as one beep.
  EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
  EXPECT_EQ(prtwin::MessageBeepCount(), before + 2);
}

}  // namespace
