// Edit elements read from panel files into real panels, with a host that
// delivers values and records what the user enters.
#include <gtest/gtest.h>

#include <string>

#include "controls/edit_elem.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"

namespace {

// Font records of height -12: one at normal weight 400 and one bold at 700.
constexpr const char* kFont = "-12 0 0 0 400 0 0 0 0 0 0 0 0 \"Liberation Sans\"";
constexpr const char* kBoldFont = "-12 0 0 0 700 0 0 0 0 0 0 0 0 \"Liberation Sans\"";
// kNormalBack is the light yellow of an in-range value. kAboveBack and kBelowBack are the red and
// blue used above and below the range.
constexpr COLORREF kAboveBack = RGB(255, 0, 0), kBelowBack = RGB(0, 0, 255), kNormalBack = RGB(255, 255, 204);

// A version 20 edit line at (10, 10), 120 x 24, bound to EnvVar:E with the
// file range 0..100 watched (mode 3), light yellow in range, red above and
// blue below, bold above and below.
std::string EditLine(int format, int type, int precision = 2, bool readOnly = false, const char* formatText = "",
                     int alignment = 0) {
  // After the colon the line gives the format first and then the value type, the reverse of this
  // function's parameters. The precision, the alignment and the colours follow, then the read-only
  // flag and the normal font, the out-of-range backs, two text colours of 0 and the two bold
  // fonts. The format text comes last, in quotes.
  return "ElemEdit 10 10 120 24 e EnvVar:E 0 100 3 :" + std::to_string(format) + " " + std::to_string(type) + " " +
         std::to_string(precision) + " 1 " + std::to_string(alignment) + " " + std::to_string(kNormalBack) + " 0 " +
         (readOnly ? "1 " : "0 ") + kFont + " " + std::to_string(kAboveBack) + " " + std::to_string(kBelowBack) +
         " 0 0 " + kBoldFont + " " + kBoldFont + "\"" + formatText + "\"\n";
}

class EditElement : public controlstest::PanelFixture {
 protected:
  // Null when the line does not yield an edit element.
  VElemEdit* LoadEdit(const std::string& line, int version = 20) { return dynamic_cast<VElemEdit*>(Load(version, line)); }
  // The host's record for EnvVar:E: setting a value on it delivers that value to the field, and
  // its puts list collects what the field sends back.
  controlstest::HostSymbol& Symbol() { return symbols.Symbol("EnvVar:E"); }
  std::string Shown(VElemEdit* e) const { return e->GetWindow()->GetWindowText(); }
  // Keys as the keyboard gives them: letters and digits by their key, other
  // characters alone.
  static void Type(const std::string& text) {
    // Virtual-key codes for letters equal their upper-case ASCII. Digits and lower-case letters
    // are therefore sent as key presses of the upper-case code, and everything else as a
    // character. In "0x1F", for example, x goes as key 'X' while F goes as a character.
    for (char c : text) {
      const bool key = std::isdigit(static_cast<unsigned char>(c)) || std::islower(static_cast<unsigned char>(c));
      if (key) {
        prtwin::InjectKeyDown(UINT(std::toupper(static_cast<unsigned char>(c))));
        prtwin::InjectKeyUp(UINT(std::toupper(static_cast<unsigned char>(c))));
      } else {
        prtwin::InjectChar(c);
      }
      // Pumping after each character lets the field handle it before the next one arrives.
      prtwin::PumpMessages();
    }
  }
  static void Press(UINT key) {
    prtwin::InjectKeyDown(key);
    prtwin::InjectKeyUp(key);
    prtwin::PumpMessages();
  }
};

// --- reading ------------------------------------------------------------------------

struct EditRead {
  const char* name;
  int version;
  std::string line;
  int valueType, format, precision;
  bool border, readOnly;
  const char* formatText;
};

class EditReading : public EditElement, public ::testing::WithParamInterface<EditRead> {};

// The value type decides the window class: 1 a float field, 2 a string field, anything else an
// integer field with a base.
TEST_P(EditReading, FieldsFollowTheTagAndTheFileVersion) {
  const EditRead& c = GetParam();
  VElemEdit* e = LoadEdit(c.line, c.version);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetValueType(), c.valueType);
  EXPECT_EQ(e->GetFormat(), c.format);
  EXPECT_EQ(e->GetPrecision(), c.precision);
  EXPECT_EQ(e->HasBorder(), c.border);
  EXPECT_EQ(e->IsReadOnly(), c.readOnly);
  EXPECT_EQ(e->GetFormatText(), c.formatText);
  EXPECT_STREQ(e->GetTypeTag(), "ElemEdit");
  const VEditPanel* window = e->GetWindow();
  switch (c.valueType) {
    case 1: EXPECT_NE(dynamic_cast<const VEditFloat*>(window), nullptr); break;
    case 2: EXPECT_NE(dynamic_cast<const VEditString*>(window), nullptr); break;
    default: EXPECT_NE(dynamic_cast<const VEditBasedInt*>(window), nullptr);
  }
}

