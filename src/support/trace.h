// The diagnostic trace: formatted text for whoever debugs the runtime,
// written to standard error in a debug build and nowhere in a release build.
#pragma once

namespace prt {

[[gnu::format(printf, 1, 2)]] void Trace(const char* format, ...);

}  // namespace prt
