/*
 * Answers the runtime's open and close requests by mapping each name to a native path for the
 * frame list. A failed open prints a warning line and returns 0.
 */
#include "panel_control.h"

#include "error.h"
#include "prtwin/host_path.h"

namespace prtview {

int32_t PanelControl::OpenPanel(const std::string& fileName) {
  switch (mFrames.Open(prtwin::ToNativePath(fileName))) {
    case PanelFrames::OpenResult::Opened:
    case PanelFrames::OpenResult::AlreadyOpen: return 1;
    case PanelFrames::OpenResult::NoSuchFile:
      mWarnings << ErrorLine(fileName + ": no such panel file") << std::flush;
      return 0;
    case PanelFrames::OpenResult::Failed: break;
  }
  mWarnings << ErrorLine(fileName + ": cannot open the panel") << std::flush;
  return 0;
}

int32_t PanelControl::ClosePanel(const std::string& fileName) {
  return mFrames.CloseFile(prtwin::ToNativePath(fileName)) ? 1 : 0;
}

}  // namespace prtview
