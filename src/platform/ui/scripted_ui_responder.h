// A responder for tests of every layer: answers queued in advance, and a
// record of every request seen. With its queue empty it answers as the
// default responder does (default button, cancel), without printing.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "prtwin/ui_responder.h"

namespace prtwin {

class ScriptedUiResponder : public UiResponder {
 public:
  void QueueMessageBoxAnswer(int buttonId);
  void QueueFileDialogAnswer(std::optional<std::string> path);  // nothing: cancel

  std::vector<MessageBoxRequest> MessageBoxRequests() const;
  std::vector<FileDialogRequest> FileDialogRequests() const;

  int AnswerMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request) override;

 private:
  mutable std::mutex mMutex;
  std::deque<int> mMessageBoxAnswers;
  std::deque<std::optional<std::string>> mFileDialogAnswers;
  std::vector<MessageBoxRequest> mMessageBoxRequests;
  std::vector<FileDialogRequest> mFileDialogRequests;
};

}  // namespace prtwin
