// The panel files a check covers: the files named, and the *.tvp files (any
// letter case) in the folders named and every folder below them, symbolic
// links followed. Each file is checked once however it is reached, each
// folder searched once; a link leading back into a folder being searched is
// reported and not followed, so the search always ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check_report.h"

namespace prtview {

struct PanelSearch {
  // In the order of the paths given; inside a folder, by name.
  std::vector<std::string> panels;
  // What was skipped, and why.
  std::vector<Problem> skipped;
};

// Throws Error for a path that names nothing.
PanelSearch FindPanelFiles(const std::vector<std::string>& paths);

bool HasPanelExtension(std::string_view fileName);

}  // namespace prtview
