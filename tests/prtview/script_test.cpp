// Key names and characters of --key, and what a typed key delivers.
#include <gtest/gtest.h>

#include <vector>

#include "prtwin/input_injection.h"
#include "script.h"

namespace prtview {
namespace {

struct KeyCase {
  std::string text;
  // nullopt for every text that ParseKey refuses.
  std::optional<KeyStroke> key;
};

class PrtviewKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PrtviewKeys, Parse) { EXPECT_EQ(ParseKey(GetParam().text), GetParam().key) << GetParam().text; }

// A letter gives its capital as the key code plus the typed character, with shift only for
// capitals. Punctuation gives only a character (key code 0). Key names ignore case and give no
// character. F1 to F12 are the only function keys. Other texts are refused, including "Enter", a
// tab character and any two-letter text.
INSTANTIATE_TEST_SUITE_P(Table, PrtviewKeys,
                         ::testing::Values(KeyCase{"a", KeyStroke{'A', false, 'a'}},
                                           KeyCase{"z", KeyStroke{'Z', false, 'z'}},
                                           KeyCase{"Q", KeyStroke{'Q', true, 'Q'}},
                                           KeyCase{"7", KeyStroke{'7', false, '7'}},
                                           KeyCase{" ", KeyStroke{VK_SPACE, false, ' '}},
                                           KeyCase{".", KeyStroke{0, false, '.'}},
                                           KeyCase{"#", KeyStroke{0, false, '#'}},
                                           KeyCase{"Return", KeyStroke{VK_RETURN, false, 0}},
                                           KeyCase{"return", KeyStroke{VK_RETURN, false, 0}},
                                           KeyCase{"BackSpace", KeyStroke{VK_BACK, false, 0}},
                                           KeyCase{"ESCAPE", KeyStroke{VK_ESCAPE, false, 0}},
                                           KeyCase{"Delete", KeyStroke{VK_DELETE, false, 0}},
                                           KeyCase{"Home", KeyStroke{VK_HOME, false, 0}},
                                           KeyCase{"Next", KeyStroke{VK_NEXT, false, 0}},
                                           KeyCase{"F1", KeyStroke{VK_F1, false, 0}},
                                           KeyCase{"f12", KeyStroke{VK_F1 + 11, false, 0}},
                                           KeyCase{"F0", std::nullopt}, KeyCase{"F13", std::nullopt},
                                           KeyCase{"Fx", std::nullopt}, KeyCase{"ab", std::nullopt},
                                           KeyCase{"", std::nullopt}, KeyCase{"\t", std::nullopt},
                                           KeyCase{"Enter", std::nullopt}));

// A focused window that records its keyboard messages.
std::vector<std::string> gKeyMessages;

// Writes down the virtual key from WM_KEYDOWN and WM_KEYUP and the character from WM_CHAR, then
// passes every message on to DefWindowProcA.
LRESULT RecordKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) gKeyMessages.push_back("down " + std::to_string(wParam));
  if (message == WM_KEYUP) gKeyMessages.push_back("up " + std::to_string(wParam));
  if (message == WM_CHAR) gKeyMessages.push_back(std::string("char ") + char(wParam));
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(PrtviewTyping, CapitalsComeWithShiftAndOtherCharactersAsCharactersOnly) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordKeys;
  wc.lpszClassName = "PrtviewKeyProbe";
  RegisterClassA(&wc);
  const HWND probe =
      CreateWindowExA(0, "PrtviewKeyProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The probe gets the focus so that typed keys reach it; messages from its creation are pumped
  // and then cleared, so only the typing is recorded.
  SetFocus(probe);
  prtwin::PumpMessages();
  gKeyMessages.clear();
  for (const char* key : {"Q", "q", ".", "Tab"}) TypeKey(*ParseKey(key));
  // 16 is the shift key and 81 the Q key: a capital wraps shift around the key, lowercase uses the
  // same key without shift, "." arrives only as a character, and Tab sends key 9 with a tab
  // character.
  EXPECT_EQ(gKeyMessages, (std::vector<std::string>{"down 16", "down 81", "char Q", "up 81", "up 16",  //
                                                    "down 81", "char q", "up 81",                      //
                                                    "char .",                                          //
                                                    "down 9", "char \t", "up 9"}));
  DestroyWindow(probe);
  // Pumping after DestroyWindow lets the probe's destruction messages be handled before the next
  // test.
  prtwin::PumpMessages();
}

}  // namespace
}  // namespace prtview
