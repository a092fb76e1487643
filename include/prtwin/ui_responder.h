// The one place where user interaction is decided. Message boxes, file
// dialogs and the dialogs made from templates describe what they would show
// and ask the current responder for the user's answer. Headless hosts and
// tests keep a responder that answers in code (the default one, a
// ScriptedUiResponder); a host that shows its windows on a display installs
// a WindowUiResponder once, and every dialog then is a modal window the user
// operates.
#pragma once

#include <cstdint>
#include <memory>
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

// A dialog made from a template (TDialog), as a responder sees it.
struct DialogRequest {
  HWND owner = nullptr;
  uint32_t templateId = 0;
  std::string caption;
  std::string text;        // its static texts, one a line
  int defaultButton = 0;   // the id of its default push button; 0 when it has none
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

  // Returns the id of the button to press; asked again while the dialog
  // stays open (a button that opens a file dialog, say). This default takes
  // its default button, or IDCANCEL when it has none.
  virtual int AnswerDialog(const DialogRequest& request);
};

// Prints each message box to standard error as `[message box] Caption: text`
// (a template dialog as `[dialog] Caption: text`) and answers with its
// default button; cancels every file dialog.
class DefaultUiResponder : public UiResponder {
 public:
  int AnswerMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request) override;
  int AnswerDialog(const DialogRequest& request) override;
};

// Shows message boxes, file dialogs and template dialogs as modal windows
// drawn with the platform's own controls, and lets the user answer them: a
// message box has its caption, icon, text and the buttons of its style with
// the default one focused (Enter presses the focused button, Escape
// cancels); a file dialog has a path field, the folder's entries under the
// chosen filter, and OK and Cancel. While a dialog runs, other windows keep
// being painted and their input is refused. A dialog whose input can never
// arrive (no display, nothing queued) ends as cancelled.
class WindowUiResponder : public UiResponder {
 public:
  int AnswerMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request) override;

  // Called with each dialog window when it is laid out and visible, before
  // its modal loop starts; what it returns lives until the dialog closes.
  // This one returns nothing: the dialog is on the platform's screen alone.
  // X11DialogResponder (x11_presenter.h) shows each dialog on the display.
  virtual std::shared_ptr<void> PresentDialog(HWND dialog);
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
