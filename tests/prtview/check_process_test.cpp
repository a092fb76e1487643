// prtview --check run as a process over a folder of panels: the exact lines
// it prints, its JSON objects and its exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/temp_dir.h"
#include "process_support.h"

namespace prtview {
namespace {

namespace fs = std::filesystem;
using prtviewtest::ProcessResult;
using prtviewtest::RunProcess;

const std::string kHeader = "VPanel 20 200 100 0 0 0 \"Panel\"\n0 0 0\n0\n";
const std::string kText = "ElemST 1 1 50 20 text 0 0 0 0 -12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"Hello\"\n";

// Good panels, a bad line (twice, so reading must have gone on after the
// first), a missing picture, a broken panel reference, a panel that cannot
// be read, a nested folder with an upper-case .TVP and a link back to the top.
class PrtviewCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.Path() / "panels/nested/deep");
    dir.Write("panels/good.tvp", kHeader + kText);
    dir.Write("panels/bad.tvp", kHeader + kText + "ElemWhat 1 2 3 4\n" + kText + "ElemWhat 5 6 7 8\n");
    dir.Write("panels/links.tvp", kHeader + "ElemTestPanelLink 0 0 10 10 open <VFileName V4 QL> 0 \"good.tvp\"\n" +
                                      "ElemTestPanelLink 0 0 10 10 broken <VFileName V4 QL> 0 \"gone.tvp\"\n");
    dir.Write("panels/nested/deep/UPPER.TVP",
              kHeader + "ElemSBM 0 0 40 20 lamp <VFileName V4 QL> 0 \"lamp.bmp\"  0 1 0\n");
    dir.Write("panels/notes.txt", "not a panel");
    // A FIFO with a panel name is counted as a panel but is expected to fail to open, giving an
    // error with no line.
    ASSERT_EQ(mkfifo(P("panels/pipe.tvp").c_str(), 0600), 0);
    // Points from the deep folder back up to panels. The expected output wants one warning for it
    // and nothing read through it.
    fs::create_symlink("../..", dir.Path() / "panels/nested/deep/top");
  }

  std::string P(const std::string& relative) const { return dir.PathOf(relative); }

  // With the module of the tests, which knows ElemTestPanelLink.
  static ProcessResult Check(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {PRTVIEW_PATH, "--module", PRTAPI_TEST_PATH});
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    // Keeps the caller's leak-sanitizer options and adds print_suppressions=0, so suppression
    // statistics stay out of the captured output.
    return RunProcess(arguments, {{"LSAN_OPTIONS", std::string(leakOptions ? leakOptions : "") + ":print_suppressions=0"}});
  }

  // The spacing inside the angle brackets is part of the expected message.
  std::string BadLine(int line) const {
    return "Panel file < " + P("panels/bad.tvp") + "> Read error Unknown or invalid element in line " +
           std::to_string(line) + ".";
  }
  std::string CannotOpen(const std::string& file) const {
    return "Panel file <" + file + "> cannot be opened. Check that the file exists and that you may read it.";
  }
  std::string MissingPicture() const {
    return "cannot find picture file \"" + P("panels/nested/deep/lamp.bmp") + "\"; the default picture is shown";
  }

  commontest::TempDir dir;
};

TEST_F(PrtviewCheck, PrintsEveryProblemOfTheFolderAsCompilersDo) {
  const ProcessResult run = Check({"--check", P("panels")});
  // notes.txt is skipped, while UPPER.TVP and the pipe both count, making 5 panels. The errors are
  // bad.tvp's two lines and the pipe. The warnings are the link, gone.tvp and the picture.
  EXPECT_EQ(run.out, P("panels/nested/deep/top") + ": warning: symbolic link back to the folder \"" + P("panels") +
                         "\" that holds it; not followed\n" +
                         P("panels/bad.tvp") + ":5: error: " + BadLine(5) + "\n" +
                         P("panels/bad.tvp") + ":7: error: " + BadLine(7) + "\n" +
                         P("panels/links.tvp") + ":5: warning: cannot find panel file \"gone.tvp\"\n" +
                         P("panels/nested/deep/UPPER.TVP") + ":4: warning: " + MissingPicture() + "\n" +
                         P("panels/pipe.tvp") + ": error: " + CannotOpen(P("panels/pipe.tvp")) + "\n" +
                         "checked 5 panels: 3 errors, 3 warnings\n");
  EXPECT_EQ(run.err, "");
  // Any error gives status 1.
  EXPECT_EQ(run.exitStatus, 1);
}

