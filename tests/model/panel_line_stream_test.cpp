// The line stream reads whole numbers with a facet of its own: every value,
// stream state and stopping place must be the standard stream's.
#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <string>

#include "model/panel_line_stream.h"

namespace {

// Holds one extraction's outcome: the value, the stream state straight after it, and all the text
// left unread.
template <typename T>
struct Extraction {
  // Value-initialised, so both runs start from the same value.
  T value{};
  std::ios::iostate state{};
  std::string rest;
};

template <typename T>
Extraction<T> Extract(std::istream& in) {
  Extraction<T> result;
  in >> result.value;
  result.state = in.rdstate();
  // Cleared so that getline can still collect the rest after a failed or end-of-file extraction.
  in.clear();
  // A NUL delimiter, which no test text contains, takes everything left in one piece. That shows
  // exactly where the extraction stopped.
  std::getline(in, result.rest, '\0');
  return result;
}

template <typename T>
void ExpectSameAsStandard(const std::string& text) {
  std::istringstream standard(text);
  VPanelLineStream line;
  // Both streams get the same text, so any difference comes from the extraction itself.
  line.Start(text);
  const Extraction<T> expected = Extract<T>(standard), actual = Extract<T>(line);
  EXPECT_EQ(actual.value, expected.value) << '"' << text << '"';
  EXPECT_EQ(actual.state, expected.state) << '"' << text << '"';
  EXPECT_EQ(actual.rest, expected.rest) << '"' << text << '"';
}

// Covers blank input and a lone sign, a sign then a space, trailing junk, leading zeros, a decimal
// point, and a hex prefix, which reads as 0 and leaves "x1F". It also covers values just inside
// and one past the limits of 16-, 32- and 64-bit types on both sides.
const char* const kTexts[] = {"0",
                              "12 34",
                              "-12",
                              "+7x",
                              "007",
                              "  42",
                              "",
                              "-",
                              "+",
                              "- 5",
                              "abc",
                              "12abc",
                              "1.5",
                              "2147483647",
                              "2147483648",
                              "-2147483648",
                              "-2147483649",
                              "4294967295",
                              "4294967296",
                              "-1",
                              "9223372036854775807",
                              "9223372036854775808",
                              "-9223372036854775808",
                              "-9223372036854775809",
                              "18446744073709551615",
                              "18446744073709551616",
                              "-18446744073709551615",
                              "99999999999999999999999",
                              "65535",
                              "65536",
                              "1",
                              "2",
                              "0x1F"};

TEST(PanelLineStream, ReadsWholeNumbersAsTheStandardStreamDoes) {
  for (const char* text : kTexts) {
    ExpectSameAsStandard<int>(text);
    ExpectSameAsStandard<long>(text);
    ExpectSameAsStandard<long long>(text);
    ExpectSameAsStandard<short>(text);
    ExpectSameAsStandard<unsigned short>(text);
    ExpectSameAsStandard<unsigned>(text);
    ExpectSameAsStandard<unsigned long>(text);
    ExpectSameAsStandard<unsigned long long>(text);
    // For bool only "0" and "1" are accepted as numbers, so "2" and the larger texts check the
    // failure path.
    ExpectSameAsStandard<bool>(text);
    ExpectSameAsStandard<double>(text);
  }
}

TEST(PanelLineStream, EachLineStartsAfreshWhateverTheLastLeftBehind) {
  VPanelLineStream line;
  line.Start("1f");
  int value = 0;
  // std::hex stays set for the rest of this line, so "1f" reads as 31.
  line >> std::hex >> value;
  EXPECT_EQ(value, 0x1f);
  line >> value;
  EXPECT_TRUE(line.fail()) << "nothing left";
  // Start resets the base to decimal and clears the fail state. In hex, "10" would read as 16.
  line.Start("10 20");
  line >> value;
  EXPECT_EQ(value, 10) << "decimal again";
  line >> value;
  EXPECT_EQ(value, 20);
  // The last number runs to the end of the text, which sets eof but not fail.
  EXPECT_TRUE(line.eof());
  EXPECT_FALSE(line.fail());
}

}  // namespace
