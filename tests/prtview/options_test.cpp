// The command line: what each option yields, and one clear message for each
// kind of mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error.h"
#include "options.h"
#include "prtwin/message_box.h"

namespace prtview {
namespace {

using Args = std::vector<std::string>;

TEST(PrtviewOptions, EveryOptionInBothSpellings) {
  // Options may come before, between or after panel files, in both spellings. --set=B=x=y splits
  // at the first '=', so the value keeps its own '='.
  const Options o = ParseOptions({"a.tvp", "--module", "m.so", "--symbols=s.txt", "--png", "out.png", "--set",
                                  "EnvVar:A=1", "--set=B=x=y", "--answer", "yes", "--answer=cancel", "b.tvp"});
  // Only non-option arguments become panel files, and they keep their order.
  EXPECT_EQ(o.panelFiles, (Args{"a.tvp", "b.tvp"}));
  EXPECT_EQ(o.modulePath, "m.so");
  EXPECT_EQ(o.symbolFile, "s.txt");
  EXPECT_EQ(o.pngFile, "out.png");
  EXPECT_EQ(o.assignments, (std::vector<Assignment>{{"EnvVar:A", "1"}, {"B", "x=y"}}));
  // The --answer values keep their command-line order.
  EXPECT_EQ(o.answers, (std::vector<int>{IDYES, IDCANCEL}));
  // Without --simulate, the rate tests false.
  EXPECT_FALSE(o.simulationHz);
  EXPECT_FALSE(o.help);
}

TEST(PrtviewOptions, ControlTextsNameAPanelTitleAControlAndItsText) {
  // --control splits at the first '/' and then the first '=' after it, so the text may hold ':'
  // and '/' and may be empty.
  const Options o = ParseOptions({"p.tvp", "--control", "Test bench/Status=Ready: 3/4 done", "--control=T/N="});
  EXPECT_EQ(o.controlTexts, (std::vector<ControlText>{{"Test bench", "Status", "Ready: 3/4 done"}, {"T", "N", ""}}));
}

TEST(PrtviewOptions, StepsKeepTheirOrder) {
  // The trailing --click after the panel file still lands sixth, and a click may have a negative
  // coordinate.
  const Options o = ParseOptions({"--click", "10,-20", "--key", "Return", "--wait=250", "--key", "A", "--key",
                                  ".", "p.tvp", "--click=0,0"});
  ASSERT_EQ(o.steps.size(), 6u);
  EXPECT_EQ(o.steps[0].kind, ScriptStep::Kind::Click);
  EXPECT_EQ(o.steps[0].point.x, 10);
  EXPECT_EQ(o.steps[0].point.y, -20);
  EXPECT_EQ(o.steps[1].kind, ScriptStep::Kind::Key);
  // A named key gives only a virtual key. 'A' gives the key, true and the character, while '.'
  // gives only the character.
  EXPECT_EQ(o.steps[1].key, (KeyStroke{VK_RETURN, false, 0}));
  EXPECT_EQ(o.steps[2].kind, ScriptStep::Kind::Wait);
  EXPECT_EQ(o.steps[2].milliseconds, 250u);
  EXPECT_EQ(o.steps[3].key, (KeyStroke{'A', true, 'A'}));
  EXPECT_EQ(o.steps[4].key, (KeyStroke{0, false, '.'}));
  EXPECT_EQ(o.steps[5].kind, ScriptStep::Kind::Click);
}

TEST(PrtviewOptions, SimulateTakesAnOptionalRate) {
  // A bare --simulate means 10 steps per second, and 1000, the upper bound, is accepted.
  EXPECT_EQ(ParseOptions({"--simulate", "p.tvp"}).simulationHz, 10.0);
  EXPECT_EQ(ParseOptions({"--simulate=2.5", "p.tvp"}).simulationHz, 2.5);
  EXPECT_EQ(ParseOptions({"--simulate=1000", "p.tvp"}).simulationHz, 1000.0);
}

TEST(PrtviewOptions, HelpWinsOverEverythingElse) {
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  // Help wins even after an unknown option that would otherwise be an error.
  EXPECT_TRUE(ParseOptions({"--foo", "-h"}).help);
  // After "--" it is a file name like any other.
  const Options o = ParseOptions({"--", "--help", "-x.tvp"});
  EXPECT_FALSE(o.help);
  // Everything after "--" is a panel file, even text shaped like an option.
  EXPECT_EQ(o.panelFiles, (Args{"--help", "-x.tvp"}));
}

struct BadCommandLine {
  Args arguments;
  const char* message;
};

class PrtviewBadOptions : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(PrtviewBadOptions, EndWithOneClearMessage) {
  // ParseOptions must throw Error; returning normally fails the case as accepted.
  try {
    ParseOptions(GetParam().arguments);
    FAIL() << "accepted";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
    // Every command-line mistake carries exit status 2.
    EXPECT_EQ(error.ExitStatus(), 2);
  }
}

// The rows cover several rules. Out-of-range values get the same message as malformed ones: --wait
// 3600001 and --simulate 1001 are one past their limits, and --click 40000,1 fails although both
// parts are whole numbers. --answer names are case-sensitive. A repeated option is caught in
// either spelling. Having no panel file is an error even when other options are given. An empty
// panel name is its own error. The last rows show which options need --check and which cannot be
// used with it.
INSTANTIATE_TEST_SUITE_P(
    Table, PrtviewBadOptions,
    ::testing::Values(
        BadCommandLine{{"--foo", "p.tvp"}, "unknown option --foo"},
        BadCommandLine{{"-x", "p.tvp"}, "unknown option -x"},
        BadCommandLine{{"--foo=1", "p.tvp"}, "unknown option --foo"},
        BadCommandLine{{}, "no panel file given (prtview --help shows the usage)"},
        BadCommandLine{{"--png", "a.png"}, "no panel file given (prtview --help shows the usage)"},
        BadCommandLine{{"p.tvp", "--png"}, "option --png needs a value"},
        BadCommandLine{{"p.tvp", "--png", "a", "--png", "b"}, "option --png given twice"},
        BadCommandLine{{"p.tvp", "--module=a", "--module=b"}, "option --module given twice"},
        BadCommandLine{{"p.tvp", "--simulate", "--simulate=3"}, "option --simulate given twice"},
        BadCommandLine{{"p.tvp", "--click", "3"}, "bad --click \"3\": X,Y expected (whole numbers)"},
        BadCommandLine{{"p.tvp", "--click", "3,y"}, "bad --click \"3,y\": X,Y expected (whole numbers)"},
        BadCommandLine{{"p.tvp", "--click", "3,4,5"}, "bad --click \"3,4,5\": X,Y expected (whole numbers)"},
        BadCommandLine{{"p.tvp", "--click", "40000,1"}, "bad --click \"40000,1\": X,Y expected (whole numbers)"},
        BadCommandLine{{"p.tvp", "--wait", "-5"}, "bad --wait \"-5\": milliseconds expected (0 to 3600000)"},
        BadCommandLine{{"p.tvp", "--wait", "1s"}, "bad --wait \"1s\": milliseconds expected (0 to 3600000)"},
        BadCommandLine{{"p.tvp", "--wait", "3600001"},
                       "bad --wait \"3600001\": milliseconds expected (0 to 3600000)"},
        BadCommandLine{{"p.tvp", "--simulate=0"},
                       "bad --simulate rate \"0\": steps per second above 0 and at most 1000 expected"},
        BadCommandLine{{"p.tvp", "--simulate=1001"},
                       "bad --simulate rate \"1001\": steps per second above 0 and at most 1000 expected"},
        BadCommandLine{{"p.tvp", "--simulate=fast"},
                       "bad --simulate rate \"fast\": steps per second above 0 and at most 1000 expected"},
        BadCommandLine{{"p.tvp", "--set", "novalue"}, "bad --set \"novalue\": NAME=VALUE expected"},
        BadCommandLine{{"p.tvp", "--set", "=5"}, "bad --set \"=5\": NAME=VALUE expected"},
        BadCommandLine{{"p.tvp", "--control", "Status=x"}, "bad --control \"Status=x\": TITLE/NAME=TEXT expected"},
        BadCommandLine{{"p.tvp", "--control", "/Status=x"}, "bad --control \"/Status=x\": TITLE/NAME=TEXT expected"},
        BadCommandLine{{"p.tvp", "--control", "T/=x"}, "bad --control \"T/=x\": TITLE/NAME=TEXT expected"},
        BadCommandLine{{"p.tvp", "--control", "T/Status"}, "bad --control \"T/Status\": TITLE/NAME=TEXT expected"},
        BadCommandLine{{"--check", "p", "--control", "T/N=x"}, "option --control cannot be used with --check"},
        BadCommandLine{{"p.tvp", "--answer", "maybe"},
                       "unknown answer \"maybe\" for --answer (ok, cancel, yes, no, abort, retry or ignore)"},
        BadCommandLine{{"p.tvp", "--answer", "OK"},
                       "unknown answer \"OK\" for --answer (ok, cancel, yes, no, abort, retry or ignore)"},
        BadCommandLine{{"p.tvp", "--key", "Foo"},
                       "unknown key \"Foo\" for --key (a single character, Return, Tab, Escape, Left, Right, Up, "
                       "Down, Space, BackSpace, Delete, Insert, Home, End, Prior, Next or F1 to F12)"},
        BadCommandLine{{"p.tvp", "--key", "F13"},
                       "unknown key \"F13\" for --key (a single character, Return, Tab, Escape, Left, Right, Up, "
                       "Down, Space, BackSpace, Delete, Insert, Home, End, Prior, Next or F1 to F12)"},
        BadCommandLine{{""}, "empty panel file name"},
        BadCommandLine{{"--check"}, "no file or folder to check (prtview --help shows the usage)"},
        BadCommandLine{{"--check", "p", "--format", "xml"}, "unknown format \"xml\" for --format (text or json)"},
        BadCommandLine{{"--check", "p", "--format=json", "--format=text"}, "option --format given twice"},
        BadCommandLine{{"--check=yes", "p"}, "option --check takes no value"},
        BadCommandLine{{"--check", "p", "--png", "a.png"}, "option --png cannot be used with --check"},
        BadCommandLine{{"--check", "p", "--wait", "5"}, "option --wait cannot be used with --check"},
        BadCommandLine{{"--check", "p", "--answer", "ok"}, "option --answer cannot be used with --check"},
        BadCommandLine{{"p.tvp", "--strict"}, "option --strict needs --check"},
        BadCommandLine{{"p.tvp", "--format", "json"}, "option --format needs --check"}));

TEST(PrtviewOptions, CheckTakesFilesAndFoldersAFormatAndStrictness) {
  // Without --format, the format tests false, and folders and files are kept as given, in order.
  const Options plain = ParseOptions({"--check", "panels", "a.tvp"});
  EXPECT_TRUE(plain.check);
  EXPECT_FALSE(plain.strict);
  EXPECT_FALSE(plain.format);
  EXPECT_EQ(plain.panelFiles, (Args{"panels", "a.tvp"}));
  // --check may come last; --strict and --format are accepted as long as it appears somewhere, and
  // --module works with it.
  const Options o = ParseOptions({"panels", "--strict", "--format=json", "--module", "m.so", "--check"});
  EXPECT_TRUE(o.strict);
  EXPECT_EQ(o.format, OutputFormat::Json);
  EXPECT_EQ(o.modulePath, "m.so");
}

TEST(PrtviewOptions, UsageNamesEveryOption) {
  // Only checks that each option name occurs somewhere in the usage text.
  const std::string usage = UsageText();
  for (const char* option : {"--module", "--symbols", "--set", "--simulate", "--click", "--key", "--wait",
                             "--answer", "--png", "--help", "--check", "--format", "--strict"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace prtview
