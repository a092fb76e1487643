// Starting programs, always from an argument vector and never through a
// shell, so no text from a panel is ever interpreted as shell syntax.
//
// Children are reaped without a SIGCHLD handler (the host owns signal
// handling): each start first collects, with waitpid(WNOHANG), those of the
// earlier children of this layer that have ended. Only our own pids are
// waited for, so other code's children keep their exit status.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "prt/wintypes.h"

namespace prtwin {

struct ProgramStart {
  pid_t pid = -1;
  int error = 0;  // errno of the failure, 0 on success

  explicit operator bool() const { return error == 0; }
};

// Starts argv[0] (searched in PATH when it has no `/`) with the process's
// environment; the child inherits only standard input, output and error.
ProgramStart StartProgram(const std::vector<std::string>& argv);

// Splits a command line with the Windows rules: white space separates
// arguments, `"` groups, `""` inside a group is a literal quote, and
// backslashes are literal except before a quote (2n backslashes + `"`: n
// backslashes and a grouping quote; 2n+1: n backslashes and a literal quote).
// The program name (first argument) takes no backslash escapes.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The program documents are opened with (default `xdg-open`).
void SetDocumentViewer(std::string_view program);
std::string GetDocumentViewer();

// Starts the document viewer with the path (through ToNativePath) as its one
// argument.
bool OpenDocument(std::string_view path);

}  // namespace prtwin

// Splits the command line (see SplitCommandLine), maps a program name with a
// folder through ToNativePath (dropping an `.exe` the host file lacks) and
// starts it. `showMode` is not used: programs open their own windows. Returns
// a value above 31 on success, else ERROR_FILE_NOT_FOUND, ERROR_BAD_FORMAT or
// ERROR_ACCESS_DENIED.
UINT WinExec(LPCSTR commandLine, UINT showMode);