// A line without a colon keeps the defaults: format 0, precision 2, with a border and writable.
// The older tags ElemEI, ElemBEI, ElemEF and ElemES fix the value type from the tag alone, and
// ElemEF also reads as format 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, EditReading,
    ::testing::Values(
        EditRead{"current", 20, EditLine(5, 1, 3, true, "%08.3f"), 1, 5, 3, true, true, "%08.3f"},
        EditRead{"no_colon_keeps_the_defaults", 20, "ElemEdit 0 0 50 20 e EnvVar:E 0 0 0\n", 0, 0, 2, true, false, ""},
        EditRead{"float_format_below_2_becomes_fixed", 20, EditLine(0, 1), 1, 3, 2, true, false, ""},
        EditRead{"version_12_has_no_precision", 12,
                 std::string("ElemEdit 0 0 50 20 E :1 0 0 2 255 0 1 ") + kFont + "\"\"\n", 0, 1, 2, false, true, ""},
        EditRead{"version_9_has_no_look", 9, "ElemEdit 0 0 50 20 E :4 1\n", 1, 4, 2, true, false, ""},
        EditRead{"ElemEI", 9, "ElemEI 0 0 50 20 E\n", 0, 0, 2, true, false, ""},
        EditRead{"ElemBEI_with_a_base", 9, "ElemBEI 0 0 50 20 E :1\n", 0, 1, 2, true, false, ""},
        EditRead{"ElemBEI_without", 9, "ElemBEI 0 0 50 20 E\n", 0, 0, 2, true, false, ""},
        EditRead{"ElemEF", 9, "ElemEF 0 0 50 20 E\n", 1, 3, 2, true, false, ""},
        EditRead{"ElemES", 9, "ElemES 0 0 50 20 E\n", 2, 0, 2, true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A version 18 line has no element name, and it ends after two colours following the font. 65280
// reads as RGB(0, 255, 0) and 16711680 as RGB(0, 0, 255). The above-range text colour is not
// given, so it stays black.
TEST_F(EditElement, Version18And19AddTheRangeLooks) {
  VElemEdit* e = LoadEdit(std::string("ElemEdit 0 0 50 20 EnvVar:E 0 0 0 :0 0 2 1 0 255 0 0 ") + kFont +
                              " 65280 16711680\"\"\n",
                          18);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetAboveMaxBackColour(), RGB(0, 255, 0));
  EXPECT_EQ(e->GetBelowMinBackColour(), RGB(0, 0, 255));
  EXPECT_EQ(e->GetAboveMaxTextColour(), RGB(0, 0, 0));
  std::string version19 = EditLine(0, 0);
  // Drops the " e " name token and leaves a single space, turning the line into the version 19
  // layout.
  version19.replace(version19.find(" e "), 3, " ");  // names come with version 20
  e = LoadEdit(version19, 19);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetAboveMaxBackColour(), kAboveBack);
}

TEST_F(EditElement, CutShortLinesAndUnknownFormatsDoNotFail) {
  // The line stops right after the format, so no element is produced.
  EXPECT_EQ(LoadEdit("ElemEdit 0 0 50 20 e EnvVar:E 0 0 0 :0\n"), nullptr);  // the value type is missing
  ::testing::internal::CaptureStderr();
  VElemEdit* e = LoadEdit(EditLine(7, 9));  // neither a format nor a value type of this kind
  const std::string reported = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(e, nullptr);
  EXPECT_NE(reported.find("base == 0 || base == 1"), std::string::npos);
  // With unknown settings the field still works and shows 12 as a plain decimal integer.
  Symbol().SetInteger(12);
  EXPECT_EQ(Shown(e), "12");  // a decimal integer field
}

// --- showing host values ---------------------------------------------------------------

struct ShowCase {
  const char* name;
  int type, format, precision;
  const char* formatText;
  VSymbValue value;
  const char* shown;
};

