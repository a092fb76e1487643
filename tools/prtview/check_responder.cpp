/*
 * Turns diagnostics and message boxes into report problems, and answers each box with the button
 * that lets loading go on. A box whose text matches the diagnostic just before it is counted only
 * once.
 */
#include "check_responder.h"

#include "prtwin/message_box.h"

namespace prtview {

// Styles without a case here, such as MB_YESNO, get their default answer.
int GoOnAnswer(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDIGNORE;
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_CANCELTRYCONTINUE: return IDCONTINUE;
    default: return prtwin::DefaultMessageBoxAnswer(style);
  }
}

void CheckResponder::BeginPanel(const std::string& file) {
  mPanel = file;
  mAnnounced.reset();
}

void CheckResponder::OnDiagnostic(const prtwin::Diagnostic& diagnostic) {
  Problem problem = diagnostic;
  // A problem that names no file is put on the panel being loaded.
  if (problem.file.empty()) problem.file = mPanel;
  mAnnounced = problem.message;
  mReport.Add(problem);
}

int CheckResponder::AnswerMessageBox(const prtwin::MessageBoxRequest& request) {
  // An unset mAnnounced never matches, so the box is reported as a warning. Resetting it
  // afterwards lets one diagnostic cover only the next box.
  if (mAnnounced != request.text)
    mReport.Add(Problem{prtwin::DiagnosticSeverity::Warning, mPanel, 0, std::string(), request.text});
  mAnnounced.reset();
  return GoOnAnswer(request.style);
}

}  // namespace prtview
