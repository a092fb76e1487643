// Problems that do not stop anything but that someone checking panels wants
// to hear of: a picture that cannot be read, a file a panel names that does
// not exist. Like a debugger's output, reports go nowhere until a host
// installs a listener; then each one reaches it at once, on the thread that
// made it.
#pragma once

#include <string>

namespace prtwin {

enum class DiagnosticSeverity {
  Error,    // the file is rejected, wholly or in part
  Warning,  // it loads, but will not look or behave as meant
};

struct Diagnostic {
  DiagnosticSeverity severity = DiagnosticSeverity::Warning;
  std::string file;     // as the host named it; empty when not known
  int line = 0;         // 1-based; 0 when not known
  std::string element;  // the element's name; empty when not known
  std::string message;  // as a user would read it; may hold line breaks
};

class DiagnosticListener {
 public:
  virtual ~DiagnosticListener() = default;
  virtual void OnDiagnostic(const Diagnostic& diagnostic) = 0;
};

// Installs `listener` (not owned; null removes it) and returns the one
// installed before.
DiagnosticListener* SetDiagnosticListener(DiagnosticListener* listener);

// Whether a listener would hear a report: lets a reporter skip composing a
// text nobody reads.
bool DiagnosticsWanted();

void ReportDiagnostic(const Diagnostic& diagnostic);

// Installs a listener for the life of a scope, then puts the previous back.
class ScopedDiagnosticListener {
 public:
  explicit ScopedDiagnosticListener(DiagnosticListener& listener) : mPrevious(SetDiagnosticListener(&listener)) {}
  ~ScopedDiagnosticListener() { SetDiagnosticListener(mPrevious); }
  ScopedDiagnosticListener(const ScopedDiagnosticListener&) = delete;
  ScopedDiagnosticListener& operator=(const ScopedDiagnosticListener&) = delete;

 private:
  DiagnosticListener* mPrevious;
};

}  // namespace prtwin
