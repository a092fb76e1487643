// The dialogs of the resource libraries: one layout each, filled with the
// texts of a language, so every language shows the same controls at the same
// places and the runtime addresses them by the same ids.
#pragma once

#include <array>

#include "prtwin/dialog_template.h"
#include "prtwin/message_box.h"
#include "prtwin/winuser.h"

namespace prtres {

constexpr int kStaticId = -1;  // a label nobody addresses
// The control styles the layouts use beyond those of winuser.h.
constexpr DWORD kEditReadOnly = 0x0800;    // ES_READONLY
constexpr DWORD kStaticNoPrefix = 0x0080;  // SS_NOPREFIX

// 2000: the panel recorder's file, confirmed or changed before saving.
constexpr uint32_t kFileAcceptDialog = 2000;
constexpr int kFileAcceptPath = 502;
constexpr int kFileAcceptBrowse = 503;
constexpr int kFileAcceptOption = 504;
// The edit shows the path shortened to one character less than this.
constexpr unsigned kFileAcceptPathLimit = 36;

struct FileAcceptTexts {
  const char* pathLabel;
  const char* option;
  const char* browse;
  const char* ok;
  const char* cancel;
};

constexpr std::array<prtwin::DialogItemTemplate, 6> FileAcceptItems(const FileAcceptTexts& t) {
  using Kind = prtwin::DialogControlKind;
  return {{
      {Kind::Static, kStaticId, t.pathLabel, 10, 14, 60, 16, 0, 0},
      {Kind::Edit, kFileAcceptPath, "", 72, 10, 258, 22, kEditReadOnly, kFileAcceptPathLimit},
      {Kind::CheckBox, kFileAcceptOption, t.option, 10, 42, 320, 18, WS_TABSTOP, 0},
      {Kind::PushButton, kFileAcceptBrowse, t.browse, 10, 74, 100, 24, WS_TABSTOP, 0},
      {Kind::PushButton, IDOK, t.ok, 160, 74, 80, 24, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {Kind::PushButton, IDCANCEL, t.cancel, 250, 74, 80, 24, WS_TABSTOP, 0},
  }};
}
constexpr int kFileAcceptWidth = 340;
constexpr int kFileAcceptHeight = 108;

// 12554: the failure report, with its text, its details and a button that
// copies both to the clipboard.
constexpr uint32_t kFailureDialog = 12554;
constexpr int kFailureText = 12555;
constexpr int kFailureDetails = 12556;
constexpr int kFailureCopy = 12557;

struct FailureTexts {
  const char* copy;
  const char* ok;
};

constexpr std::array<prtwin::DialogItemTemplate, 4> FailureItems(const FailureTexts& t) {
  using Kind = prtwin::DialogControlKind;
  return {{
      {Kind::Static, kFailureText, "", 14, 14, 412, 48, kStaticNoPrefix, 0},
      {Kind::Static, kFailureDetails, "", 14, 68, 412, 64, kStaticNoPrefix, 0},
      {Kind::PushButton, kFailureCopy, t.copy, 14, 146, 190, 26, WS_TABSTOP, 0},
      {Kind::PushButton, IDOK, t.ok, 346, 146, 80, 26, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
  }};
}
constexpr int kFailureWidth = 440;
constexpr int kFailureHeight = 186;

template <size_t N>
constexpr prtwin::DialogTemplate MakeDialog(uint32_t id, const char* caption, int width, int height,
                                            const std::array<prtwin::DialogItemTemplate, N>& items) {
  return prtwin::DialogTemplate{id, caption, width, height, items.data(), static_cast<uint32_t>(N)};
}

}  // namespace prtres
