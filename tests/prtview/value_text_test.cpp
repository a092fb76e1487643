// Values as the symbol file and --set write them and as the store prints them.
#include <gtest/gtest.h>

#include "value_text.h"

namespace prtview {
namespace {

// One case: the type, the text to parse, the value it must give and the text FormatValue must
// print for it.
struct GoodValue {
  SymbolType type;
  std::string text;
  SymbolValue value;
  const char* printed;
};

class PrtviewGoodValues : public ::testing::TestWithParam<GoodValue> {};

// Each text is parsed and the result printed again, which checks both directions in one case.
TEST_P(PrtviewGoodValues, ParseAndPrint) {
  std::string error;
  const std::optional<SymbolValue> value = ParseValue(GetParam().type, GetParam().text, error);
  ASSERT_TRUE(value) << error;
  EXPECT_EQ(*value, GetParam().value);
  EXPECT_EQ(FormatValue(*value), GetParam().printed);
}

// Integers accept a sign and 0x hex and print in decimal. The smallest int32 is written as
// -2147483647 - 1 because 2147483648 alone is not an int. Floats print six significant digits
// (3.14159265 gives 3.14159, 1234567 gives 1.23457e+06). Strings print quoted with escapes,
// control bytes as \x01. Data accepts hex in either case with spaces between bytes and prints
// uppercase bytes separated by single spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, PrtviewGoodValues,
    ::testing::Values(GoodValue{SymbolType::Integer, "42", int32_t(42), "42"},
                      GoodValue{SymbolType::Integer, "-2147483648", int32_t(-2147483647 - 1), "-2147483648"},
                      GoodValue{SymbolType::Integer, "+7", int32_t(7), "7"},
                      GoodValue{SymbolType::Integer, "0x1F", int32_t(31), "31"},
                      GoodValue{SymbolType::Integer, "-0x10", int32_t(-16), "-16"},
                      GoodValue{SymbolType::Float, "2.5", 2.5, "2.5"},
                      GoodValue{SymbolType::Float, "1e3", 1000.0, "1000"},
                      GoodValue{SymbolType::Float, "3.14159265", 3.14159265, "3.14159"},
                      GoodValue{SymbolType::Float, "1234567", 1234567.0, "1.23457e+06"},
                      GoodValue{SymbolType::Float, "-0.5", -0.5, "-0.5"},
                      GoodValue{SymbolType::String, "on", std::string("on"), "\"on\""},
                      GoodValue{SymbolType::String, "", std::string(), "\"\""},
                      GoodValue{SymbolType::String, "say \"hi\"\\\n", std::string("say \"hi\"\\\n"),
                                "\"say \\\"hi\\\"\\\\\\n\""},
                      GoodValue{SymbolType::String, std::string("\x01\t", 2), std::string("\x01\t", 2),
                                "\"\\x01\\t\""},
                      GoodValue{SymbolType::Data, "01a0FF", Bytes{0x01, 0xA0, 0xFF}, "01 A0 FF"},
                      GoodValue{SymbolType::Data, " 01 a0  ff ", Bytes{0x01, 0xA0, 0xFF}, "01 A0 FF"},
                      GoodValue{SymbolType::Data, "", Bytes{}, ""}));

// One rejected input and the exact error text ParseValue must set.
struct BadValue {
  SymbolType type;
  const char* text;
  const char* error;
};

class PrtviewBadValues : public ::testing::TestWithParam<BadValue> {};

TEST_P(PrtviewBadValues, SayWhatIsWrong) {
  std::string error;
  EXPECT_FALSE(ParseValue(GetParam().type, GetParam().text, error));
  EXPECT_EQ(error, GetParam().error);
}

// Rejected are: integers past 32 bits, with a fraction, a doubled sign or leading space, and the
// empty text; floats with a comma, nan, or too large to be finite; data with an odd digit count or
// a byte split by a space.
INSTANTIATE_TEST_SUITE_P(
    Table, PrtviewBadValues,
    ::testing::Values(
        BadValue{SymbolType::Integer, "abc", "bad integer value \"abc\" (a 32-bit integer expected)"},
        BadValue{SymbolType::Integer, "2147483648", "bad integer value \"2147483648\" (a 32-bit integer expected)"},
        BadValue{SymbolType::Integer, "1.5", "bad integer value \"1.5\" (a 32-bit integer expected)"},
        BadValue{SymbolType::Integer, "--1", "bad integer value \"--1\" (a 32-bit integer expected)"},
        BadValue{SymbolType::Integer, "", "bad integer value \"\" (a 32-bit integer expected)"},
        BadValue{SymbolType::Integer, " 1", "bad integer value \" 1\" (a 32-bit integer expected)"},
        BadValue{SymbolType::Float, "1,5", "bad float value \"1,5\" (a finite number expected)"},
        BadValue{SymbolType::Float, "nan", "bad float value \"nan\" (a finite number expected)"},
        BadValue{SymbolType::Float, "1e999", "bad float value \"1e999\" (a finite number expected)"},
        BadValue{SymbolType::Data, "0", "bad data value \"0\" (hex bytes expected)"},
        BadValue{SymbolType::Data, "0 1", "bad data value \"0 1\" (hex bytes expected)"},
        BadValue{SymbolType::Data, "zz", "bad data value \"zz\" (hex bytes expected)"}));

TEST(PrtviewValueText, QuotedTextRoundTrips) {
  // The explicit length keeps the literal's twelve characters, and the NUL is appended separately
  // because a literal would end there.
  const std::string original = std::string("a\"b\\c\nd\re\tf\x7f", 12) + '\0' + "g";
  const std::string quoted = QuoteText(original);
  size_t pos = 0;
  std::string back, error;
  // Reading stops at the closing quote, so pos ends just past it and " rest" is left unread.
  ASSERT_TRUE(ReadQuoted(quoted + " rest", pos, back, error)) << error;
  EXPECT_EQ(back, original);
  EXPECT_EQ(pos, quoted.size());
}

TEST(PrtviewValueText, UnquoteOnlyWhatIsQuoted) {
  std::string error;
  // Text not starting with a quote is returned unchanged, quotes inside and all. Text that does
  // start with one must be a single well-formed quoted text with valid escapes.
  EXPECT_EQ(UnquoteIfQuoted("plain \"text\"", error), "plain \"text\"");
  EXPECT_EQ(UnquoteIfQuoted("\"a b\"", error), "a b");
  EXPECT_FALSE(UnquoteIfQuoted("\"open", error));
  EXPECT_EQ(error, "quoted text without its closing quote");
  EXPECT_FALSE(UnquoteIfQuoted("\"a\"b", error));
  EXPECT_EQ(error, "text after the closing quote");
  EXPECT_FALSE(UnquoteIfQuoted("\"\\q\"", error));
  EXPECT_EQ(error, "unknown escape \"\\q\"");
  EXPECT_FALSE(UnquoteIfQuoted("\"\\x4\"", error));
  EXPECT_EQ(error, "\\x needs two hex digits");
}

TEST(PrtviewValueText, TypeNames) {
  // Every type name reads back as its type, and the names are case-sensitive with no
  // abbreviations.
  for (SymbolType type : {SymbolType::Integer, SymbolType::Float, SymbolType::String, SymbolType::Data})
    EXPECT_EQ(ParseTypeName(TypeName(type)), type);
  EXPECT_FALSE(ParseTypeName("Integer"));
  EXPECT_FALSE(ParseTypeName("int"));
}

}  // namespace
}  // namespace prtview
