#include "platform/ui/scripted_ui_responder.h"

#include "prtwin/message_box.h"

namespace prtwin {

void ScriptedUiResponder::QueueMessageBoxAnswer(int buttonId) {
  std::lock_guard lock(mutex_);
  messageBoxAnswers_.push_back(buttonId);
}

void ScriptedUiResponder::QueueFileDialogAnswer(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  fileDialogAnswers_.push_back(std::move(path));
}

std::vector<MessageBoxRequest> ScriptedUiResponder::MessageBoxRequests() const {
  std::lock_guard lock(mutex_);
  return messageBoxRequests_;
}

std::vector<FileDialogRequest> ScriptedUiResponder::FileDialogRequests() const {
  std::lock_guard lock(mutex_);
  return fileDialogRequests_;
}

int ScriptedUiResponder::AnswerMessageBox(const MessageBoxRequest& request) {
  std::lock_guard lock(mutex_);
  messageBoxRequests_.push_back(request);
  if (messageBoxAnswers_.empty()) return DefaultMessageBoxAnswer(request.style);
  const int answer = messageBoxAnswers_.front();
  messageBoxAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUiResponder::AnswerFileDialog(const FileDialogRequest& request) {
  std::lock_guard lock(mutex_);
  fileDialogRequests_.push_back(request);
  if (fileDialogAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(fileDialogAnswers_.front());
  fileDialogAnswers_.pop_front();
  return answer;
}

}  // namespace prtwin
