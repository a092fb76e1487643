/*
 * Parses the symbol file line by line. Each line is split into tokens, a LineParser turns the
 * tokens into one SymbolDeclaration, and ParseSymbolFile refuses a name declared twice. Errors
 * inside a line are thrown as LineError carrying only the message. ParseSymbolFile alone adds the
 * file name and line number before rethrowing them as Error, so parsing stops at the first bad
 * line. Lines are read with a length cap, and a read failure is reported after the loop.
 */
#include "symbol_file.h"

#include <map>
#include <optional>

#include "error.h"
#include "prtwin/regular_file.h"
#include "value_text.h"

namespace prtview {
namespace {

struct Token {
  std::string text;  // quotes removed, escapes undone
  bool quoted = false;
  bool brace = false;  // "{" or "}"
};

// Thrown inside this file only; carries the message without file and line.
struct LineError {
  std::string message;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Counting '\r' as space means CRLF line ends are ignored.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<Token> SplitLine(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '{' || line[i] == '}') {
      // A brace is a token of its own even when written against a word, so "1{" splits into "1"
      // and "{".
      tokens.push_back(Token{std::string(1, line[i]), false, true});
      ++i;
    } else if (line[i] == '"') {
      Token token{{}, true, false};
      std::string error;
      // ReadQuoted moves i past the quoted text, which is why line[i] is examined next.
      if (!ReadQuoted(line, i, token.text, error)) throw LineError{error};
      // Text glued to a closing quote, as in "a"b, is refused rather than split into two tokens.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '{' && line[i] != '}')
        throw LineError{"a space must follow the quoted text " + QuoteText(token.text)};
      tokens.push_back(std::move(token));
    } else {
      const size_t start = i;
      while (i < line.size() && !IsSpace(line[i]) && line[i] != '{' && line[i] != '}') {
        // The message shows the word up to and including the offending quote.
        if (line[i] == '"') throw LineError{"a quote inside the word " + Quoted(line.substr(start, i + 1 - start))};
        ++i;
      }
      tokens.push_back(Token{line.substr(start, i - start), false, false});
    }
  }
  return tokens;
}

class LineParser {
 public:
  explicit LineParser(std::vector<Token> tokens) : mTokens(std::move(tokens)) {}

  SymbolDeclaration Parse() {
    SymbolDeclaration symbol;
    symbol.name = Name();
    const SymbolType type = Type(symbol.name);
    const std::vector<const Token*> fields = PositionalFields();
    CheckFieldCount(type, fields);
    // The initial value carries the symbol's type, so a line with no fields still gets a value of
    // the declared type.
    symbol.initial = fields.empty() ? DefaultValue(type) : Value(type, *fields[0]);
    // For example, "12.5 0 250 0 300" gives range A 0..250 and range B 0..300. With only range A
    // given, range B copies it.
    if (fields.size() >= 3) symbol.rangeA = RangeFrom(*fields[1], *fields[2], "A");
    symbol.rangeB = fields.size() >= 5 ? RangeFrom(*fields[3], *fields[4], "B") : symbol.rangeA;
    // Tokens left after the positional fields can only start with a brace, so they must form a
    // value table.
    if (mNext < mTokens.size()) {
      if (!IsNumeric(type)) throw LineError{std::string("a ") + TypeName(type) + " symbol has no value table"};
      symbol.valueTable = ValueTable();
    }
    return symbol;
  }

 private:
  std::string Name() {
    const Token& token = mTokens[mNext++];
    // Parse runs only on a non-empty token list, so the first token always exists.
    if (token.brace || token.quoted) throw LineError{"a line must start with a symbol name"};
    if (token.text.size() > kMaxSymbolName)
      throw LineError{"symbol name longer than " + std::to_string(kMaxSymbolName) + " characters"};
    return token.text;
  }

  SymbolType Type(const std::string& name) {
    if (mNext >= mTokens.size()) throw LineError{"missing type after " + Quoted(name)};
    const Token& token = mTokens[mNext++];
    // A brace where the type should be is reported as an unknown type.
    const std::optional<SymbolType> type = token.brace ? std::nullopt : ParseTypeName(token.text);
    if (!type) throw LineError{"unknown type " + Quoted(token.text) + " (integer, float, string or data)"};
    return *type;
  }

  // The fields between the type and the value table.
  std::vector<const Token*> PositionalFields() {
    std::vector<const Token*> fields;
    while (mNext < mTokens.size() && !mTokens[mNext].brace) fields.push_back(&mTokens[mNext++]);
    return fields;
  }

