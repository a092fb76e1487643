/*
 * Writes each frame as a PNG, numbering the names from the second frame on, and stops at the first
 * file that cannot be written.
 */
#include "png_output.h"

#include <filesystem>

#include "error.h"
#include "prtwin/screen.h"

namespace prtview {

std::string NumberedFileName(const std::string& file, size_t number) {
  // Numbers 0 and 1 keep the name as given. For example, "out.png" with number 3 becomes
  // "out-3.png", and the directory part is kept.
  if (number <= 1) return file;
  std::filesystem::path path(file);
  path.replace_filename(path.stem().string() + "-" + std::to_string(number) + path.extension().string());
  return path.string();
}

void SaveFramePictures(const std::vector<PanelFrame>& frames, const std::string& file) {
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string name = NumberedFileName(file, i + 1);
    if (!prtwin::SaveWindowPng(frames[i].frame, name.c_str())) throw Error(name + ": cannot write the picture");
  }
}

}  // namespace prtview
