// Errors that end prtview: main prints the message after "prtview: " and
// exits with the error's status, 2 for what the user can fix (a bad option, a
// missing file, a bad symbol file line), 1 for other failures.
#pragma once

#include <stdexcept>
#include <string>

namespace prtview {

constexpr int kUsageErrorStatus = 2;
constexpr int kFailureStatus = 1;

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, int exitStatus = kUsageErrorStatus)
      : std::runtime_error(message), exitStatus_(exitStatus) {}
  int ExitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

}  // namespace prtview
