// How a check hears of problems and answers the boxes the module shows.
#include <gtest/gtest.h>

#include <sstream>

#include "check_responder.h"
#include "prtwin/message_box.h"

namespace prtview {
namespace {

using prtwin::DiagnosticSeverity;

TEST(CheckResponder, AnswersEveryBoxSoThatWorkGoesOn) {
  struct Case {
    UINT style;
    int answer;
  };
  // Each style gets the answer that lets work continue, even against the default button:
  // MB_OKCANCEL with MB_DEFBUTTON2 still gives IDOK.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDOK},  // message D: OK skips the line, Cancel stops reading
      {MB_ABORTRETRYIGNORE, IDIGNORE},
      {MB_RETRYCANCEL, IDCANCEL},  // Retry could ask for ever
      {MB_CANCELTRYCONTINUE, IDCONTINUE},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL, IDYES},
  };
  for (const Case& c : cases) EXPECT_EQ(GoOnAnswer(c.style), c.answer) << c.style;
}

class CheckResponderReports : public ::testing::Test {
 protected:
  // Each test begins with p.tvp as the panel being loaded.
  void SetUp() override { responder.BeginPanel("p.tvp"); }
  int Box(const std::string& text) {
    // Each box is MB_OKCANCEL with no owner window and the given text.
    return responder.AnswerMessageBox(prtwin::MessageBoxRequest{nullptr, text, "Caption", MB_OKCANCEL, 0});
  }
  std::ostringstream out;
  // Members are built in declaration order, so the report exists before the responder that writes
  // to it.
  CheckReport report{out, OutputFormat::Text};
  CheckResponder responder{report};
};

TEST_F(CheckResponderReports, ABoxTheModuleAnnouncedIsItsDiagnosticOnly) {
  responder.OnDiagnostic(prtwin::Diagnostic{DiagnosticSeverity::Error, "p.tvp", 4, "", "bad line 4"});
  // The box matches the announced diagnostic, so it adds no line of its own.
  EXPECT_EQ(Box("bad line 4"), IDOK);
  EXPECT_EQ(out.str(), "p.tvp:4: error: bad line 4\n");
  EXPECT_EQ(report.Errors(), 1);
  EXPECT_EQ(report.Warnings(), 0);
}

TEST_F(CheckResponderReports, AnyOtherBoxIsAWarningOfThePanel) {
  responder.OnDiagnostic(prtwin::Diagnostic{DiagnosticSeverity::Error, "p.tvp", 4, "", "bad line 4"});
  Box("bad line 4");
  Box("bad line 4");  // a second box of the same text was not announced
  Box("something else");
  // The first matching box uses up the announcement. Later boxes become warnings of p.tvp without
  // a line.
  EXPECT_EQ(out.str(),
            "p.tvp:4: error: bad line 4\n"
            "p.tvp: warning: bad line 4\n"
            "p.tvp: warning: something else\n");
}

TEST_F(CheckResponderReports, AProblemThatNamesNoFileIsThePanelsBeingLoaded) {
  responder.BeginPanel("other.tvp");
  responder.OnDiagnostic(prtwin::Diagnostic{DiagnosticSeverity::Warning, "", 0, "pic", "no picture"});
  EXPECT_EQ(out.str(), "other.tvp: warning: no picture\n");
}

}  // namespace
}  // namespace prtview
