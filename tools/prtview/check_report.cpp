/*
 * Formats problems as compiler-style lines or as JSON objects, writing each one as soon as it is
 * added, and counts panels, errors and warnings for the summary. JSON strings are kept valid
 * UTF-8: well-formed sequences are copied as they are, and any other byte above 0x7F is re-encoded
 * as a Latin-1 character.
 */
#include "check_report.h"

#include <cstdio>

#include "value_text.h"

namespace prtview {
namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

const char* SeverityName(prtwin::DiagnosticSeverity severity) {
  return severity == prtwin::DiagnosticSeverity::Error ? "error" : "warning";
}

// E.g. (1, "panel") gives "1 panel" and (0, "error") gives "0 errors".
std::string Counted(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The length of the well-formed UTF-8 sequence at text[i] (no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  // The second byte's range is narrowed for four lead bytes: E0 needs A0..BF (no overlong 3-byte
  // forms), ED needs 80..9F (no surrogates), F0 needs 90..BF (no overlong 4-byte forms), and F4
  // needs 80..8F (nothing above U+10FFFF).
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  // C0 and C1 are left out because they can only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  }
  // A sequence cut off by the end of the text is not well formed.
  if (length == 0 || i + length > text.size()) return 0;
  if (byte(i + 1) < secondLow || byte(i + 1) > secondHigh) return 0;
  // Every byte after the second must be a continuation byte, 10xxxxxx.
  for (size_t k = i + 2; k < i + length; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  return length;
}

void AppendJsonEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
  out += escaped;
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) {
      out += text[i];
      continue;
    }
    while (i + 1 < text.size() && IsLineBreak(text[i + 1])) ++i;
    out += ' ';
  }
  return out;
}

std::string FormatProblemLine(const Problem& problem) {
  // A line of 0 or less is left out.
  const std::string where = problem.line > 0 ? problem.file + ":" + std::to_string(problem.line) : problem.file;
  return EscapeControls(where + ": " + SeverityName(problem.severity) + ": " + OneLine(problem.message));
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F) {
      AppendJsonEscaped(out, c);
      ++i;
    } else if (c < 0x80) {
      out += char(c);
      ++i;
    } else if (const size_t length = Utf8SequenceLength(text, i)) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // A stray byte is taken as Latin-1: 0xE9 becomes C3 A9, since 0xC0|(0xE9>>6) is 0xC3 and
      // 0x80|(0xE9&0x3F) is 0xA9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
      ++i;
    }
  }
  return out + "\"";
}

std::string FormatProblemJson(const Problem& problem) {
  // Only the message is put on one line; the file and element are escaped as they are.
  return "{\"file\":" + JsonString(problem.file) +
         ",\"line\":" + (problem.line > 0 ? std::to_string(problem.line) : "null") + ",\"severity\":\"" +
         SeverityName(problem.severity) + "\",\"message\":" + JsonString(OneLine(problem.message)) +
         ",\"element\":" + (problem.element.empty() ? "null" : JsonString(problem.element)) + "}";
}

void CheckReport::Add(const Problem& problem) {
  // Any severity other than Error counts as a warning.
  ++(problem.severity == prtwin::DiagnosticSeverity::Error ? mErrors : mWarnings);
  mOut << (mFormat == OutputFormat::Json ? FormatProblemJson(problem) : FormatProblemLine(problem)) << '\n'
       << std::flush;
}

void CheckReport::PrintSummary() {
  if (mFormat == OutputFormat::Json) {
    mOut << "{\"panels\":" << mPanels << ",\"errors\":" << mErrors << ",\"warnings\":" << mWarnings << "}\n";
  } else {
    mOut << "checked " << Counted(mPanels, "panel") << ": " << Counted(mErrors, "error") << ", "
         << Counted(mWarnings, "warning") << '\n';
  }
  mOut << std::flush;
}

}  // namespace prtview
