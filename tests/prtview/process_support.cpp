/*
 * Runs one program per call and hands back what it did. The child is started with posix_spawn,
 * with no shell in between. Its standard input comes from /dev/null, and its standard output and
 * error go to two fresh temporary files. The parent waits for it, reads both files back into a
 * ProcessResult and removes them. The child gets the parent's environment with the caller's
 * changes applied.
 */
#include "process_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace prtviewtest {
namespace {

// Drops each inherited entry whose name is a key of changes, then appends name=value for the keys
// that have a value, so a nullopt only removes. An entry without '=' is matched by its whole text,
// because find returns npos and substr then takes everything.
std::vector<std::string> ChangedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) result.push_back(text);
  }
  for (const auto& [name, value] : changes)
    if (value) result.push_back(name + "=" + *value);
  return result;
}

// The pointers point into the strings' buffers, so texts must outlive the result and stay
// unchanged; the trailing null ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TemporaryFile() {
  char name[] = "/tmp/prtview-process-XXXXXX";
  // Closing the descriptor keeps the file on disk, so the child can open it by name.
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return name;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment) {
  const std::string outPath = TemporaryFile();
  const std::string errPath = TemporaryFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both output files already exist, so no O_CREAT is needed; O_TRUNC empties them for the child.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);

  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = ChangedEnvironment(environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> variablePointers = Pointers(variables);
  ProcessResult result;
  pid_t pid = -1;
  // posix_spawn does not search PATH, so argv[0] must be a path to the program; the child's
  // environment is exactly the variables built above.
  if (posix_spawn(&pid, argumentPointers[0], &actions, nullptr, argumentPointers.data(), variablePointers.data()) ==
      0) {
    int status = 0;
    pid_t waited;
    // waitpid is retried when a signal interrupts it.
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // exitStatus stays -1 when the spawn failed, the wait failed, or the child was killed by a
    // signal.
    if (waited == pid && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read even when the spawn failed, in which case both strings are empty.
  result.out = ReadAll(outPath);
  result.err = ReadAll(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return result;
}

}  // namespace prtviewtest
