// The symbol file reader: every field, comments and blank lines, quoted
// texts, value tables, and each mistake with its line number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "error.h"
#include "symbol_file.h"

namespace prtview {
namespace {

// Parses text as though it came from a file named symbols.txt, the name that begins each expected
// error message.
std::vector<SymbolDeclaration> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseSymbolFile(in, "symbols.txt");
}

TEST(PrtviewSymbolFile, EveryField) {
  const auto symbols = Parse(
      "# name type initial rangeA rangeB table\n"
      "\n"
      "   \t\n"
      "EnvVar:Speed float 12.5 -10 250 0 300   # trailing comment\n"
      "EnvVar:Gear integer 1 0 5 { 0 Neutral 1 \"First gear\" -1 \"R\" }\r\n"
      "EnvVar:Label string \"hello # world\"\n"
      "EnvVar:Frame data \"01 02 ff\"\n"
      "EnvVar:Raw data 0A0b\n");
  ASSERT_EQ(symbols.size(), 5u);

  EXPECT_EQ(symbols[0].name, "EnvVar:Speed");
  EXPECT_EQ(symbols[0].initial, SymbolValue(12.5));
  EXPECT_EQ(symbols[0].rangeA, (Range{-10, 250}));
  EXPECT_EQ(symbols[0].rangeB, (Range{0, 300}));
  EXPECT_TRUE(symbols[0].valueTable.empty());
  EXPECT_EQ(symbols[0].line, 4);

  EXPECT_EQ(symbols[1].initial, SymbolValue(int32_t(1)));
  EXPECT_EQ(symbols[1].rangeA, (Range{0, 5}));
  EXPECT_EQ(symbols[1].rangeB, (Range{0, 5}));  // range B defaults to range A
  EXPECT_EQ(symbols[1].valueTable,
            (std::vector<ValueTableEntry>{{0, "Neutral"}, {1, "First gear"}, {-1, "R"}}));

  EXPECT_EQ(symbols[2].initial, SymbolValue(std::string("hello # world")));
  EXPECT_EQ(symbols[3].initial, SymbolValue(Bytes{1, 2, 0xFF}));
  EXPECT_EQ(symbols[4].initial, SymbolValue(Bytes{0x0A, 0x0B}));
  EXPECT_EQ(symbols[4].line, 8);
}

// A bare type gives 0, 0.0, an empty string or no bytes, with both ranges 0..100. A table may
// follow the initial value directly, and a brace touching a bound ("2{}") still ends the word,
// giving an empty table.
TEST(PrtviewSymbolFile, LeftOutFieldsTakeTheirDefaults) {
  const auto symbols = Parse(
      "a integer\n"
      "b float\n"
      "c string\n"
      "d data\n"
      "e float 3 {1 one}\n"
      "f integer 7 1 2{}\n");
  ASSERT_EQ(symbols.size(), 6u);
  EXPECT_EQ(symbols[0].initial, SymbolValue(int32_t(0)));
  EXPECT_EQ(symbols[0].rangeA, (Range{0, 100}));
  EXPECT_EQ(symbols[0].rangeB, (Range{0, 100}));
  EXPECT_EQ(symbols[1].initial, SymbolValue(0.0));
  EXPECT_EQ(symbols[2].initial, SymbolValue(std::string()));
  EXPECT_EQ(symbols[3].initial, SymbolValue(Bytes{}));
  EXPECT_EQ(symbols[4].initial, SymbolValue(3.0));
  EXPECT_EQ(symbols[4].valueTable, (std::vector<ValueTableEntry>{{1, "one"}}));
  EXPECT_EQ(symbols[5].rangeA, (Range{1, 2}));
  EXPECT_TRUE(symbols[5].valueTable.empty());
}

// The escapes \t, \" and \x41 decode, the last to 'A'. Braces inside quotes do not open or close a
// table, and "" is an allowed entry text.
TEST(PrtviewSymbolFile, QuotedTextsKeepSpacesAndEscapes) {
  const auto symbols = Parse("s string \"tab\\there \\\"quoted\\\" \\x41\"\n"
                             "t integer 0 0 1 { 0 \"\" 1 \"{ not a brace }\" }\n");
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0].initial, SymbolValue(std::string("tab\there \"quoted\" A")));
  EXPECT_EQ(symbols[1].valueTable, (std::vector<ValueTableEntry>{{0, ""}, {1, "{ not a brace }"}}));
}

TEST(PrtviewSymbolFile, NamesUpToTheRuntimesLimit) {
  const std::string longest(kMaxSymbolName, 'n');
  // Exactly kMaxSymbolName characters are accepted; the table below rejects one more.
  EXPECT_EQ(Parse(longest + " integer\n")[0].name, longest);
}

// One rejected input and the exact text its error must report.
struct BadLine {
  std::string text;
  std::string message;
};

class PrtviewBadSymbolFiles : public ::testing::TestWithParam<BadLine> {};

// Any input that parses fails the test; a rejected one must carry this message and exit status 2.
TEST_P(PrtviewBadSymbolFiles, NameTheFileTheLineAndTheMistake) {
  try {
    Parse(GetParam().text);
    FAIL() << "accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), GetParam().message);
    EXPECT_EQ(error.ExitStatus(), 2);
  }
}

