// What a check finds, printed the moment it is found (a check that ends
// early keeps every line so far): as compilers print their problems, so
// editors and CI annotate them, or as one JSON object per line.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "options.h"
#include "prtwin/diagnostics.h"

namespace prtview {

using Problem = prtwin::Diagnostic;

// `text` on one line: each run of line breaks becomes one space.
std::string OneLine(std::string_view text);

// "FILE:LINE: error: TEXT", or "FILE: error: TEXT" when no line is known;
// control characters escaped.
std::string FormatProblemLine(const Problem& problem);
// {"file":"FILE","line":LINE,"severity":"error","message":"TEXT","element":"NAME"},
// with null for an unknown line or element.
std::string FormatProblemJson(const Problem& problem);
// A JSON string; bytes that are not UTF-8 are taken as Latin-1, so the
// result is valid UTF-8 whatever a file name holds.
std::string JsonString(std::string_view text);

class CheckReport {
 public:
  CheckReport(std::ostream& out, OutputFormat format) : mOut(out), mFormat(format) {}
  CheckReport(const CheckReport&) = delete;
  CheckReport& operator=(const CheckReport&) = delete;

  void Add(const Problem& problem);
  void CountPanel() { ++mPanels; }
  // "checked N panels: E errors, W warnings", or its JSON object.
  void PrintSummary();

  int Errors() const { return mErrors; }
  int Warnings() const { return mWarnings; }
  // 0 when nothing fails the check, else 1.
  int ExitStatus(bool strict) const { return mErrors > 0 || (strict && mWarnings > 0) ? 1 : 0; }

 private:
  std::ostream& mOut;
  OutputFormat mFormat;
  int mPanels = 0;
  int mErrors = 0;
  int mWarnings = 0;
};

}  // namespace prtview