TEST_F(PrtviewCheck, PrintsOneJsonObjectPerProblemAndASummaryObject) {
  // Files are named rather than the folder, so neither the link nor the pipe is reported: 3
  // panels, 2 errors, 2 warnings.
  const ProcessResult run = Check({"--check", "--format", "json", P("panels/bad.tvp"), P("panels/links.tvp"),
                                   P("panels/nested/deep/UPPER.TVP")});
  // Escapes only double quotes, which is all these paths and messages need.
  const auto json = [](const std::string& text) {
    std::string quoted;
    for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return "\"" + quoted + "\"";
  };
  EXPECT_EQ(run.out,
            "{\"file\":" + json(P("panels/bad.tvp")) + ",\"line\":5,\"severity\":\"error\",\"message\":" +
                json(BadLine(5)) + ",\"element\":null}\n"
                "{\"file\":" + json(P("panels/bad.tvp")) + ",\"line\":7,\"severity\":\"error\",\"message\":" +
                json(BadLine(7)) + ",\"element\":null}\n"
                "{\"file\":" + json(P("panels/links.tvp")) + ",\"line\":5,\"severity\":\"warning\",\"message\":" +
                json("cannot find panel file \"gone.tvp\"") + ",\"element\":\"broken\"}\n"
                "{\"file\":" + json(P("panels/nested/deep/UPPER.TVP")) +
                ",\"line\":4,\"severity\":\"warning\",\"message\":" + json(MissingPicture()) +
                ",\"element\":\"lamp\"}\n"
                "{\"panels\":3,\"errors\":2,\"warnings\":2}\n");
  // Errors give status 1 in JSON form, just as in text.
  EXPECT_EQ(run.exitStatus, 1);
}

TEST_F(PrtviewCheck, WarningsPassUnlessStrictAndMistakesGiveStatusTwo) {
  // Warnings alone leave status 0 unless --strict makes it 1. Naming notes.txt adds a warning but
  // no panel. A missing path or an unknown format is a command-line mistake with status 2.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string summary;  // empty for a mistake on the command line
  } cases[] = {
      {{"--check", P("panels/good.tvp")}, 0, "checked 1 panel: 0 errors, 0 warnings\n"},
      {{"--check", P("panels/good.tvp"), "--strict"}, 0, "checked 1 panel: 0 errors, 0 warnings\n"},
      {{"--check", P("panels/links.tvp"), P("panels/notes.txt")}, 0, "checked 1 panel: 0 errors, 2 warnings\n"},
      {{"--check", "--strict", P("panels/links.tvp")}, 1, "checked 1 panel: 0 errors, 1 warning\n"},
      {{"--check", P("panels/missing")}, 2, ""},
      {{"--check", "--format", "xml", P("panels")}, 2, ""},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Check(c.arguments);
    EXPECT_EQ(run.exitStatus, c.status) << c.arguments.back() << run.out << run.err;
    // For mistakes the summary is empty, so ends_with always holds; the empty output is checked
    // separately below.
    EXPECT_TRUE(run.out.ends_with(c.summary)) << run.out;
    if (c.status == 2) {
      EXPECT_EQ(run.out, "");
      // rfind at position 0 tests that the message starts with the program name.
      EXPECT_EQ(run.err.rfind("prtview: ", 0), 0u) << run.err;
    }
  }
}

TEST_F(PrtviewCheck, AHostedControlsProblemIsOneWarningOfItsElement) {
  // The problem with this element's control must appear as one warning carrying element gauge, and
  // status stays 0.
  dir.Write("ocx.tvp", kHeader + "ElemOCX 10 10 200 30 gauge Nowhere@\n");
  const ProcessResult run = Check({"--check", "--format", "json", P("ocx.tvp")});
  EXPECT_NE(run.out.find("{\"file\":\"" + P("ocx.tvp") +
                         "\",\"line\":4,\"severity\":\"warning\",\"message\":\"Problems with the ActiveX control Nowhere"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"element\":\"gauge\"}\n{\"panels\":1,\"errors\":0,\"warnings\":1}\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
}  // namespace prtview
