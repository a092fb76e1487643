/*
 * Implements the MessageBox entry points by packing their arguments into a MessageBoxRequest for
 * the current UiResponder, which gives the answer. MessageBoxA and MessageBoxIndirectA both go
 * through MessageBoxExA. MessageBeep only counts calls, and MessageBeepCount reads the count back.
 */
#include "prtwin/message_box.h"

#include <atomic>
#include <span>

#include "platform/sys/last_error.h"
#include "platform/ui/message_box_style.h"
#include "prtwin/ui_responder.h"

namespace {

std::atomic<uint64_t> beepCount{0};

// Windows lets text and caption be resource ids (values below 0x10000).
bool IsResourceId(LPCSTR text) { return reinterpret_cast<uintptr_t>(text) < 0x10000; }

}  // namespace

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId) {
  // An unknown button set fails with ERROR_INVALID_MSGBOX_STYLE before any responder sees the
  // request.
  if (prtwin::MessageBoxButtons(type).empty()) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  prtwin::MessageBoxRequest request;
  request.owner = owner;
  // A null pointer is below 0x10000 as well, so it is treated like a resource id.
  request.text = IsResourceId(text) ? "" : text;
  request.caption = IsResourceId(caption) ? "Error" : caption;
  request.style = type;
  request.languageId = languageId;
  return prtwin::CurrentUiResponder().AnswerMessageBox(request);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxExA(owner, text, caption, type, 0);
}

int MessageBoxIndirectA(const MSGBOXPARAMSA* params) {
  // cbSize must match exactly; a smaller or larger structure is refused.
  if (params == nullptr || params->cbSize != sizeof(MSGBOXPARAMSA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return MessageBoxExA(params->hwndOwner, params->lpszText, params->lpszCaption, params->dwStyle,
                       static_cast<WORD>(params->dwLanguageId));
}

BOOL MessageBeep(UINT) {
  ++beepCount;
  return TRUE;
}

namespace prtwin {

int DefaultMessageBoxAnswer(UINT style) {
  const std::span<const int> buttons = MessageBoxButtons(style);
  if (buttons.empty()) return 0;
  // MB_DEFBUTTON2 (0x100) gives index 1, the second button. An index past the set, such as the
  // third button of MB_OKCANCEL, falls back to the first.
  const size_t index = (style & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

uint64_t MessageBeepCount() { return beepCount.load(); }

}  // namespace prtwin
