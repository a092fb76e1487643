// The fontconfig configuration fonts are matched in.
//
// The system's configuration is dozens of XML files that take fontconfig
// milliseconds to read, a cost that fell on the first panel of a process.
// Matching a LOGFONT needs little of it: where the fonts are, the families
// the generic names stand for, slight hinting and synthetic bold and oblique
// for faces without them. The runtime keeps a configuration of its own with
// just that, built from fontconfig's font caches in a fraction of that time.
// It never becomes fontconfig's current configuration, so a host that draws
// with fontconfig itself keeps its own.
#pragma once

#include <fontconfig/fontconfig.h>

namespace prtwin::gdi {

// Built on first use; the system's whole configuration if the runtime's own
// cannot be built. Null only if fontconfig can build neither.
FcConfig* FontConfiguration();

}  // namespace prtwin::gdi
