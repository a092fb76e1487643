// How a check hears of problems: the module's diagnostics, and every
// message box, which it answers so that reading goes on. A box the module
// announced as a diagnostic just before (the reader's messages) is that
// diagnostic; any other box is a warning of its own.
#pragma once

#include <optional>
#include <string>

#include "check_report.h"
#include "prtwin/diagnostics.h"
#include "prtwin/ui_responder.h"

namespace prtview {

// The button that lets work go on: OK, Ignore or Continue where the box has
// one, Cancel rather than Retry, else the default button.
int GoOnAnswer(UINT style);

class CheckResponder final : public prtwin::UiResponder, public prtwin::DiagnosticListener {
 public:
  explicit CheckResponder(CheckReport& report) : mReport(report) {}

  // The panel file being loaded: problems that name no file are its.
  void BeginPanel(const std::string& file);

  void OnDiagnostic(const prtwin::Diagnostic& diagnostic) override;
  int AnswerMessageBox(const prtwin::MessageBoxRequest& request) override;
  std::optional<std::string> AnswerFileDialog(const prtwin::FileDialogRequest&) override { return std::nullopt; }

 private:
  CheckReport& mReport;
  std::string mPanel;
  std::optional<std::string> mAnnounced;  // the last diagnostic's text, until its box comes
};

}  // namespace prtview
