/*
 * Shows the recorder-file dialog and edits the caller's VFileAcceptData in place. Run loads the
 * layout and runs the dialog modally. SetupWindow fills the path field and the check box from the
 * data. CmOk copies the check box back and closes with IDOK, and Browse stores a newly chosen path
 * before doing the same. The data is written only in CmOk and Browse.
 */
#include "controls/file_accept_dialog.h"

#include "controls/recorder_file.h"
#include "platform/framework/check_box.h"
#include "platform/framework/open_save_dialog.h"
#include "resources/dialog_layouts.h"
#include "support/use_rc.h"
#include "support/util.h"

VFileAcceptDialog::VFileAcceptDialog(HWND owner, const prtwin::DialogTemplate& dialogTemplate, VFileAcceptData& data)
    : TDialog(owner, dialogTemplate), mData(data) {}

int VFileAcceptDialog::Run(HWND owner, VFileAcceptData& data) {
  const prtwin::DialogTemplate* dialogTemplate = prt::VStaticLink::LoadDialog(prtres::kFileAcceptDialog);
  // A resource library without this layout gives IDCANCEL, and no dialog is shown.
  if (!dialogTemplate) return IDCANCEL;
  return VFileAcceptDialog(owner, *dialogTemplate, data).Execute();
}

void VFileAcceptDialog::SetupWindow() {
  TDialog::SetupWindow();
  ShowPath();
  if (auto* option = GetControlAs<TCheckBox>(prtres::kFileAcceptOption))
    option->SetCheck(mData.mOption ? BST_CHECKED : BST_UNCHECKED);
}

void VFileAcceptDialog::ShowPath() {
  if (TWindow* path = GetControl(prtres::kFileAcceptPath))
    path->SetCaption(prt::ShortenPathToLength(mData.mPath, prtres::kFileAcceptPathLimit - 1).c_str());
}

bool VFileAcceptDialog::OptionChecked() const {
  const auto* option = GetControlAs<TCheckBox>(prtres::kFileAcceptOption);
  // With no check box in the layout, the option keeps its stored value.
  return option ? option->GetCheck() == BST_CHECKED : mData.mOption;
}

void VFileAcceptDialog::CmOk() {
  mData.mOption = OptionChecked();
  CloseWindow(IDOK);
}

void VFileAcceptDialog::CmButton(int id) {
  if (id == prtres::kFileAcceptBrowse) Browse();
}

// A chosen file is accepted at once; a cancelled choice changes nothing.
void VFileAcceptDialog::Browse() {
  TOpenSaveData choice;
  choice.Filter = prt::kRecorderFileFilter;
  choice.DefExt = prt::kRecorderFileExtension;
  // For "C:\rec\run.prt" the folder ends at the last backslash, so InitialDir is "C:\rec\" and
  // FileName is "run.prt".
  const size_t folderEnd = mData.mPath.find_last_of("/\\");
  if (folderEnd != std::string::npos) choice.InitialDir = mData.mPath.substr(0, folderEnd + 1);
  // A path with no separator is offered whole as the file name, and the initial folder is left
  // unset.
  choice.FileName = mData.mPath.substr(folderEnd == std::string::npos ? 0 : folderEnd + 1);
  // A cancelled Open dialog returns here, leaving both the path and the option as they were.
  if (TOpenSaveDialog(GetHandle(), choice, TOpenSaveDialog::Kind::Open).Execute() != IDOK) return;
  mData.mPath = choice.FileName;
  ShowPath();
  // CmOk also takes the check box state, so accepting a browsed file saves the option too.
  CmOk();
}