  static void CheckFieldCount(SymbolType type, const std::vector<const Token*>& fields) {
    // Non-numeric types take at most the initial value. Numeric types accept 0, 1, 3 or 5 fields,
    // because each range needs both of its bounds.
    if (!IsNumeric(type) && fields.size() > 1)
      throw LineError{"unexpected " + Quoted(fields[1]->text) + ": a " + TypeName(type) +
                      " symbol has only an initial value"};
    if (fields.size() == 2) throw LineError{"range A needs a lower and an upper bound"};
    if (fields.size() == 4) throw LineError{"range B needs a lower and an upper bound"};
    if (fields.size() > 5) throw LineError{"unexpected " + Quoted(fields[5]->text) + " after range B"};
  }

  static SymbolValue Value(SymbolType type, const Token& token) {
    std::string error;
    std::optional<SymbolValue> value = ParseValue(type, token.text, error);
    if (!value) throw LineError{error};
    return std::move(*value);
  }

  static Range RangeFrom(const Token& lowerToken, const Token& upperToken, const char* which) {
    const std::optional<double> lower = ParseNumber(lowerToken.text);
    const std::optional<double> upper = ParseNumber(upperToken.text);
    if (!lower) throw LineError{"bad lower bound " + Quoted(lowerToken.text) + " of range " + which};
    if (!upper) throw LineError{"bad upper bound " + Quoted(upperToken.text) + " of range " + which};
    // Equal bounds are allowed. The message quotes the bounds as they were written.
    if (*lower > *upper)
      throw LineError{std::string("range ") + which + " has its lower bound " + lowerToken.text +
                      " above its upper bound " + upperToken.text};
    return Range{*lower, *upper};
  }

  // "{ VALUE TEXT ... }" closing the line.
  std::vector<ValueTableEntry> ValueTable() {
    // The token here is always a brace, so anything other than "{" is a stray "}".
    if (mTokens[mNext++].text != "{") throw LineError{"\"}\" without its \"{\""};
    std::vector<ValueTableEntry> entries;
    for (;;) {
      if (mNext >= mTokens.size()) throw LineError{"value table without its closing \"}\""};
      const Token& valueToken = mTokens[mNext++];
      if (valueToken.brace && valueToken.text == "}") break;
      if (valueToken.brace) throw LineError{"\"{\" inside a value table"};
      // Table values are parsed as integers whatever the numeric type, so even a float symbol's
      // table holds integers.
      const SymbolValue value = Value(SymbolType::Integer, valueToken);
      // Each value needs a following non-brace token as its text. Quoted text allows spaces, as in
      // 1 "First gear".
      if (mNext >= mTokens.size() || mTokens[mNext].brace)
        throw LineError{"value table entry " + valueToken.text + " has no text"};
      entries.push_back(ValueTableEntry{std::get<int32_t>(value), mTokens[mNext++].text});
    }
    // The value table must close the line.
    if (mNext < mTokens.size())
      throw LineError{"unexpected " + Quoted(mTokens[mNext].text) + " after the value table"};
    return entries;
  }

  std::vector<Token> mTokens;
  size_t mNext = 0;
};

}  // namespace

std::vector<SymbolDeclaration> ParseSymbolFile(std::istream& in, const std::string& fileName) {
  std::vector<SymbolDeclaration> symbols;
  std::map<std::string, int> firstLine;
  std::string line;
  // number counts every physical line, blank and comment lines included, so messages match the
  // file's own line numbers.
  for (int number = 1;; ++number) {
    const prtwin::LineRead read = prtwin::ReadLineWithin(in, line, kMaxSymbolFileLine);
    if (read == prtwin::LineRead::kEnd) break;
    try {
      if (read == prtwin::LineRead::kTooLong)
        throw LineError{"line longer than " + std::to_string(kMaxSymbolFileLine) + " characters"};
      std::vector<Token> tokens = SplitLine(line);
      // Blank and comment-only lines yield no tokens and are skipped.
      if (tokens.empty()) continue;
      SymbolDeclaration symbol = LineParser(std::move(tokens)).Parse();
      symbol.line = number;
      // emplace keeps the first line a name appeared on, so the message for the second declaration
      // points back to it.
      const auto [previous, added] = firstLine.emplace(symbol.name, number);
      if (!added)
        throw LineError{"symbol " + Quoted(symbol.name) + " declared twice (first on line " +
                        std::to_string(previous->second) + ")"};
      symbols.push_back(std::move(symbol));
    } catch (const LineError& error) {
      throw Error(fileName + ":" + std::to_string(number) + ": " + error.message);
    }
  }
  // bad() signals a read error rather than end of file. The throw discards any declarations
  // already parsed.
  if (in.bad()) throw Error(fileName + ": cannot read the symbol file");
  return symbols;
}

std::vector<SymbolDeclaration> ReadSymbolFile(const std::string& path) {
  prtwin::RegularFileStream file(path);
  if (!file.is_open()) throw Error(path + ": cannot read the symbol file (" + file.WhyNotOpen() + ")");
  return ParseSymbolFile(file, path);
}

}  // namespace prtview
