// Frames saved as PNG files: the first under the name given, the others with
// "-2", "-3" ... before the extension.
#pragma once

#include <string>
#include <vector>

#include "panel_windows.h"

namespace prtview {

// The file for the `number`-th frame (from 1).
std::string NumberedFileName(const std::string& file, size_t number);

// Throws Error naming a file that cannot be written.
void SaveFramePictures(const std::vector<PanelFrame>& frames, const std::string& file);

}  // namespace prtview
