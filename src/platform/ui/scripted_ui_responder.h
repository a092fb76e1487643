// A responder for tests of every layer: answers queued in advance, and a
// record of every request seen. With a queue empty it answers as the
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
  void QueueDialogAnswer(int buttonId);

  std::vector<MessageBoxRequest> MessageBoxRequests() const;
  std::vector<FileDialogRequest> FileDialogRequests() const;
  std::vector<DialogRequest> DialogRequests() const;

  int AnswerMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request) override;
  int AnswerDialog(const DialogRequest& request) override;

 private:
  mutable std::mutex mMutex;
  std::deque<int> mMessageBoxAnswers;
  std::deque<std::optional<std::string>> mFileDialogAnswers;
  std::deque<int> mDialogAnswers;
  std::vector<MessageBoxRequest> mMessageBoxRequests;
  std::vector<FileDialogRequest> mFileDialogRequests;
  std::vector<DialogRequest> mDialogRequests;
};

}  // namespace prtwin
