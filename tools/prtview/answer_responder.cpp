/*
 * Maps answer names to dialog button IDs and answers message boxes from a queue of answers given
 * up front.
 */
#include "answer_responder.h"

#include "prtwin/message_box.h"

namespace prtview {
namespace {

struct NamedAnswer {
  std::string_view name;
  int button;
};

constexpr NamedAnswer kAnswers[] = {
    {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},       {"no", IDNO},
    {"abort", IDABORT}, {"retry", IDRETRY},   {"ignore", IDIGNORE},
};

}  // namespace

// An exact, case-sensitive match; an unknown name gives nullopt.
std::optional<int> ParseAnswer(std::string_view name) {
  for (const NamedAnswer& answer : kAnswers)
    if (answer.name == name) return answer.button;
  return std::nullopt;
}

int AnswerResponder::AnswerMessageBox(const prtwin::MessageBoxRequest& request) {
  // The base call always runs, even when a queued answer is used, so every box still gets printed.
  const int defaultAnswer = DefaultUiResponder::AnswerMessageBox(request);  // prints the box
  if (mAnswers.empty()) return defaultAnswer;
  const int answer = mAnswers.front();
  mAnswers.pop_front();
  return answer;
}

}  // namespace prtview