class EditShowing : public EditElement, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(EditShowing, HostValuesShowInTheFieldsFormat) {
  const ShowCase& c = GetParam();
  VElemEdit* e = LoadEdit(EditLine(c.format, c.type, c.precision, false, c.formatText));
  ASSERT_NE(e, nullptr);
  // A known text is set first, so a value the field ignores leaves "before" visible, as the
  // text_ignores_numbers case expects.
  Symbol().SetString("before");
  switch (c.value.GetType()) {
    case VSymbValue::kTypeInteger: Symbol().SetInteger(c.value.GetInteger()); break;
    case VSymbValue::kTypeFloat: Symbol().SetFloat(c.value.GetFloat()); break;
    default: Symbol().SetString(c.value.GetString());
  }
  EXPECT_EQ(Shown(e), c.shown);
}

// Hexadecimal shows the 32-bit pattern, so -1 becomes ffffffff. 7.9 truncates to 7. A custom
// format text is applied through a printf-style format, while "%s%n" is not used and general
// format is shown instead.
INSTANTIATE_TEST_SUITE_P(
    Values, EditShowing,
    ::testing::Values(ShowCase{"decimal", 0, 0, 2, "", VSymbValue(int32_t(-255)), "-255"},
                      ShowCase{"hexadecimal", 0, 1, 2, "", VSymbValue(int32_t(255)), "ff"},
                      ShowCase{"hexadecimal_negative", 0, 1, 2, "", VSymbValue(int32_t(-1)), "ffffffff"},
                      ShowCase{"integer_from_a_float", 0, 0, 2, "", VSymbValue(7.9), "7"},
                      ShowCase{"general", 1, 2, 2, "", VSymbValue(3.14159), "3.14159"},
                      ShowCase{"general_large", 1, 2, 2, "", VSymbValue(1e20), "1e+20"},
                      ShowCase{"fixed", 1, 3, 2, "", VSymbValue(3.14159), "3.14"},
                      ShowCase{"fixed_from_an_integer", 1, 3, 1, "", VSymbValue(int32_t(4)), "4.0"},
                      ShowCase{"scientific", 1, 4, 3, "", VSymbValue(1500.0), "1.500e+03"},
                      ShowCase{"custom", 1, 5, 2, "%08.3f", VSymbValue(3.5), "0003.500"},
                      ShowCase{"custom_with_text", 1, 5, 2, "%.1fV", VSymbValue(3.25), "3.2V"},
                      ShowCase{"unsafe_custom_shows_general", 1, 5, 2, "%s%n", VSymbValue(3.5), "3.5"},
                      ShowCase{"text", 2, 0, 2, "", VSymbValue(VSymbValue::kTypeString, "hello", 5), "hello"},
                      ShowCase{"text_ignores_numbers", 2, 0, 2, "", VSymbValue(int32_t(4)), "before"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- input -----------------------------------------------------------------------------

struct InputCase {
  const char* name;
  int type, format;
  const char* typed;
  UINT endKey;
  const char* sent;  // empty: nothing reaches the host
  const char* shownAfter;
};

class EditInput : public EditElement, public ::testing::WithParamInterface<InputCase> {};

TEST_P(EditInput, WhatReachesTheHost) {
  const InputCase& c = GetParam();
  // A static text element follows the field, so the field is not the only element in the panel.
  auto* e = LoadEdit(EditLine(c.format, c.type) +
                     "ElemST 10 60 50 20 after 0 0 16777215 0 -12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"next\"\n");
  ASSERT_NE(e, nullptr);
  // The field shows 7 before typing, which is what a_lone_minus_restores expects back when "-" is
  // not a number.
  Symbol().SetInteger(7);
  SetFocus(e->GetWindow()->GetHandle());  // focus selects the whole text: typing replaces it
  Type(c.typed);
  Press(c.endKey);
  // An empty sent text in the case means the host must receive nothing at all.
  const std::vector<std::string> expected = *c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{};
  EXPECT_EQ(Symbol().puts, expected);
  EXPECT_EQ(Shown(e), c.shownAfter);
}

// The shown text after committing is the host's echo reformatted by the field. "0x1F" is sent as
// 31 and shown as "1f". "2.5e" is sent as 2.5 and shown as "2.50" at precision 2. "1e3" is sent as
// 1000, and the letter in "4a2" is dropped.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditInput,
    ::testing::Values(InputCase{"enter", 0, 0, "42", VK_RETURN, "integer 42", "42"},
                      InputCase{"tab_away", 0, 0, "42", VK_TAB, "integer 42", "42"},
                      InputCase{"escape_sends_nothing", 0, 0, "42", VK_ESCAPE, "", "42"},
                      InputCase{"a_letter_is_refused", 0, 0, "4a2", VK_RETURN, "integer 42", "42"},
                      InputCase{"negative", 0, 0, "-12", VK_RETURN, "integer -12", "-12"},
                      InputCase{"a_lone_minus_restores", 0, 0, "-", VK_RETURN, "", "7"},
                      InputCase{"hexadecimal_with_prefix", 0, 1, "0x1F", VK_RETURN, "integer 31", "1f"},
                      InputCase{"fixed", 1, 3, "2.5e", VK_RETURN, "float 2.5", "2.50"},
                      InputCase{"general_exponent", 1, 2, "1e3", VK_RETURN, "float 1000", "1000"},
                      InputCase{"text", 2, 0, "ab c", VK_RETURN, "string ab c", "ab c"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second field spans 10 to 130 across and 60 to 84 down, so the click at (40, 70) lands in it.
// Moving there commits the 55 typed into the first field.
TEST_F(EditElement, LeavingTheFieldWithTheMouseCommits) {
  VElemEdit* e = LoadEdit(EditLine(0, 0) +
                          "ElemEdit 10 60 120 24 f EnvVar:F 0 0 0 :0 0 2 1 0 16777215 0 0 -12 0 0 0 400 0 0 0 0 0 0 0 0 "
                          "\"Arial\" 0 0 0 0 " +
                          kFont + " " + kFont + "\"\"\n");
  ASSERT_NE(e, nullptr);
  SetFocus(e->GetWindow()->GetHandle());
  Type("55");
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{40, 70});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{40, 70});
  prtwin::PumpMessages();
  EXPECT_EQ(Symbol().puts, std::vector<std::string>{"integer 55"});
}

// Typed but uncommitted text is replaced by a new host value, so 99 is lost and 3 is shown.
TEST_F(EditElement, AValueFromTheHostReplacesWhatIsBeingTyped) {
  VElemEdit* e = LoadEdit(EditLine(0, 0));
  SetFocus(e->GetWindow()->GetHandle());
  Type("99");
  Symbol().SetInteger(3);
  EXPECT_EQ(Shown(e), "3");
}

// (40, 20) lies inside the field, yet neither the click nor typed keys and backspace change focus
// or text. Host values still show.
TEST_F(EditElement, AReadOnlyFieldShowsButTakesNoInput) {
  VElemEdit* e = LoadEdit(EditLine(0, 0, 2, true));
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->IsInputElement());
  Symbol().SetInteger(5);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{40, 20});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{40, 20});
  prtwin::PumpMessages();
  EXPECT_NE(GetFocus(), e->GetWindow()->GetHandle());  // a click is ignored
  SetFocus(e->GetWindow()->GetHandle());
  Type("12");
  Press(VK_BACK);
  EXPECT_EQ(Shown(e), "5");
  e->Disable();  // the panel's request passes a read-only field by
  EXPECT_TRUE(IsWindowEnabled(e->GetWindow()->GetHandle()));
  Symbol().SetInteger(6);
  EXPECT_EQ(Shown(e), "6");
}

