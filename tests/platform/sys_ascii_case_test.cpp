#include "platform/sys/ascii_case.h"

#include <gtest/gtest.h>

namespace {

struct CaseBlindPair {
  const char* a;
  const char* b;
  bool equal;
  bool less;
};

class AsciiCase : public ::testing::TestWithParam<CaseBlindPair> {};

// Letters compare as their lower case, everything else as it is, as Windows
// compares and sorts names.
TEST_P(AsciiCase, ComparesAndOrdersWithoutRegardToLetterCase) {
  const CaseBlindPair& c = GetParam();
  EXPECT_EQ(prtwin::EqualsIgnoreCase(c.a, c.b), c.equal);
  EXPECT_EQ(prtwin::LessIgnoreCase(c.a, c.b), c.less);
  EXPECT_EQ(prtwin::LessIgnoreCase(c.b, c.a), !c.equal && !c.less);
}

INSTANTIATE_TEST_SUITE_P(Pairs, AsciiCase,
                         ::testing::Values(CaseBlindPair{"Speed", "sPEED", true, false},
                                           CaseBlindPair{"", "", true, false},
                                           CaseBlindPair{"abc", "ABD", false, true},
                                           CaseBlindPair{"ab", "ABC", false, true},
                                           CaseBlindPair{"A[", "a_", false, true},  // '[' sorts before '_'
                                           CaseBlindPair{"\xC4", "\xE4", false, true}));  // only ASCII folds

}  // namespace