const std::string kOkLines = "# two good lines first\nok integer\n\n";

INSTANTIATE_TEST_SUITE_P(
    Table, PrtviewBadSymbolFiles,
    ::testing::Values(
        BadLine{kOkLines + "x integr 1\n", "symbols.txt:4: unknown type \"integr\" (integer, float, string or data)"},
        BadLine{kOkLines + "x\n", "symbols.txt:4: missing type after \"x\""},
        BadLine{"\"x\" integer\n", "symbols.txt:1: a line must start with a symbol name"},
        BadLine{"{ integer\n", "symbols.txt:1: a line must start with a symbol name"},
        BadLine{std::string(kMaxSymbolName + 1, 'n') + " integer\n",
                "symbols.txt:1: symbol name longer than 99 characters"},
        BadLine{"x integer abc\n", "symbols.txt:1: bad integer value \"abc\" (a 32-bit integer expected)"},
        BadLine{"x float 1.5.2\n", "symbols.txt:1: bad float value \"1.5.2\" (a finite number expected)"},
        BadLine{"x data 123\n", "symbols.txt:1: bad data value \"123\" (hex bytes expected)"},
        BadLine{"x integer 0 5\n", "symbols.txt:1: range A needs a lower and an upper bound"},
        BadLine{"x integer 0 0 5 1\n", "symbols.txt:1: range B needs a lower and an upper bound"},
        BadLine{"x integer 0 0 5 0 5 9\n", "symbols.txt:1: unexpected \"9\" after range B"},
        BadLine{"x float 0 low 5\n", "symbols.txt:1: bad lower bound \"low\" of range A"},
        BadLine{"x float 0 0 5 0 high\n", "symbols.txt:1: bad upper bound \"high\" of range B"},
        BadLine{"x float 0 5 1\n", "symbols.txt:1: range A has its lower bound 5 above its upper bound 1"},
        BadLine{"x string a b\n", "symbols.txt:1: unexpected \"b\": a string symbol has only an initial value"},
        BadLine{"x data 01 0 1\n", "symbols.txt:1: unexpected \"0\": a data symbol has only an initial value"},
        BadLine{"x string a { 1 one }\n", "symbols.txt:1: a string symbol has no value table"},
        BadLine{"x integer 0 0 1 { 1 one\n", "symbols.txt:1: value table without its closing \"}\""},
        BadLine{"x integer 0 0 1 { 1 }\n", "symbols.txt:1: value table entry 1 has no text"},
        BadLine{"x integer 0 0 1 { one 1 }\n",
                "symbols.txt:1: bad integer value \"one\" (a 32-bit integer expected)"},
        BadLine{"x integer 0 0 1 { 1 a { }\n", "symbols.txt:1: \"{\" inside a value table"},
        BadLine{"x integer 0 0 1 { 1 a } 2\n", "symbols.txt:1: unexpected \"2\" after the value table"},
        BadLine{"x integer 0 0 1 }\n", "symbols.txt:1: \"}\" without its \"{\""},
        BadLine{"x string \"open\n", "symbols.txt:1: quoted text without its closing quote"},
        BadLine{"x string \"a\"b\n", "symbols.txt:1: a space must follow the quoted text \"a\""},
        BadLine{"x string a\"b\"\n", "symbols.txt:1: a quote inside the word \"a\"\""},
        BadLine{kOkLines + "ok float\n", "symbols.txt:4: symbol \"ok\" declared twice (first on line 2)"},
        BadLine{"ok integer\n" + std::string(kMaxSymbolFileLine + 1, 'n') + " integer\n",
                "symbols.txt:2: line longer than 65536 characters"}));

TEST(PrtviewSymbolFile, ReadsAFileAndNamesOneItCannotRead) {
  // The process id in the directory name keeps concurrent runs from sharing files.
  const auto dir = std::filesystem::temp_directory_path() / ("prtview-symbols-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "s.txt").string();
  // The temporary stream is closed at the end of the statement, so the text is on disk before it
  // is read. Errors then name the real path instead of symbols.txt.
  std::ofstream(path) << "EnvVar:A float 1\nEnvVar:B integr\n";
  try {
    ReadSymbolFile(path);
    FAIL() << "accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), path + ":2: unknown type \"integr\" (integer, float, string or data)");
  }
  // Opening the stream again truncates the file, so only the one good line remains.
  std::ofstream(path) << "EnvVar:A float 1\n";
  EXPECT_EQ(ReadSymbolFile(path).size(), 1u);

  const std::string missing = (dir / "missing.txt").string();
  // Both a file that does not exist and a directory are refused.
  for (const std::string& unreadable : {missing, dir.string()}) {
    try {
      ReadSymbolFile(unreadable);
      FAIL() << unreadable << " accepted";
    } catch (const Error& error) {
      // rfind from position 0 is a starts-with test: the message must begin with the path and ":
      // ".
      EXPECT_EQ(std::string(error.what()).rfind(unreadable + ": ", 0), 0u) << error.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace prtview
