/*
 * Maps the button-set bits of a message box style to button ids, to their captions, and to the
 * answer Escape gives. The arrays are static, so the spans returned stay valid for the life of the
 * program.
 */
#include "platform/ui/message_box_style.h"

#include <algorithm>

#include "prtwin/message_box.h"

namespace prtwin {

std::span<const int> MessageBoxButtons(UINT style) {
  static constexpr int kOk[] = {IDOK};
  static constexpr int kOkCancel[] = {IDOK, IDCANCEL};
  static constexpr int kAbortRetryIgnore[] = {IDABORT, IDRETRY, IDIGNORE};
  static constexpr int kYesNoCancel[] = {IDYES, IDNO, IDCANCEL};
  static constexpr int kYesNo[] = {IDYES, IDNO};
  static constexpr int kRetryCancel[] = {IDRETRY, IDCANCEL};
  static constexpr int kCancelTryContinue[] = {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
  // Only the MB_TYPEMASK bits choose the set; icon and default-button bits do not matter here.
  switch (style & MB_TYPEMASK) {
    case MB_OK: return kOk;
    case MB_OKCANCEL: return kOkCancel;
    case MB_ABORTRETRYIGNORE: return kAbortRetryIgnore;
    case MB_YESNOCANCEL: return kYesNoCancel;
    case MB_YESNO: return kYesNo;
    case MB_RETRYCANCEL: return kRetryCancel;
    case MB_CANCELTRYCONTINUE: return kCancelTryContinue;
    default: return {};
  }
}

const char* MessageBoxButtonText(int buttonId) {
  switch (buttonId) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDTRYAGAIN: return "Try Again";
    case IDCONTINUE: return "Continue";
    // An id outside the known buttons gets an empty caption.
    default: return "";
  }
}

int MessageBoxCancelAnswer(UINT style) {
  const std::span<const int> buttons = MessageBoxButtons(style);
  // Examples: MB_RETRYCANCEL gives IDCANCEL, MB_OK gives IDOK, and MB_YESNO gives 0.
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  return buttons.size() == 1 && buttons[0] == IDOK ? IDOK : 0;
}

}  // namespace prtwin
