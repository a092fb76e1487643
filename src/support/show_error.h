// The failure dialog: shows a failure text and its details modally, beeping
// first, and offers the whole report for the clipboard. On a display it is
// dialog 12554 of the resource library; headless, a message box.
#pragma once

#include <string>

namespace prt {

class VShowError {
 public:
  static constexpr const char* kCaption = "Tolvane";

  explicit VShowError(std::string message);

  // Shows the dialog and returns when the user has closed it.
  void Execute();
  // The report the dialog copies to the clipboard.
  std::string ClipboardText() const;
  const std::string& Message() const { return mMessage; }
  const std::string& Details() const { return mDetails; }

 private:
  std::string mMessage;
  std::string mDetails;
};

}  // namespace prt
