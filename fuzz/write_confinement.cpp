/*
 * Confines the process with Landlock so that it can write only beneath chosen folders, and gathers
 * libFuzzer's output folders from its arguments. ConfineWritesTo checks the kernel's Landlock
 * version and builds a ruleset that handles file writes, truncation and folder changes. It adds
 * one rule for each allowed path through Allow, then sets no-new-privs and restricts itself.
 */
#include "write_confinement.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

// Older kernel headers lack the third version's right; its bit is fixed.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

namespace fuzzsupport {

namespace {

constexpr __u64 kFileWrites = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_TRUNCATE;
constexpr __u64 kFolderChanges = LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                                 LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR |
                                 LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
                                 LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
                                 LANDLOCK_ACCESS_FS_MAKE_SYM | LANDLOCK_ACCESS_FS_REFER;
// Truncation is handled from the interface's third version on, moving files
// between folders from the second; older kernels handle neither.
constexpr int kNeededVersion = 3;

// Opens the path with O_PATH only to name it in a path-beneath rule; a path that cannot be opened,
// such as a missing folder, makes the rule fail.
bool Allow(int ruleset, const std::filesystem::path& path, __u64 access) {
  const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  landlock_path_beneath_attr rule{};
  rule.allowed_access = access;
  rule.parent_fd = fd;
  const bool added = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
  close(fd);
  return added;
}

}  // namespace

bool ConfineWritesTo(const std::vector<std::filesystem::path>& folders) {
  // With null attributes and the version flag, the call returns the highest supported interface
  // version instead of a ruleset; an error result is negative and so also falls below 3.
  const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (version < kNeededVersion) return false;
  landlock_ruleset_attr attributes{};
  attributes.handled_access_fs = kFileWrites | kFolderChanges;
  const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
  if (ruleset < 0) return false;
  // /dev/null gets only file writes, since a device has no children to create or remove.
  bool confined = Allow(ruleset, "/dev/null", kFileWrites);
  for (const std::filesystem::path& folder : folders)
    confined = confined && Allow(ruleset, folder, kFileWrites | kFolderChanges);
  // No-new-privs must be set before an unprivileged process may restrict itself; the ruleset
  // descriptor is closed whether or not this succeeds.
  confined = confined && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
             syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  close(ruleset);
  return confined;
}

std::vector<std::filesystem::path> FuzzerOutputFolders(int argc, char** argv) {
  std::vector<std::filesystem::path> folders{std::filesystem::current_path()};
  constexpr std::string_view kArtifactPrefix = "-artifact_prefix=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // For example, "-artifact_prefix=out/crash-" becomes the absolute path ending in "out/crash-",
    // whose parent is the out folder.
    if (argument.substr(0, kArtifactPrefix.size()) == kArtifactPrefix)
      folders.push_back(std::filesystem::absolute(argument.substr(kArtifactPrefix.size())).parent_path());
    else if (argument[0] != '-' && std::filesystem::is_directory(argument))
      folders.push_back(std::filesystem::absolute(argument));
  }
  return folders;
}

}  // namespace fuzzsupport
