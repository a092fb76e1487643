/*
 * Starts host programs for Win32-style callers. SplitCommandLine parses a Windows command line
 * into argv. WinExec tries the program name and, for ".exe", its stem, each through StartProgram.
 * StartProgram spawns with posix_spawnp and records the pid in a list that each later start reaps.
 * OpenDocument hands a path to a configurable viewer program. The child list and the viewer name
 * are guarded by separate mutexes.
 */
#include "platform/sys/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>

#include "platform/sys/ascii_case.h"
#include "platform/sys/last_error.h"
#include "prtwin/host_path.h"

extern char** environ;

namespace prtwin {
namespace {

std::mutex childrenMutex;
std::vector<pid_t> runningChildren;

std::mutex viewerMutex;
std::string documentViewer = "xdg-open";

// Collects the children that have ended; caller holds childrenMutex.
void ReapEndedChildren() {
  // A nonzero waitpid result drops the pid: a positive result means it ended, -1 means it can no
  // longer be waited for.
  std::erase_if(runningChildren, [](pid_t pid) {
    int status;
    // -1 (ECHILD) means someone else collected it, or SIGCHLD is ignored.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

// Starts with an empty signal mask, default signal actions and no inherited
// descriptors beyond the standard three.
int Spawn(pid_t& pid, const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  // The empty mask keeps signals blocked in this process from staying blocked in the child, and
  // every signal, ignored ones included, gets its default action.
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closes every descriptor from 3 up in the child; only standard input, output and error pass
  // through.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  // posix_spawnp searches PATH for a name without "/" and returns its error directly rather than
  // through errno.
  const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program name: quotes group, backslashes are path separators.
std::string ReadProgramName(std::string_view line, size_t& i) {
  std::string name;
  bool quoted = false;
  // Quotes toggle grouping and are dropped, and backslashes are copied as is: "\"C:\Program
  // Files\x.exe\" a" yields C:\Program Files\x.exe.
  for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else {
      name += line[i];
    }
  }
  return name;
}

std::string ReadArgument(std::string_view line, size_t& i) {
  std::string arg;
  bool quoted = false;
  while (i < line.size() && (quoted || !IsBlank(line[i]))) {
    if (line[i] == '\\') {
      const size_t first = i;
      while (i < line.size() && line[i] == '\\') ++i;
      const size_t count = i - first;
      if (i < line.size() && line[i] == '"') {
        // Three backslashes before a quote give one backslash and a literal quote; four give two
        // backslashes, and the quote toggles grouping.
        arg.append(count / 2, '\\');
        if (count % 2 == 1) {
          arg += '"';
          ++i;
        }
      } else {
        arg.append(count, '\\');
      }
    } else if (line[i] == '"') {
      // Inside a group, "" is one literal quote and the group continues.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        arg += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else {
      arg += line[i++];
    }
  }
  return arg;
}

// Host names to try for a program named on Windows, best first.
std::vector<std::string> ProgramCandidates(const std::string& program) {
  const bool hasFolder = program.find_first_of("/\\") != std::string::npos;
  // A bare name is left to the PATH search of posix_spawnp.
  const std::string mapped = hasFolder ? ToNativePath(program) : program;
  std::vector<std::string> candidates{mapped};
  // "C:\tools\run.exe" yields the mapped run.exe path first, then the mapped run path.
  if (EndsWithIgnoreCase(program, ".exe")) {
    const std::string stem = program.substr(0, program.size() - 4);
    candidates.push_back(hasFolder ? ToNativePath(stem) : stem);
  }
  return candidates;
}

UINT WinExecErrorFor(int error) {
  switch (error) {
    case ENOEXEC:
      return ERROR_BAD_FORMAT;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    default:
      // Any other error, ENOENT included, reads as a missing file.
      return ERROR_FILE_NOT_FOUND;
  }
}

}  // namespace

ProgramStart StartProgram(const std::vector<std::string>& argv) {
  ProgramStart start;
  if (argv.empty() || argv[0].empty()) {
    start.error = EINVAL;
    return start;
  }
  std::lock_guard lock(childrenMutex);
  // Reaping before each spawn keeps ended children from piling up in the list.
  ReapEndedChildren();
  start.error = Spawn(start.pid, argv);
  if (start.error == 0) {
    runningChildren.push_back(start.pid);
  } else {
    // On failure the pid from posix_spawnp is not kept.
    start.pid = -1;
  }
  return start;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  // A line of blanks gives an empty argv.
  if (i == commandLine.size()) return args;
  args.push_back(ReadProgramName(commandLine, i));
  for (;;) {
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    if (i == commandLine.size()) return args;
    args.push_back(ReadArgument(commandLine, i));
  }
}

void SetDocumentViewer(std::string_view program) {
  std::lock_guard lock(viewerMutex);
  documentViewer = program;
}

std::string GetDocumentViewer() {
  std::lock_guard lock(viewerMutex);
  return documentViewer;
}

bool OpenDocument(std::string_view path) {
  if (path.empty()) return false;
  // True means the viewer was started, not that it opened the document.
  return static_cast<bool>(StartProgram({GetDocumentViewer(), ToNativePath(path)}));
}

}  // namespace prtwin

UINT WinExec(LPCSTR commandLine, UINT /*showMode*/) {
  std::vector<std::string> argv = prtwin::SplitCommandLine(commandLine != nullptr ? commandLine : "");
  if (argv.empty() || argv[0].empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return ERROR_FILE_NOT_FOUND;
  }
  int error = ENOENT;
  for (const std::string& program : prtwin::ProgramCandidates(argv[0])) {
    argv[0] = program;
    error = prtwin::StartProgram(argv).error;
    // Only ENOENT moves on to the next candidate; other failures, such as EACCES, are final.
    if (error != ENOENT) break;
  }
  if (error == 0) return 33;  // any value above 31 means started
  const UINT result = prtwin::WinExecErrorFor(error);
  SetLastError(result);
  return result;
}
