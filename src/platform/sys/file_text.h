// Writing a file's whole text so that a failure never leaves a half-written
// file in its place.
#pragma once

#include <string>

namespace prtwin {

// Replaces the text of the file at `nativePath`, or makes the file. The new
// text goes to a file beside it, which then takes its place with its
// permission bits, so a failed write (a full disk) leaves the old text
// whole; where no file can be made beside it, the file is rewritten in
// place. A new file that cannot be written whole is removed again. Returns
// 0 or the errno of the failure.
int ReplaceFileText(const std::string& nativePath, const std::string& text);

}  // namespace prtwin
