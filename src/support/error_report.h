// The one failure routine for broken expectations of the module's own code,
// and the assertion macros that feed it. A failed assertion shows the failure
// dialog and ends the host process; it never returns. Bad data from a panel
// file is reported the same way but never ends the process.
#pragma once

#include "prt/wintypes.h"

namespace prt {

// Exit code of a process ended by a failed assertion; its parent sees the
// low byte, 239.
constexpr unsigned kFailureExitCode = 0xDEADBEEF;
// Posted to the registered main window by a failing worker thread, with the
// failure text as the long parameter.
constexpr UINT kFailureMessage = 0x408;

constexpr const char* kElementFailureFormat = "%s, file %s, line %d";
constexpr const char* kFailFormat = "Fail %s: file %s, line %d";

[[noreturn]] void Fail(const char* format, const char* expression, const char* file, int line);

// Checks on data read from a panel file must not end the host: a failed one
// is reported in the form of a failed assertion, on standard error, and the
// caller carries on as its kind defines.
void ReportBadData(const char* format, const char* expression, const char* file, int line);

// Called on the user-interface thread at start-up.
void RecordMainThread();
// Whether the caller runs on the recorded user-interface thread (any thread
// does before one is recorded). Cheap enough for every call from the host.
bool OnMainThread();
void SetMainWindow(HWND window);

// The text of the first failure of the process, empty before one.
const char* FailureText();

}  // namespace prt

// Each source unit names itself once (`static constexpr const char*
// kSourceUnit = "symbval";`) so failures report the unit, not a build path.
// The expression is the failure's text, which is the system's own: where it
// reads "e != NULL", the code says NULL.
#define PRT_ASSERT(expr) \
  ((expr) ? static_cast<void>(0) : ::prt::Fail(::prt::kElementFailureFormat, #expr, kSourceUnit, __LINE__))
#define PRT_FAIL(text) ::prt::Fail(::prt::kFailFormat, text, kSourceUnit, __LINE__)
// The host calls the module on its user-interface thread only: a call from
// another thread is the host's error, reported where it enters.
#define PRT_ASSERT_UI_THREAD()                                               \
  do {                                                                       \
    const bool calledOnUserInterfaceThread = ::prt::OnMainThread();          \
    PRT_ASSERT(calledOnUserInterfaceThread);                                 \
  } while (0)
// The same for data from a panel file: reported, never ending the process.
// PRT_CHECK_DATA yields whether the check held.
#define PRT_CHECK_DATA(expr) \
  ((expr) || (::prt::ReportBadData(::prt::kElementFailureFormat, #expr, kSourceUnit, __LINE__), false))
#define PRT_BAD_DATA(text) ::prt::ReportBadData(::prt::kFailFormat, text, kSourceUnit, __LINE__)
