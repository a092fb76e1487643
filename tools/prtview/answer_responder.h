// Message boxes answered from the command line: each box is printed to
// standard error as the platform's default responder prints it, and takes
// the next queued answer, or its default button once the queue is empty.
// File dialogs are cancelled.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "prtwin/ui_responder.h"

namespace prtview {

// IDOK, IDCANCEL, ... for ok, cancel, yes, no, abort, retry, ignore.
std::optional<int> ParseAnswer(std::string_view name);

class AnswerResponder final : public prtwin::DefaultUiResponder {
 public:
  explicit AnswerResponder(std::deque<int> answers) : mAnswers(std::move(answers)) {}

  int AnswerMessageBox(const prtwin::MessageBoxRequest& request) override;

 private:
  std::deque<int> mAnswers;
};

}  // namespace prtview
