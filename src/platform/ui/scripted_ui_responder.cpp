/*
 * A responder for tests. Each Queue call appends an answer to a first-in, first-out queue for one
 * kind of request. Each Answer call records the request, then takes the front answer or falls back
 * to a default. One mutex guards every queue and record, so queueing and answering may run on
 * different threads. The getters return copies made under that lock.
 */
#include "platform/ui/scripted_ui_responder.h"

#include "prtwin/message_box.h"

namespace prtwin {

void ScriptedUiResponder::QueueMessageBoxAnswer(int buttonId) {
  std::lock_guard lock(mMutex);
  mMessageBoxAnswers.push_back(buttonId);
}

void ScriptedUiResponder::QueueFileDialogAnswer(std::optional<std::string> path) {
  std::lock_guard lock(mMutex);
  mFileDialogAnswers.push_back(std::move(path));
}

void ScriptedUiResponder::QueueDialogAnswer(int buttonId) {
  std::lock_guard lock(mMutex);
  mDialogAnswers.push_back(buttonId);
}

std::vector<MessageBoxRequest> ScriptedUiResponder::MessageBoxRequests() const {
  std::lock_guard lock(mMutex);
  // The copy is taken under the lock, so later requests do not change what the caller holds.
  return mMessageBoxRequests;
}

std::vector<FileDialogRequest> ScriptedUiResponder::FileDialogRequests() const {
  std::lock_guard lock(mMutex);
  return mFileDialogRequests;
}

std::vector<DialogRequest> ScriptedUiResponder::DialogRequests() const {
  std::lock_guard lock(mMutex);
  return mDialogRequests;
}

int ScriptedUiResponder::AnswerMessageBox(const MessageBoxRequest& request) {
  std::lock_guard lock(mMutex);
  mMessageBoxRequests.push_back(request);
  // With no queued answer it gives the style's default button and prints nothing.
  if (mMessageBoxAnswers.empty()) return DefaultMessageBoxAnswer(request.style);
  const int answer = mMessageBoxAnswers.front();
  mMessageBoxAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUiResponder::AnswerFileDialog(const FileDialogRequest& request) {
  std::lock_guard lock(mMutex);
  mFileDialogRequests.push_back(request);
  // An empty queue answers as cancel, and so does a queued nullopt.
  if (mFileDialogAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(mFileDialogAnswers.front());
  mFileDialogAnswers.pop_front();
  return answer;
}

int ScriptedUiResponder::AnswerDialog(const DialogRequest& request) {
  std::lock_guard lock(mMutex);
  mDialogRequests.push_back(request);
  // The fallback is the request's default button, or IDCANCEL when it has none.
  if (mDialogAnswers.empty()) return UiResponder::AnswerDialog(request);
  const int answer = mDialogAnswers.front();
  mDialogAnswers.pop_front();
  return answer;
}

}  // namespace prtwin
