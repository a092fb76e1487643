/*
 * Reads panel files written to a temporary folder through VElemList::readin with the test factory,
 * then checks the header fields, the element count and any message. A scripted responder records
 * each message box instead of showing it and gives queued answers. RecordingDiagnostics collects
 * the same problems with a file and line. Every read must leave gReadinVersion at PRTAPI_VERSION
 * and the path manager's base as it was. One test also bounds the largest allocation, to show that
 * a long line is never held whole.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/recording_diagnostics.h"
#include "largest_allocation_support.h"
#include "model/read_version.h"
#include "model_test_support.h"
#include "platform/ui/scripted_ui_responder.h"
#include "prtwin/message_box.h"
#include "support/panel_diagnostics.h"
#include "support/pathman.h"
#include "support/use_rc.h"

namespace {

using modeltest::TempDir;
using prtwin::DiagnosticSeverity;
using prtwin::MessageBoxRequest;
using commontest::RecordingDiagnostics;

// Loads the resource string with this id, so the expectations use the same texts the reader shows.
std::string S(UINT id) { return prt::VStaticLink::LoadString(id); }

// The message a reading case expects; None means no box and no diagnostic.
enum class Message { None, A, B, C, D, E };

// The text, caption and flags each reading message has for `file`.
MessageBoxRequest Expected(Message m, const std::string& file, int line = 0) {
  // Every message except D begins with this head, which puts the file name in angle brackets.
  const std::string head = S(11313) + " <" + file + "> ";
  switch (m) {
    case Message::A: return {nullptr, head + S(11314), S(11315), MB_TASKMODAL | MB_ICONEXCLAMATION, 0};
    case Message::B: return {nullptr, head + S(11344), S(11315), MB_TASKMODAL | MB_ICONEXCLAMATION, 0};
    case Message::C:
      return {nullptr, head + S(11315) + "\n" + S(11316), S(11317), MB_TASKMODAL | MB_ICONEXCLAMATION, 0};
    // D differs: it has a space inside the opening bracket, ends with the line number and a full
    // stop, and uses OK/Cancel buttons with no icon, which lets the user stop reading.
    case Message::D:
      return {nullptr, S(11313) + " < " + file + "> " + S(11315) + "\n" + S(11318) + std::to_string(line) + ".",
              S(11317), MB_TASKMODAL | MB_OKCANCEL, 0};
    // None gets an empty request, which is never compared because such cases return early.
    default: return {};
  }
}

// The expected state of the list after reading one file. messageLine is read only for D.
struct ReadCase {
  const char* name;
  const char* content;
  int version, width, height;
  const char* title;
  COLORREF color1, color2;
  size_t elements;
  Message message;
  int messageLine = 0;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A COLORREF holds red in its low byte, so 0x00FF0000 is pure blue. Blue and white are the colours
// the list keeps when no header is taken.
constexpr COLORREF kBlue = 0x00FF0000, kWhite = 0x00FFFFFF, kBlack = 0;

// responder is declared before scope, so it is built first and outlives the scope that refers to
// it.
class PanelReader : public ::testing::TestWithParam<ReadCase> {
 protected:
  // Loaded before each test, so the strings from S() are the English ones.
  void SetUp() override { modeltest::UseEnglishResources(); }
  TempDir dir;
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope{responder};
  RecordingDiagnostics diagnostics;
};

TEST_P(PanelReader, ReadsHeaderElementsAndReportsProblems) {
  const ReadCase& c = GetParam();
  const std::string file = dir.Write("panel.tvp", c.content);
  VElemList list(nullptr);
  list.readin(file.c_str(), modeltest::TestFactory());
  EXPECT_EQ(list.mVersion, c.version);
  EXPECT_EQ(list.mWidth, c.width);
  EXPECT_EQ(list.mHeight, c.height);
  EXPECT_EQ(list.mTitle, c.title);
  EXPECT_EQ(list.mColor1, c.color1);
  EXPECT_EQ(list.mColor2, c.color2);
  EXPECT_EQ(list.Count(), c.elements);
  // Whatever version the file declares, the global returns to PRTAPI_VERSION once reading ends.
  EXPECT_EQ(gReadinVersion, PRTAPI_VERSION);
  const auto requests = responder.MessageBoxRequests();
  if (c.message == Message::None) {
    // gtest evaluates the streamed text only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(requests.empty()) << requests.front().text;
    EXPECT_TRUE(diagnostics.heard.empty()) << diagnostics.heard.front().message;
    return;
  }
  // A bad file raises exactly one message box and one diagnostic.
  ASSERT_EQ(requests.size(), 1u);
  const MessageBoxRequest expected = Expected(c.message, file, c.messageLine);
  EXPECT_EQ(requests[0].text, expected.text);
  EXPECT_EQ(requests[0].caption, expected.caption);
  EXPECT_EQ(requests[0].style, expected.style);
  // The same message as an error, at the line it names (the header's for B and C).
  ASSERT_EQ(diagnostics.heard.size(), 1u);
  EXPECT_EQ(diagnostics.heard[0].severity, DiagnosticSeverity::Error);
  EXPECT_EQ(diagnostics.heard[0].file, file);
  // For example, "unknown tag mid-file" reports at 5, the line of the lowercase tag, while the
  // rejected header in "no title" reports at 1.
  EXPECT_EQ(diagnostics.heard[0].line, c.message == Message::D ? c.messageLine : 1);
  EXPECT_EQ(diagnostics.heard[0].message, expected.text);
}

// A rejected header leaves 300 by 200, blue on white and an empty title, but keeps the version
// read. Colours keep each value's low byte, so 256, 257 and 511 give 0, 1 and 255. The word VPanel
// is refused at version 11, optional at 12 and required from 13. At version 4 "@end" is an element
// line, while from 5 on it ends the file. An unquoted title loses its first and last characters,
// so "Title" becomes "itl". Tags are matched case by case.
INSTANTIATE_TEST_SUITE_P(
    Files, PanelReader,
    ::testing::Values(
        ReadCase{"version20", "VPanel 20 400 300 255 255 255 \"Test\"\n0 0 0\n0\n", 20, 400, 300, "Test", kWhite,
                 kBlack, 0, Message::None},
        ReadCase{"elements", "VPanel 20 400 300 1 2 3 \"P\"\n0 0 0\n0\nElemTest 1 2 3 4 n EnvVar:A 0 0 0 7\n"
                 "ElemTest 5 6 7 8 m EnvVar:B 0 0 0 9\n",
                 20, 400, 300, "P", RGB(1, 2, 3), kBlack, 2, Message::None},
        ReadCase{"crlf", "VPanel 20 40 30 0 0 0 \"T\"\r\n255 0 0\r\n0\r\nElemTest 1 2 3 4 n EnvVar:A 0 0 0 7\r\n", 20,
                 40, 30, "T", kBlack, RGB(255, 0, 0), 1, Message::None},
        ReadCase{"colour low bytes", "VPanel 20 40 30 256 257 511 \"T\"\n0 0 0\n0\n", 20, 40, 30, "T",
                 RGB(0, 1, 255), kBlack, 0, Message::None},
        ReadCase{"version11 word rejected", "VPanel 11 400 300 0 0 0 \"T\"\n", 11, 300, 200, "", kBlue, kWhite, 0,
                 Message::C},
        ReadCase{"version11 no word", "11 400 300 0 0 0 \"T\"\n", 11, 400, 300, "T", kBlack, kWhite, 0,
                 Message::None},
        ReadCase{"version12 word", "VPanel 12 400 300 0 0 0 \"T\"\n0\n", 12, 400, 300, "T", kBlack, kWhite, 0,
                 Message::None},
        ReadCase{"version12 no word", "12 400 300 0 0 0 \"T\"\n0\n", 12, 400, 300, "T", kBlack, kWhite, 0,
                 Message::None},
        ReadCase{"version13 needs word", "13 400 300 0 0 0 \"T\"\n0\n", 13, 300, 200, "", kBlue, kWhite, 0,
                 Message::C},
        ReadCase{"wrong word", "Panel 13 400 300 0 0 0 \"T\"\n0\n", 13, 300, 200, "", kBlue, kWhite, 0, Message::C},
        ReadCase{"version7 no colours", "7 120 80 \"Old\"\n", 7, 120, 80, "Old", kBlue, kWhite, 0, Message::None},
        ReadCase{"version4 at sign is a line", "4 120 80 \"Old\"\n@end\n", 4, 120, 80, "Old", kBlue, kWhite, 0,
                 Message::D, 2},
        ReadCase{"version5 at sign ends", "5 120 80 \"Old\"\n@end\nbad line\n", 5, 120, 80, "Old", kBlue,
                 kWhite, 0, Message::None},
        ReadCase{"empty file", "", 20, 300, 200, "", kBlue, kWhite, 0, Message::None},
        ReadCase{"version21", "VPanel 21 400 300 0 0 0 \"T\"\n", 21, 300, 200, "", kBlue, kWhite, 0, Message::B},
        ReadCase{"no title", "VPanel 20 400 300 0 0 0\n", 20, 300, 200, "", kBlue, kWhite, 0, Message::C},
        ReadCase{"header cut short", "VPanel 20 400\n", 20, 300, 200, "", kBlue, kWhite, 0, Message::C},
        ReadCase{"empty title", "VPanel 20 40 30 0 0 0 \"\"\n0 0 0\n0\n", 20, 40, 30, "", kBlack, kBlack, 0,
                 Message::None},
        ReadCase{"unquoted title", "VPanel 20 40 30 0 0 0 Title\n0 0 0\n0\n", 20, 40, 30, "itl", kBlack, kBlack, 0,
                 Message::None},
        ReadCase{"unknown tag mid-file",
                 "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\nElemTest 1 2 3 4 n EnvVar:A 0 0 0 7\nelemtest 1 2 3 4\n"
                 "ElemTest 1 2 3 4 n EnvVar:B 0 0 0 8\n",
                 20, 40, 30, "T", kBlack, kBlack, 2, Message::D, 5},
        ReadCase{"numbers cut short", "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\nElemTest 1 2 3\n", 20, 40, 30, "T",
                 kBlack, kBlack, 0, Message::D, 4}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in names, so "colour low bytes" becomes
      // colour_low_bytes.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// This fixture has no diagnostics member, so tests that check diagnostics make their own before
// reading.
class PanelReaderMessages : public ::testing::Test {
 protected:
  void SetUp() override { modeltest::UseEnglishResources(); }
  TempDir dir;
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope{responder};
};

TEST_F(PanelReaderMessages, CancelOnABadLineStopsReadingAndKeepsWhatWasRead) {
  const std::string file = dir.Write("p.tvp",
                                     "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\nElemTest 1 2 3 4 n EnvVar:A 0 0 0 7\n"
                                     "Bad 1\nElemTest 1 2 3 4 n EnvVar:B 0 0 0 8\n");
  responder.QueueMessageBoxAnswer(IDCANCEL);
  VElemList list(nullptr);
  list.readin(file.c_str(), modeltest::TestFactory());
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(gReadinVersion, PRTAPI_VERSION);
}

TEST_F(PanelReaderMessages, AMissingFileGivesMessageA) {
  // Nothing is written at this path, so opening it fails.
  const std::string file = (dir.Path() / "missing.tvp").string();
  RecordingDiagnostics diagnostics;
  VElemList list(nullptr);
  list.readin(file.c_str(), modeltest::TestFactory());
  const auto requests = responder.MessageBoxRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, Expected(Message::A, file).text);
  EXPECT_EQ(requests[0].style, UINT(0x2030));
  EXPECT_EQ(list.mWidth, VElemList::kDefaultWidth);
  ASSERT_EQ(diagnostics.heard.size(), 1u);
  EXPECT_EQ(diagnostics.heard[0].line, 0);  // message A names no line
  EXPECT_EQ(diagnostics.heard[0].message, requests[0].text);
}

// What a kind finds wrong while it reads its line lands at that line, or at
// a later one its record spans.
TEST_F(PanelReaderMessages, AKindReportsItsProblemsAtTheLineBeingReadOrOneItNames) {
  const std::string file = dir.Write("p.tvp", "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\nElemTest 1 2 3 4 n EnvVar:A 0 0 0 7\n"
                                              "Reporting\n");
  RecordingDiagnostics diagnostics;
  VElemList list(nullptr);
  // Builds test elements as usual, but handles "Reporting" itself to raise warnings partway
  // through the read.
  list.readin(file.c_str(), [&](VElemList& l, std::istream& in, std::istream& f, int& counter,
                                const std::string& text) -> VElem* {
    if (text != "Reporting") return modeltest::TestFactory()(l, in, f, counter, text);
    // With no line given, the warning lands on the line being read, which is 5.
    prt::ReportPanelWarning("button", "no such panel");
    prt::ReportPanelWarning("button", "no such panel either", counter + 1);
    // Returning an element keeps the line from counting as bad, so no message box appears.
    return new modeltest::VElemTest(&l, 0, 0, 1, 1, "none");
  });
  // Outside a read there is no file, so this diagnostic's file is empty.
  prt::ReportPanelWarning("button", "after reading");
  ASSERT_EQ(diagnostics.heard.size(), 3u);
  EXPECT_EQ(diagnostics.heard[0].file, file);
  EXPECT_EQ(diagnostics.heard[0].line, 5);
  EXPECT_EQ(diagnostics.heard[0].element, "button");
  EXPECT_EQ(diagnostics.heard[0].severity, DiagnosticSeverity::Warning);
  EXPECT_EQ(diagnostics.heard[1].line, 6);
  EXPECT_EQ(diagnostics.heard[2].file, "");
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

// Opening either would block or never end.
TEST_F(PanelReaderMessages, AFifoOrADeviceGivesMessageA) {
  const std::string fifo = dir.PathOf("fifo.tvp");
  // A named pipe with read and write rights for the owner only.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& file : {fifo, std::string("/dev/zero")}) {
    VElemList list(nullptr);
    list.readin(file.c_str(), modeltest::TestFactory());
    // The file is refused before any header is read, so the default width stays.
    EXPECT_EQ(list.mWidth, VElemList::kDefaultWidth);
  }
  const auto requests = responder.MessageBoxRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, Expected(Message::A, fifo).text);
  EXPECT_EQ(requests[1].text, Expected(Message::A, "/dev/zero").text);
}

TEST_F(PanelReaderMessages, AHugeLineIsRefusedWithoutBeingHeld) {
  const std::string element = "ElemTest 1 2 3 4 n EnvVar:A 0 0 0 7\n";
  const std::string file = dir.Write("p.tvp", "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\n" + element +
                                                  std::string(16 << 20, 'x') + "\n" + element);
  // Reset just before reading, so only the reader's own allocations count.
  modeltest::ResetLargestAllocation();
  VElemList list(nullptr);
  list.readin(file.c_str(), modeltest::TestFactory());
  // No single allocation reaches 1 MiB, so the line was skipped rather than held in one buffer.
  // The elements on both sides of it still load.
  EXPECT_LT(modeltest::LargestAllocation(), size_t(1) << 20);
  EXPECT_EQ(list.Count(), 2u);
  ASSERT_EQ(responder.MessageBoxRequests().size(), 1u);
  EXPECT_EQ(responder.MessageBoxRequests()[0].text, Expected(Message::D, file, 5).text);
}

// Sums of such numbers (a position and a size, a size and a frame) would
// overflow an int.
TEST_F(PanelReaderMessages, PositionsAndSizesAreClampedToTheWindowSystemsRange) {
  const std::string file = dir.Write("p.tvp", "VPanel 20 2147483647 -2147483648 0 0 0 \"T\"\n0 0 0\n0\n"
                                              "ElemTest 2000000000 -2000000000 2000000000 40000 n EnvVar:A 0 0 0 7\n");
  VElemList list(nullptr);
  list.readin(file.c_str(), modeltest::TestFactory());
  // The header's int extremes clamp to 32767 and -32768.
  EXPECT_EQ(list.mWidth, 32767);
  EXPECT_EQ(list.mHeight, -32768);
  ASSERT_EQ(list.Count(), 1u);
  // The element clamps as well: x 2000000000 becomes 32767, y -2000000000 becomes -32768, and
  // width 2000000000 and height 40000 both become 32767. The right edge is then 32767 + 32767 =
  // 65534 and the bottom -32768 + 32767 = -1, both within int.
  EXPECT_EQ(list.Head()->GetRect(), TRect(32767, -32768, 65534, -1));
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

TEST_F(PanelReaderMessages, AnOverlongElementLineIsABadLineAndNothingOverruns) {
  // Fields that would read fine, followed by 600 more characters.
  const std::string longLine = "ElemTest 1 2 3 4 n EnvVar:A 0 0 0 7 " + std::string(600, 'x') + "\n";
  const std::string file = dir.Write("p.tvp", "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\n" + longLine);
  VElemList list(nullptr);
  list.readin(file.c_str(), modeltest::TestFactory());
  EXPECT_EQ(list.Count(), 0u);
  ASSERT_EQ(responder.MessageBoxRequests().size(), 1u);
  EXPECT_EQ(responder.MessageBoxRequests()[0].text, Expected(Message::D, file, 4).text);
}

TEST_F(PanelReaderMessages, ThePathManagerBaseIsTheFilesFolderWhileReadingAndRestoredAfter) {
  const std::string before = prt::VPathManager::Instance().GetBase();
  const std::string file = dir.Write("p.tvp", "VPanel 20 40 30 0 0 0 \"T\"\n0 0 0\n0\nAnyTag\n");
  std::string during;
  VElemList list(nullptr);
  // Returns no element; the call only samples the base while the reader is inside the file.
  list.readin(file.c_str(), [&](VElemList&, std::istream&, std::istream&, int&, const std::string&) -> VElem* {
    during = prt::VPathManager::Instance().GetBase();
    return nullptr;
  });
  // Canonical forms let the folders match even when one path goes through a link or is spelled
  // differently.
  EXPECT_EQ(std::filesystem::weakly_canonical(during), std::filesystem::weakly_canonical(dir.Path()));
  EXPECT_EQ(prt::VPathManager::Instance().GetBase(), before);
}

}  // namespace
