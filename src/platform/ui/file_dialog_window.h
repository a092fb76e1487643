// The Open and Save As dialogs as a window: the folder shown, its entries
// (folders first, in brackets, then the files the chosen filter takes), the
// name field, the filters, and OK and Cancel. Opening a folder (a double
// click, Enter on it, or its name typed) lists it; a file chosen or a name
// typed ends the dialog with the path. The caller applies the request's
// flags to the answer (a file that must exist, the overwrite question).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/dialog.h"
#include "prtwin/ui_responder.h"

namespace prtwin {

// The dialog's controls, laid out before the window is made from them.
class FileDialogLayout {
 protected:
  explicit FileDialogLayout(const FileDialogRequest& request);

  std::string mCaption;
  std::vector<DialogItemTemplate> mItems;
  DialogTemplate mLayoutTemplate;
};

class TFileDialogWindow : private FileDialogLayout, public TDialog {
 public:
  static constexpr int kFolderId = 1088;
  static constexpr int kEntriesId = 1120;
  static constexpr int kFilterId = 1136;
  static constexpr int kNameId = 1152;

  explicit TFileDialogWindow(const FileDialogRequest& request);

  // After Execute returned IDOK: the path chosen.
  const std::string& GetChosenPath() const { return mChosen; }
  // The folder listed now.
  const std::string& GetFolder() const { return mFolder; }

 protected:
  void SetupWindow() override;
  void EvCommand(UINT id, HWND control, UINT notifyCode) override;
  void CmOk() override;

 private:
  void OpenFolder(const std::string& folder);
  void FillEntries();
  std::vector<std::string> Patterns() const;
  // The entry selected in the list: its name, and whether it is a folder.
  bool SelectedEntry(std::string& name, bool& folder) const;
  void EntryClicked(bool doubleClick);
  std::string PathOf(const std::string& name) const;

  FileDialogRequest mRequest;
  std::string mFolder;
  std::string mChosen;
};

}  // namespace prtwin
