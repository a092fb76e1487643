/*
 * Answers requests with real windows, each run modally through Execute: TMessageBoxWindow for
 * message boxes and TFileDialogWindow for file dialogs. PresentDialog returns nullptr.
 */
#include <algorithm>
#include <span>

#include "platform/ui/file_dialog_window.h"
#include "platform/ui/message_box_style.h"
#include "platform/ui/message_box_window.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"

namespace prtwin {

int WindowUiResponder::AnswerMessageBox(const MessageBoxRequest& request) {
  TMessageBoxWindow box(request);
  const int answer = box.Execute();
  const std::span<const int> buttons = MessageBoxButtons(request.style);
  // Any result that is not a button of the style falls through. For MB_YESNO there is no cancel
  // answer, so the default button is given.
  if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) return answer;
  // Ended without an answer (nobody could give one): cancelled where the
  // box allows it, else its default button.
  const int cancel = MessageBoxCancelAnswer(request.style);
  return cancel != 0 ? cancel : DefaultMessageBoxAnswer(request.style);
}

std::optional<std::string> WindowUiResponder::AnswerFileDialog(const FileDialogRequest& request) {
  TFileDialogWindow dialog(request);
  // Every result except IDOK, IDCANCEL included, counts as cancel.
  if (dialog.Execute() != IDOK) return std::nullopt;
  return dialog.GetChosenPath();
}

std::shared_ptr<void> WindowUiResponder::PresentDialog(HWND) { return nullptr; }

}  // namespace prtwin
