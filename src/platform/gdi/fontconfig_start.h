// fontconfig reads its whole configuration, dozens of files, the first time
// it is used, and the first text drawn sets up FreeType and cairo's font
// machinery: milliseconds that would fall on the first panel. The platform
// library does both on a thread of its own when it is loaded, long before a
// host shows its first panel as a rule.
#pragma once

namespace prtwin::gdi {

// Returns once fontconfig is ready, reading its configuration here if the
// start-up thread has not begun to.
void WaitForFontConfig();

}  // namespace prtwin::gdi
