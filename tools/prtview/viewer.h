// prtview from start to end: the store, the module, the frames, the script,
// then a PNG file or the live display.
#pragma once

#include "options.h"

namespace prtview {

// Returns the exit status; throws Error for what ends prtview early.
int RunViewer(const Options& options);

}  // namespace prtview
