// The one place where user interaction is decided. Message boxes and file
// dialogs describe what they would show and ask the current responder for the
// user's answer; a host may install its own responder, tests install a
// ScriptedUiResponder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "prt/wintypes.h"

namespace prtwin {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT style = 0;  // MB_* bits
  WORD languageId = 0;
};

struct FileFilter {
  std::string description;  // "Panel files (*.tvp)"
  std::string patterns;     // "*.tvp;*.tvq"
};

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  HWND owner = nullptr;
  std::string title;
  std::vector<FileFilter> filters;
  DWORD filterIndex = 0;  // 1-based, as in OPENFILENAMEA
  std::string initialDirectory;
  std::string initialFile;
  std::string defaultExtension;
  DWORD flags = 0;  // OFN_* bits
};

class UiResponder {
 public:
  virtual ~UiResponder() = default;

  // Returns the id of the pressed button (IDOK, IDYES, ...).
  virtual int AnswerMessageBox(const MessageBoxRequest& request) = 0;

  // Returns the chosen path, or nothing for cancel. A dialog whose flags
  // refuse the answer (a missing file with OFN_FILEMUSTEXIST, a declined
  // overwrite) asks again, so a responder must cancel at some point.
  virtual std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request) = 0;
};

// Prints each message box to standard error as `[message box] Caption: text`
// and answers with its default button; cancels every file dialog.
class DefaultUiResponder : public UiResponder {
 public:
  int AnswerMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request) override;
};

// Installs `responder` (not owned; null restores the default) and returns the
// one installed before (null when that was the default).
UiResponder* SetUiResponder(UiResponder* responder);

// The responder installed now, or the default one.
UiResponder& CurrentUiResponder();

// Installs a responder for the life of a scope, then puts the previous back.
class ScopedUiResponder {
 public:
  explicit ScopedUiResponder(UiResponder& responder) : mPrevious(SetUiResponder(&responder)) {}
  ~ScopedUiResponder() { SetUiResponder(mPrevious); }
  ScopedUiResponder(const ScopedUiResponder&) = delete;
  ScopedUiResponder& operator=(const ScopedUiResponder&) = delete;

 private:
  UiResponder* mPrevious;
};

}  // namespace prtwin