// Pixel (120, 30) lies inside the field near its lower right corner, away from the text. 50 is
// inside the 0..100 range, 150 is above it and -1 below it; going back to 1 restores both the back
// colour and the original font.
TEST_F(EditElement, OutOfRangeValuesChangeTheColoursAndTheFont) {
  VElemEdit* e = LoadEdit(EditLine(0, 0));
  ASSERT_NE(e, nullptr);
  const HWND window = e->GetWindow()->GetHandle();
  const LRESULT normalFont = SendMessageA(window, WM_GETFONT, 0, 0);
  Symbol().SetInteger(50);
  EXPECT_EQ(Pixel(120, 30), kNormalBack);
  Symbol().SetInteger(150);
  EXPECT_EQ(Pixel(120, 30), kAboveBack);
  EXPECT_NE(SendMessageA(window, WM_GETFONT, 0, 0), normalFont);
  Symbol().SetInteger(-1);
  EXPECT_EQ(Pixel(120, 30), kBelowBack);
  Symbol().SetInteger(1);
  EXPECT_EQ(Pixel(120, 30), kNormalBack);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), normalFont);
  EXPECT_TRUE(AnyPixel(RECT{12, 12, 60, 32}, RGB(0, 0, 0)));  // the text "1" in black
}

// With alignment 2 the digit appears only in the right part of the field, 100 to 129 across, and
// nothing dark appears from 12 to 90.
TEST_F(EditElement, AlignmentPlacesTheText) {
  VElemEdit* e = LoadEdit(EditLine(0, 0, 2, false, "", 2));  // right-aligned
  ASSERT_NE(e, nullptr);
  Symbol().SetInteger(8);
  EXPECT_FALSE(AnyPixel(RECT{12, 12, 90, 32}, RGB(0, 0, 0)));
  EXPECT_TRUE(AnyPixel(RECT{100, 12, 129, 32}, RGB(0, 0, 0)));
}

}  // namespace
