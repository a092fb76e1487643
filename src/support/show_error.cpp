#include "support/show_error.h"

#include "prtwin/message_box.h"

namespace prt {

VShowError::VShowError(std::string message)
    : mMessage(std::move(message)),
      mDetails("An internal check of the panel runtime failed. The host application ends now (exit code "
               "0xDEADBEEF).") {}

void VShowError::Execute() {
  MessageBeep(MB_ICONHAND);
  const std::string text = mMessage + "\n\n" + mDetails;
  MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONHAND | MB_TASKMODAL);
}

// The runtime-library version lines of the Windows build have no counterpart
// here: this build checks no library versions.
std::string VShowError::ClipboardText() const {
  return std::string(kCaption) + "\r\n" + mMessage + "\r\n\r\n" + mDetails + "\r\n";
}

}  // namespace prt
