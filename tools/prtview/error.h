// Errors that end prtview: main prints the message after "prtview: " and
// exits with the error's status, 2 for what the user can fix (a bad option, a
// missing file, a bad symbol file line), 1 for other failures.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "value_text.h"

namespace prtview {

constexpr int kUsageErrorStatus = 2;
constexpr int kFailureStatus = 1;

// The message keeps control characters from files and command lines as
// escapes, so it prints whole on one line.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, int exitStatus = kUsageErrorStatus)
      : std::runtime_error(EscapeControls(message)), mExitStatus(exitStatus) {}
  int ExitStatus() const { return mExitStatus; }

 private:
  int mExitStatus;
};

// One line of standard error: "prtview: ", the message with its control
// characters escaped, a line feed.
inline std::string ErrorLine(std::string_view message) { return "prtview: " + EscapeControls(message) + "\n"; }

}  // namespace prtview
