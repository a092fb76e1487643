// Runs a program from an argument vector (never a shell) and collects its
// exit status and output.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace prtviewtest {

struct ProcessResult {
  int exitStatus = -1;  // -1: did not exit normally
  std::string out;
  std::string err;
};

// `environment` changes the inherited environment: a value sets the
// variable, nothing removes it.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment = {});

}  // namespace prtviewtest
