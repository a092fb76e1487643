/*
 * Formats the first failure's text once and chooses how to end. On the recorded main thread, or
 * before any thread is recorded, it shows the failure dialog and exits the process. On another
 * thread it posts the text to the registered main window and ends only that thread. With neither,
 * it shows a plain message box and exits. All shared state lives in one heap object that is never
 * destroyed, so a failure during static destruction still finds it.
 */
#include "support/error_report.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "prtwin/message_box.h"
#include "prtwin/winuser.h"
#include "support/show_error.h"

namespace prt {
namespace {

struct FailureState {
  std::once_flag textOnce;
  std::string text;
  std::atomic<bool> inProgress{false};
  std::atomic<bool> dialogShowing{false};
  std::atomic<HWND> mainWindow{nullptr};
  pthread_t mainThread{};
  std::atomic<bool> mainThreadKnown{false};
};

FailureState& State() {
  static FailureState* state = new FailureState();  // must outlive static destruction
  return *state;
}

[[noreturn]] void EndProcess() {
  std::fflush(nullptr);
  _exit(int(kFailureExitCode));
}

[[noreturn]] void EndThread() {
  pthread_exit(reinterpret_cast<void*>(uintptr_t(kFailureExitCode)));
}

std::string Format(const char* format, const char* expression, const char* file, int line) {
  if (!expression) expression = "";
  if (!file) file = "";
  // Measures first, then writes into the string; size()+1 lets the terminating zero land on the
  // string's own terminator slot.
  const int needed = std::snprintf(nullptr, 0, format, expression, file, line);
  std::string text(size_t(needed > 0 ? needed : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, expression, file, line);
  return text;
}

}  // namespace

void RecordMainThread() {
  FailureState& s = State();
  s.mainThread = pthread_self();
  s.mainThreadKnown = true;
}

bool OnMainThread() {
  FailureState& s = State();
  return !s.mainThreadKnown || pthread_equal(s.mainThread, pthread_self());
}

void SetMainWindow(HWND window) { State().mainWindow = window; }

const char* FailureText() { return State().text.c_str(); }

void Fail(const char* format, const char* expression, const char* file, int line) {
  FailureState& s = State();
  // Only the first failure's text is kept, and later failures report with it as well.
  std::call_once(s.textOnce, [&] { s.text = Format(format, expression, file, line); });
  if (s.inProgress.exchange(true)) {
    // Another failure is being reported; a dialog that still shows will end
    // the process when it closes.
    if (!s.dialogShowing) EndThread();
    EndProcess();
  }
  if (OnMainThread()) {
    s.dialogShowing = true;
    VShowError(s.text).Execute();
    EndProcess();
  }
  if (HWND main = s.mainWindow) {
    // The pointer stays valid for the receiver, since the state is never freed and its text never
    // changes after being set.
    PostMessageA(main, kFailureMessage, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
    EndThread();
  }
  MessageBoxA(nullptr, s.text.c_str(), "Assertion failed!", MB_ICONHAND);
  EndProcess();
}

void ReportBadData(const char* format, const char* expression, const char* file, int line) {
  std::fprintf(stderr, "%s\n", Format(format, expression, file, line).c_str());
}

}  // namespace prt
