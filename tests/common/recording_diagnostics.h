// Hears every diagnostic the code under test reports, for as long as it lives.
#pragma once

#include <vector>

#include "prtwin/diagnostics.h"

namespace commontest {

class RecordingDiagnostics : public prtwin::DiagnosticListener {
 public:
  RecordingDiagnostics() : mPrevious(prtwin::SetDiagnosticListener(this)) {}
  ~RecordingDiagnostics() override { prtwin::SetDiagnosticListener(mPrevious); }
  RecordingDiagnostics(const RecordingDiagnostics&) = delete;
  RecordingDiagnostics& operator=(const RecordingDiagnostics&) = delete;

  void OnDiagnostic(const prtwin::Diagnostic& diagnostic) override { heard.push_back(diagnostic); }

  std::vector<prtwin::Diagnostic> heard;

 private:
  prtwin::DiagnosticListener* mPrevious;
};

}  // namespace commontest
