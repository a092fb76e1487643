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

std::vector<MessageBoxRequest> ScriptedUiResponder::MessageBoxRequests() const {
  std::lock_guard lock(mMutex);
  return mMessageBoxRequests;
}

std::vector<FileDialogRequest> ScriptedUiResponder::FileDialogRequests() const {
  std::lock_guard lock(mMutex);
  return mFileDialogRequests;
}

int ScriptedUiResponder::AnswerMessageBox(const MessageBoxRequest& request) {
  std::lock_guard lock(mMutex);
  mMessageBoxRequests.push_back(request);
  if (mMessageBoxAnswers.empty()) return DefaultMessageBoxAnswer(request.style);
  const int answer = mMessageBoxAnswers.front();
  mMessageBoxAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUiResponder::AnswerFileDialog(const FileDialogRequest& request) {
  std::lock_guard lock(mMutex);
  mFileDialogRequests.push_back(request);
  if (mFileDialogAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(mFileDialogAnswers.front());
  mFileDialogAnswers.pop_front();
  return answer;
}

}  // namespace prtwin
