// The command line of prtview.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace prtview {

struct Assignment {
  std::string name;
  std::string value;  // as written; parsed once the symbol's type is known
  bool operator==(const Assignment&) const = default;
};

// --control TITLE/NAME=TEXT: the text of the addressable controls NAME on
// the panels titled TITLE.
struct ControlText {
  std::string panelTitle;
  std::string controlName;
  std::string text;
  bool operator==(const ControlText&) const = default;
};

// How --check prints its problems.
enum class OutputFormat { Text, Json };

struct Options {
  bool help = false;
  std::vector<std::string> panelFiles;  // with --check: files and folders
  bool check = false;
  bool strict = false;                  // --check: warnings fail too
  std::optional<OutputFormat> format;   // --check only
  std::optional<std::string> modulePath;
  std::optional<std::string> symbolFile;
  std::optional<std::string> pngFile;
  std::vector<Assignment> assignments;  // --set, in order
  std::vector<ControlText> controlTexts;  // --control, in order
  std::optional<double> simulationHz;
  std::vector<ScriptStep> steps;  // --click, --key, --wait, in order
  std::vector<int> answers;       // --answer, as button ids
};

// `arguments` without the program name. Throws Error for what the user must
// fix; with --help anywhere, returns only `help` set.
Options ParseOptions(const std::vector<std::string>& arguments);

const char* UsageText();

}  // namespace prtview
