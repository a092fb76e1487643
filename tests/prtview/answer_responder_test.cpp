// Message boxes answered from the command line.
#include <gtest/gtest.h>

#include "answer_responder.h"
#include "prtwin/message_box.h"

namespace prtview {
namespace {

TEST(PrtviewAnswers, QueuedAnswersFirstThenEachBoxsDefault) {
  // IDNO and IDRETRY answer the first two boxes in order. After that, each box gets its default:
  // the second button of MB_YESNO gives IDNO, and the first button of MB_OKCANCEL gives IDOK.
  AnswerResponder responder({IDNO, IDRETRY});
  prtwin::ScopedUiResponder scope(responder);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "first", "Panel", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "second", "Panel", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(MessageBoxA(nullptr, "third", "Panel", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "fourth", "Panel", MB_OKCANCEL), IDOK);
  // Every box, whether answered from the queue or by default, is echoed to stderr with its caption
  // and text.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[message box] Panel: first\n[message box] Panel: second\n[message box] Panel: third\n"
            "[message box] Panel: fourth\n");
}

TEST(PrtviewAnswers, Names) {
  EXPECT_EQ(ParseAnswer("ok"), IDOK);
  EXPECT_EQ(ParseAnswer("cancel"), IDCANCEL);
  EXPECT_EQ(ParseAnswer("yes"), IDYES);
  EXPECT_EQ(ParseAnswer("no"), IDNO);
  EXPECT_EQ(ParseAnswer("abort"), IDABORT);
  EXPECT_EQ(ParseAnswer("retry"), IDRETRY);
  EXPECT_EQ(ParseAnswer("ignore"), IDIGNORE);
  // An unknown name gives a result that tests false.
  EXPECT_FALSE(ParseAnswer("close"));
}

}  // namespace
}  // namespace prtview
