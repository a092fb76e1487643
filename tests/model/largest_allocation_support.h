// The largest single allocation through operator new since the last reset:
// shows whether reading held a whole input in memory.
#pragma once

#include <cstddef>

namespace modeltest {

void ResetLargestAllocation();
size_t LargestAllocation();

}  // namespace modeltest
