/*
 * Keeps one process-wide listener pointer in an atomic; a report reaches whichever listener is
 * installed at that moment, and none while it is null.
 */
#include "prtwin/diagnostics.h"

#include <atomic>

namespace prtwin {
namespace {

std::atomic<DiagnosticListener*> installedListener{nullptr};

}  // namespace

DiagnosticListener* SetDiagnosticListener(DiagnosticListener* listener) { return installedListener.exchange(listener); }

bool DiagnosticsWanted() { return installedListener.load() != nullptr; }

void ReportDiagnostic(const Diagnostic& diagnostic) {
  if (DiagnosticListener* listener = installedListener.load()) listener->OnDiagnostic(diagnostic);
}

}  // namespace prtwin
