// The small dialog in which the user confirms or changes the file the panel
// recorder writes to, and sets one of its options with a check box: dialog
// 2000 of the resource library. The path shows shortened to fit its field;
// Browse chooses another file and accepts it at once.
#pragma once

#include <string>

#include "platform/framework/dialog.h"

// What the dialog edits; the caller owns it.
struct VFileAcceptData {
  std::string mPath;
  bool mOption = false;
};

class VFileAcceptDialog : public TDialog {
 public:
  VFileAcceptDialog(HWND owner, const prtwin::DialogTemplate& dialogTemplate, VFileAcceptData& data);

  // Runs dialog 2000 over `data`: IDOK with the path and the option taken,
  // IDCANCEL with `data` as it was (also when the resource library has no
  // such dialog).
  static int Run(HWND owner, VFileAcceptData& data);

 protected:
  void SetupWindow() override;
  void CmOk() override;
  void CmButton(int id) override;

 private:
  void Browse();
  void ShowPath();
  bool OptionChecked() const;

  VFileAcceptData& mData;
};
