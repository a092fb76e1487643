/*
 * Holds the process-wide responder pointer and the default responder used while none is installed.
 * The default prints each message box and dialog to stderr and answers with its default button. It
 * cancels every file dialog.
 */
#include "prtwin/ui_responder.h"

#include <atomic>
#include <cstdio>

#include "prtwin/message_box.h"

namespace prtwin {
namespace {

// The pointer is atomic, so installing a responder and reading it on other threads do not race.
// The caller keeps ownership.
std::atomic<UiResponder*> installedResponder{nullptr};

}  // namespace

int DefaultUiResponder::AnswerMessageBox(const MessageBoxRequest& request) {
  const std::string line = "[message box] " + request.caption + ": " + request.text + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  return DefaultMessageBoxAnswer(request.style);
}

std::optional<std::string> DefaultUiResponder::AnswerFileDialog(const FileDialogRequest&) { return std::nullopt; }

int DefaultUiResponder::AnswerDialog(const DialogRequest& request) {
  const std::string line = "[dialog] " + request.caption + ": " + request.text + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  return UiResponder::AnswerDialog(request);
}

int UiResponder::AnswerDialog(const DialogRequest& request) {
  // A defaultButton of 0 means none, which answers IDCANCEL.
  return request.defaultButton != 0 ? request.defaultButton : IDCANCEL;
}

// The previous responder is returned so it can be restored; nullptr brings back the default.
UiResponder* SetUiResponder(UiResponder* responder) { return installedResponder.exchange(responder); }

UiResponder& CurrentUiResponder() {
  static DefaultUiResponder defaultResponder;
  UiResponder* installed = installedResponder.load();
  return installed != nullptr ? *installed : defaultResponder;
}

}  // namespace prtwin
