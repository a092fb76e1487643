/*
 * Keeps a stack of reading positions, linked through mPrevious and topped by one global pointer.
 * Reports made anywhere during a read pick up the innermost file and line.
 */
#include "support/panel_diagnostics.h"

#include <utility>

namespace prt {
namespace {

// Panels are read on the host's user-interface thread only.
VReadingPosition* gReadingPosition = nullptr;

}  // namespace

VReadingPosition::VReadingPosition(std::string fileName)
    : mFileName(std::move(fileName)), mPrevious(gReadingPosition) {
  gReadingPosition = this;
}

VReadingPosition::~VReadingPosition() { gReadingPosition = mPrevious; }

const VReadingPosition* VReadingPosition::Current() { return gReadingPosition; }

void ReportPanelProblem(prtwin::DiagnosticSeverity severity, const std::string& message,
                        const std::string& elementName, std::optional<int> line) {
  if (!prtwin::DiagnosticsWanted()) return;
  prtwin::Diagnostic diagnostic{severity, std::string(), 0, elementName, message};
  if (const VReadingPosition* position = VReadingPosition::Current()) {
    diagnostic.file = position->GetFileName();
    // An explicit line, even 0 for the whole file, wins over the position's current line.
    diagnostic.line = line.value_or(position->GetLine());
  }
  prtwin::ReportDiagnostic(diagnostic);
}

}  // namespace prt
