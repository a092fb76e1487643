// How a check prints what it finds: compiler-style lines, JSON objects, the
// summary and the exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "check_report.h"

namespace prtview {
namespace {

using prtwin::DiagnosticSeverity;

// Holds one problem together with the compiler-style line and the JSON object it must give; name
// labels the instance.
struct FormatCase {
  const char* name;
  Problem problem;
  const char* line;
  const char* json;
};

class CheckReportFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CheckReportFormats, OneLineEachWhateverTheTextHolds) {
  EXPECT_EQ(FormatProblemLine(GetParam().problem), GetParam().line);
  EXPECT_EQ(FormatProblemJson(GetParam().problem), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckReportFormats,
    ::testing::Values(
        FormatCase{"error_at_a_line",
                   {DiagnosticSeverity::Error, "p/a.tvp", 5, "", "Panel file < p/a.tvp> Read error\nUnknown line 5."},
                   "p/a.tvp:5: error: Panel file < p/a.tvp> Read error Unknown line 5.",
                   R"({"file":"p/a.tvp","line":5,"severity":"error","message":"Panel file < p/a.tvp> Read error )"
                   R"(Unknown line 5.","element":null})"},
        FormatCase{"warning_of_an_element_without_line",
                   {DiagnosticSeverity::Warning, "a.tvp", 0, "lamp", "colours\r\n\r\nneed a \"palette\""},
                   "a.tvp: warning: colours need a \"palette\"",
                   R"({"file":"a.tvp","line":null,"severity":"warning","message":"colours need a \"palette\"",)"
                   R"("element":"lamp"})"},
        FormatCase{"control_characters_and_backslashes",
                   {DiagnosticSeverity::Warning, "a\tb.tvp", 1, "x\\y", "bell\x07"},
                   "a\\tb.tvp:1: warning: bell\\x07",
                   R"({"file":"a\tb.tvp","line":1,"severity":"warning","message":"bell\u0007","element":"x\\y"})"},
        // UTF-8 stays as it is; other bytes (Windows-1252 texts) are taken as Latin-1.
        FormatCase{"bytes_beyond_ascii",
                   {DiagnosticSeverity::Error, "\xC3\xA4.tvp", 2, "", "ge\xF6" "ffnet \xED\xA0\x80"},
                   "\xC3\xA4.tvp:2: error: ge\xF6" "ffnet \xED\xA0\x80",
                   "{\"file\":\"\xC3\xA4.tvp\",\"line\":2,\"severity\":\"error\",\"message\":\"ge\xC3\xB6"
                   "ffnet \xC3\xAD\xC2\xA0\xC2\x80\",\"element\":null}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckReport, CountsPrintsASummaryAndDecidesTheStatus) {
  struct Case {
    OutputFormat format;
    int errors, warnings;
    const char* summary;
    int status, strictStatus;
  };
  // A count of one takes the singular word. Strict mode makes warnings alone give status 1, while
  // errors give 1 either way.
  const Case cases[] = {
      {OutputFormat::Text, 0, 0, "checked 1 panel: 0 errors, 0 warnings\n", 0, 0},
      {OutputFormat::Text, 0, 1, "checked 1 panel: 0 errors, 1 warning\n", 0, 1},
      {OutputFormat::Text, 1, 2, "checked 1 panel: 1 error, 2 warnings\n", 1, 1},
      {OutputFormat::Json, 2, 0, "{\"panels\":1,\"errors\":2,\"warnings\":0}\n", 1, 1},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    CheckReport report(out, c.format);
    for (int i = 0; i < c.errors; ++i) report.Add(Problem{DiagnosticSeverity::Error, "a.tvp", 1, "", "e"});
    for (int i = 0; i < c.warnings; ++i) report.Add(Problem{DiagnosticSeverity::Warning, "a.tvp", 1, "", "w"});
    // One panel is counted per case, hence "checked 1 panel".
    report.CountPanel();
    // The problem lines are kept aside so the comparison sees only what PrintSummary added.
    const std::string problems = out.str();
    report.PrintSummary();
    EXPECT_EQ(out.str().substr(problems.size()), c.summary);
    EXPECT_EQ(report.ExitStatus(false), c.status) << c.summary;
    EXPECT_EQ(report.ExitStatus(true), c.strictStatus) << c.summary;
  }
}

}  // namespace
}  // namespace prtview
