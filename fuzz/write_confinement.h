// Panels name the files their recorders write, so inputs a fuzzer makes up
// could have the runtime write anywhere the fuzzing user may. The fuzzer
// confines its own writes to the folders it needs, with Landlock.
#pragma once

#include <filesystem>
#include <vector>

namespace fuzzsupport {

// From now on this process (and what it starts) may create, change or
// remove files only beneath `folders`, and write to /dev/null. Reading is
// not restricted. False when the kernel cannot confine the process.
bool ConfineWritesTo(const std::vector<std::filesystem::path>& folders);

// The folders libFuzzer writes to: the corpus folders named on its command
// line and the current folder (crash artifacts), and `-artifact_prefix`'s.
std::vector<std::filesystem::path> FuzzerOutputFolders(int argc, char** argv);

}  // namespace fuzzsupport
