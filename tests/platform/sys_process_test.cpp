/*
 * Tests starting programs. SplitCommandLine splits a line by the Windows rules, and WinExec runs
 * the program directly, without a shell, after mapping a Windows program path. StartProgram
 * reports the errno of a failed start and reaps ended children. OpenDocument hands a mapped path
 * to the configured viewer. Children run on their own, so tests poll for their effects with
 * WaitFor.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/process.h"
#include "prtwin/host_path.h"

namespace {

namespace fs = std::filesystem;

// Waits up to five seconds for `done`.
template <typename Condition>
bool WaitFor(Condition done) {
  // 500 tries 10 ms apart make five seconds, with one last check after the final sleep.
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return '\0';
  // The state letter follows the closing parenthesis of the command name and a space; searching
  // from the right copes with parentheses in the name, and an unreadable file gives '\0'.
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

class SysProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prt-proc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mDir = pattern;
    mSavedRoot = prtwin::GetDriveRoot();
  }

  void TearDown() override {
    prtwin::SetDriveRoot(mSavedRoot);
    fs::remove_all(mDir);
  }

  std::string mDir;
  std::string mSavedRoot;
};

TEST(SysCommandLine, SplitsWithWindowsRules) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* line;
    Args expected;
  };
  // Backslashes are literal unless a quote follows. 2n of them before a quote give n and the quote
  // groups; 2n+1 give n and a literal quote. Inside a group, a doubled quote is a literal quote
  // and the group goes on. An unclosed group runs to the end of the line.
  const Case cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog \t a   b  ", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" arg", {"C:\\Program Files\\x.exe", "arg"}},
      {"C:\\dir\\prog.exe x", {"C:\\dir\\prog.exe", "x"}},
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\\\\b", {"p", "a\\\\b"}},
      {"p a\\\"b", {"p", "a\"b"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},
      {"p a\"b\"\" c d", {"p", "ab\" c d"}},
      {"p \"\" x", {"p", "", "x"}},
      {"p \"unclosed group", {"p", "unclosed group"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(prtwin::SplitCommandLine(c.line), c.expected) << c.line;
}

TEST_F(SysProcessTest, WinExecPassesArgumentsLiterallyWithoutAShell) {
  const std::string name = "a;b $(touch injected) `c` | d > e";
  const std::string line = "touch \"" + mDir + "/" + name + "\"";
  // Above 31 means success. Only the one oddly named file appears, so none of the shell characters
  // were acted on.
  EXPECT_GT(WinExec(line.c_str(), 1), 31u);
  const std::string expected = mDir + "/" + name;
  ASSERT_TRUE(WaitFor([&] { return fs::exists(expected); })) << expected;
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(mDir)) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{name});
}

TEST_F(SysProcessTest, WinExecMapsAWindowsProgramPath) {
  fs::create_directory(mDir + "/Tools");
  // C:\TOOLS\Touch.exe reaches this copy through the drive root, a case-blind match and the
  // dropped .exe suffix.
  fs::copy_file("/usr/bin/touch", mDir + "/Tools/touch");
  prtwin::SetDriveRoot(mDir);
  const std::string made = mDir + "/made.txt";
  EXPECT_GT(WinExec(("C:\\TOOLS\\Touch.exe " + made).c_str(), 1), 31u);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(made); }));
}

TEST(SysWinExec, MissingProgramFails) {
  // WinExec returns 2 for a missing program or an empty line; StartProgram converts to false and
  // carries ENOENT.
  EXPECT_EQ(WinExec("/no/such/program arg", 1), 2u);
  EXPECT_EQ(WinExec("no-such-program-on-path.exe", 1), 2u);
  EXPECT_EQ(WinExec("", 1), 2u);
  EXPECT_FALSE(prtwin::StartProgram({"/no/such/program"}));
  EXPECT_EQ(prtwin::StartProgram({"/no/such/program"}).error, ENOENT);
  EXPECT_FALSE(prtwin::StartProgram({}));
}

TEST(SysStartProgram, EndedChildrenAreReapedOnTheNextStart) {
  const prtwin::ProgramStart first = prtwin::StartProgram({"true"});
  ASSERT_TRUE(first);
  ASSERT_GT(first.pid, 0);
  // The ended child stays a zombie until the next StartProgram reaps it; then its /proc entry is
  // gone and waitpid finds no such child.
  ASSERT_TRUE(WaitFor([&] { return ProcessState(first.pid) == 'Z'; }));
  const prtwin::ProgramStart second = prtwin::StartProgram({"true"});
  ASSERT_TRUE(second);
  EXPECT_EQ(ProcessState(first.pid), '\0') << "the ended child was not reaped";
  EXPECT_EQ(waitpid(first.pid, nullptr, WNOHANG), -1);
}

TEST_F(SysProcessTest, OpenDocumentStartsTheViewerWithThePath) {
  fs::create_directory(mDir + "/docs");
  prtwin::SetDriveRoot(mDir);
  const std::string savedViewer = prtwin::GetDocumentViewer();
  EXPECT_EQ(savedViewer, "xdg-open");
  prtwin::SetDocumentViewer("touch");
  // The mapped path is a single argument, so the text after the semicolon stays part of the file
  // name touch creates.
  EXPECT_TRUE(prtwin::OpenDocument("C:\\DOCS\\Report; rm -rf x.txt"));
  prtwin::SetDocumentViewer("/no/such/viewer");
  EXPECT_FALSE(prtwin::OpenDocument("C:\\DOCS\\other.txt"));
  prtwin::SetDocumentViewer(savedViewer);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(mDir + "/docs/Report; rm -rf x.txt"); }));
}

}  // namespace
