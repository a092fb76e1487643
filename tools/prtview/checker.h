// prtview --check: every panel file loaded through the module as a host
// loads it and unloaded again, nothing shown, each problem printed on `out`.
#pragma once

#include <ostream>

#include "options.h"

namespace prtview {

// Returns the exit status; throws Error for what stops the check early (a
// path that names nothing, a module that cannot be loaded).
int RunCheck(const Options& options, std::ostream& out);

}  // namespace prtview
