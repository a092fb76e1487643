// Bad lines of the input kinds: each leaves no element behind and gives the
// reader's bad-line message, never a crash.
#include <gtest/gtest.h>

#include "panel_fixture_support.h"

namespace {

using controlstest::PanelFixture;

// Each BadLine pairs a case name and file version with one element line that is wrong for its
// kind. The test loads it and expects no element and exactly one message box with the reader's
// bad-line style. The cases cover cut-short fonts, missing captions, values, flags and colours,
// and state counts that are negative, too large or beyond an int. They also cover slider ranges
// that overflow an int or are not numbers, across versions 1 to 20. kFont is a complete font
// record, so lines fail only at the field their case names.
const std::string kFont = "-13 0 0 0 700 0 0 0 0 0 0 0 0 \"Arial\"";
// A complete picture record used by the switch and multi-state lines.
const std::string kPicture = "<VFileName V4 QL> 0 \"pic.bmp\"";

struct BadLine {
  const char* what;
  int version;
  // Written without a newline; the test appends one.
  std::string line;
};

class BadInputLines : public PanelFixture, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadInputLines, GiveTheBadLineMessageAndNoElement) {
  const BadLine& c = GetParam();
  EXPECT_EQ(Load(c.version, c.line + "\n"), nullptr) << c.what;
  const auto boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u) << c.what;
  // 0x2001 is MB_OKCANCEL combined with MB_TASKMODAL.
  EXPECT_EQ(boxes[0].style, 0x2001u) << c.what;  // message D: OK and Cancel
}

// 5000000000 and 99999999999 exceed an int, and 2147483647 fits in one yet still counts as too
// many states.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputLines,
    ::testing::Values(
        BadLine{"push button, font cut short", 20, "ElemBN 10 10 80 30 go EnvVar:Go 0 0 0 -12 0 0"},
        BadLine{"push button without caption", 20, "ElemBN 10 10 80 30 go EnvVar:Go 0 0 0 " + kFont},
        BadLine{"radio button without caption", 20, "ElemRBT 1 1 50 20 r EnvVar:M 0 0 0 1 0 0 " + kFont},
        BadLine{"bare radio button without value", 20, "ElemRB 1 1 20 20 r EnvVar:M 0 0 0"},
        BadLine{"switch without its flags", 20, "ElemSwitchAndDisplay 1 1 20 10 s EnvVar:S 0 0 0 2 " + kPicture + " 1 4 1 0"},
        BadLine{"switch with a negative state count", 20,
                "ElemSwitchAndDisplay 1 1 20 10 s EnvVar:S 0 0 0 -3 " + kPicture + " 1 4 1 0 1 0 0"},
        BadLine{"switch with more states than any picture has room for", 20,
                "ElemSwitchAndDisplay 1 1 20 10 s EnvVar:S 0 0 0 1000000 " + kPicture + " 1 4 1 0 1 0 0"},
        BadLine{"switch with a state count beyond an int", 20,
                "ElemSwitchAndDisplay 1 1 20 10 s EnvVar:S 0 0 0 99999999999 " + kPicture + " 1 4 1 0 1 0 0"},
        BadLine{"lamp without on value", 9, "ElemBM 1 1 20 10 Lamp"},
        BadLine{"multi-state picture without type", 20, "ElemBMMultiState 1 1 20 10 m EnvVar:M 0 0 0 1 " + kPicture},
        BadLine{"multi-state push button with a negative state count", 8,
                "ElemBMMultiState 1 1 20 10 M -2 " + kPicture + " 2 0"},
        BadLine{"multi-state display with a huge state count", 8,
                "ElemBMMultiState 1 1 20 10 M 2147483647 " + kPicture + " 1 0"},
        BadLine{"oldest multi-state picture with nothing after its place", 3, "ElemBMMultiState 1 1 20 10"},
        BadLine{"old switch without reference", 9, "ElemSW 1 1 20 10"},
        BadLine{"older two-state picture without lamp flag", 20,
                "ElemBM2States 1 1 20 10 o EnvVar:O 0 0 0 5 " + kPicture},
        BadLine{"slider without its colours", 20, "ElemSlI 1 1 100 30 s EnvVar:S 0 0 0 0 10 0 1 16777215"},
        BadLine{"slider range beyond an int", 20,
                "ElemSlI 1 1 100 30 s EnvVar:S 0 0 0 0 5000000000 0 1 16777215 255 16711680"},
        BadLine{"float slider with a range that is no number", 20,
                "ElemSlF 1 1 100 30 s EnvVar:S 0 0 0 0 nan 1 1 16777215 255 16711680"},
        BadLine{"version 1 slider cut short", 1, "ElemSL 1 1 100"}));

}  // namespace
