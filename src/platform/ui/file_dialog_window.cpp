/*
 * Builds and runs the Open and Save As window for a FileDialogRequest. FileDialogLayout is the
 * first base, so the caption, the item templates and mLayoutTemplate exist before TDialog's
 * constructor reads that template. SetupWindow fills the filter list, picks the starting folder
 * and name, and lists the folder through OpenFolder and FillEntries. List clicks, filter changes
 * and OK then arrive through EvCommand and CmOk. A folder is opened in place, and any other name
 * becomes mChosen and ends the dialog with IDOK. mFolder is the shared state: PathOf resolves
 * every relative name against it.
 */
#include "platform/ui/file_dialog_window.h"

#include <algorithm>

#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/list_box.h"
#include "platform/framework/static.h"
#include "platform/sys/file_system.h"
#include "prtwin/host_path.h"
#include "prtwin/message_box.h"

namespace prtwin {
namespace {

constexpr int kWidth = 430;
constexpr int kHeight = 282;
// The item data that marks folder entries in the list; files are added without setting item data,
// and SelectedEntry tells the two apart by this value alone.
constexpr LPARAM kFolderEntry = 1;

// A path that does not exist gives INVALID_FILE_ATTRIBUTES and so counts as no folder.
bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string CurrentFolder() {
  char folder[4096] = {};
  // A return of 0 means failure, and a return of at least the buffer size is the size needed; both
  // fall back to "/".
  const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  return length > 0 && length < sizeof folder ? folder : "/";
}

// A lone "/" is kept so the root stays a path: "/usr//" becomes "/usr", and "/" stays "/".
std::string WithoutLastSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The folder and the name of a path, either possibly empty.
std::pair<std::string, std::string> Split(const std::string& path) {
  // Examples: "/a/b.txt" gives {"/a", "b.txt"}; "/b.txt" gives {"/", "b.txt"}, because a separator
  // at 0 keeps the root; "b.txt" gives {"", "b.txt"}; "/a/" gives {"/a", ""}.
  const size_t separator = path.find_last_of('/');
  if (separator == std::string::npos) return {std::string(), path};
  return {path.substr(0, separator == 0 ? 1 : separator), path.substr(separator + 1)};
}

// "*.txt;*.log" becomes {"*.txt", "*.log"}. Empty pieces from ";;" or a trailing ';' are dropped,
// and an empty string gives no pattern, so no file matches. The loop runs while start <= size so
// that the last piece, whose end is the size, is taken; start then passes the size and the loop
// ends.
std::vector<std::string> SplitPatterns(const std::string& patterns) {
  std::vector<std::string> split;
  size_t start = 0;
  while (start <= patterns.size()) {
    const size_t end = std::min(patterns.find(';', start), patterns.size());
    if (end > start) split.push_back(patterns.substr(start, end - start));
    start = end + 1;
  }
  return split;
}

}  // namespace

FileDialogLayout::FileDialogLayout(const FileDialogRequest& request) : mCaption(request.title) {
  using Kind = DialogControlKind;
  const bool save = request.kind == FileDialogRequest::Kind::Save;
  mItems = {
      {Kind::Static, -1, "Look in:", 10, 12, 70, 16, 0, 0},
      {Kind::Static, TFileDialogWindow::kFolderId, "", 84, 12, 336, 16, SS_NOPREFIX, 0},
      {Kind::ListBox, TFileDialogWindow::kEntriesId, "", 10, 34, 410, 160, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 0},
      {Kind::Static, -1, "File name:", 10, 210, 86, 16, 0, 0},
      {Kind::Edit, TFileDialogWindow::kNameId, "", 100, 206, 230, 22, WS_TABSTOP, 0},
      {Kind::Static, -1, "Files of type:", 10, 244, 86, 16, 0, 0},
      {Kind::ComboBox, TFileDialogWindow::kFilterId, "", 100, 240, 230, 150, WS_TABSTOP | CBS_DROPDOWNLIST, 0},
      {Kind::PushButton, IDOK, save ? "Save" : "Open", 340, 205, 80, 24, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {Kind::PushButton, IDCANCEL, "Cancel", 340, 239, 80, 24, WS_TABSTOP, 0},
  };
  // The template points into mCaption and mItems, so mItems must not change after this line.
  mLayoutTemplate = DialogTemplate{0, mCaption.c_str(), kWidth, kHeight, mItems.data(), uint32_t(mItems.size())};
}

TFileDialogWindow::TFileDialogWindow(const FileDialogRequest& request)
    : FileDialogLayout(request), TDialog(request.owner, mLayoutTemplate), mRequest(request) {}

void TFileDialogWindow::SetupWindow() {
  TDialog::SetupWindow();
  auto* filter = GetControlAs<TComboBox>(kFilterId);
  for (const FileFilter& entry : mRequest.filters) filter->AddString(entry.description);
  // filterIndex is 1-based as in OPENFILENAMEA: 2 selects entry 1, and 0 or a value past the list
  // selects the first filter.
  const int chosenFilter = int(mRequest.filterIndex) - 1;
  filter->SetSelIndex(chosenFilter >= 0 && chosenFilter < filter->GetCount() ? chosenFilter : 0);

  // The folder comes from initialDirectory, else from initialFile's folder, else from the current
  // folder; a folder that does not exist also falls back to the current one.
  const auto [fileFolder, fileName] = Split(ToNativePath(mRequest.initialFile));
  std::string folder = !mRequest.initialDirectory.empty() ? ToNativePath(mRequest.initialDirectory) : fileFolder;
  if (folder.empty() || !IsFolder(folder)) folder = CurrentFolder();
  OpenFolder(folder);
  auto* name = GetControlAs<TEdit>(kNameId);
  name->SetCaption(fileName.c_str());
  // The whole initial name is selected and focused, so typing replaces it.
  name->SetSelection(0, int(fileName.size()));
  name->SetFocus();
}

void TFileDialogWindow::OpenFolder(const std::string& folder) {
  mFolder = WithoutLastSeparator(folder);
  GetControl(kFolderId)->SetCaption(mFolder.c_str());
  FillEntries();
}

// With no selection, or with more combo entries than filters, every file matches "*".
std::vector<std::string> TFileDialogWindow::Patterns() const {
  const int index = GetControlAs<TComboBox>(kFilterId)->GetSelIndex();
  if (index < 0 || size_t(index) >= mRequest.filters.size()) return {"*"};
  return SplitPatterns(mRequest.filters[size_t(index)].patterns);
}

// Folders are added as they are found, as "[name]" with kFolderEntry, whatever the filter says.
// Matching files are gathered and added after the loop, so they come after every folder.
void TFileDialogWindow::FillEntries() {
  auto* entries = GetControlAs<TListBox>(kEntriesId);
  entries->ClearList();
  const std::vector<std::string> patterns = Patterns();
  std::vector<std::string> files;
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((mFolder == "/" ? "/*" : mFolder + "/*").c_str(), &found);
  // A folder that cannot be searched leaves the list empty.
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    // "." is skipped, but ".." stays so the user can go up.
    if (name == ".") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      entries->SetItemData(entries->AddString("[" + name + "]"), kFolderEntry);
    } else if (std::any_of(patterns.begin(), patterns.end(),
                           [&](const std::string& pattern) { return MatchesWildcard(pattern, name); })) {
      files.push_back(name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  for (const std::string& file : files) entries->AddString(file);
}

bool TFileDialogWindow::SelectedEntry(std::string& name, bool& folder) const {
  const auto* entries = GetControlAs<TListBox>(kEntriesId);
  const int selected = entries->GetSelIndex();
  if (selected < 0) return false;
  name = entries->GetString(selected);
  folder = entries->GetItemData(selected) == kFolderEntry;
  // For example, "[docs]" becomes "docs". With no selection the outputs are left untouched.
  if (folder) name = name.substr(1, name.size() - 2);  // without its brackets
  return true;
}

std::string TFileDialogWindow::PathOf(const std::string& name) const {
  // ".." gives the parent: "/a/b" gives "/a", and "/a" or "/" gives "/".
  if (name == "..") return Split(mFolder).first.empty() ? mFolder : Split(mFolder).first;
  const std::string native = ToNativePath(name);
  // An absolute name is used as it is; a relative one is joined to mFolder, so "x.txt" gives
  // "/x.txt" at the root and "/a/x.txt" in "/a".
  if (!native.empty() && native[0] == '/') return native;
  return (mFolder == "/" ? "/" : mFolder + "/") + native;
}

void TFileDialogWindow::EntryClicked(bool doubleClick) {
  std::string name;
  bool folder = false;
  if (!SelectedEntry(name, folder)) return;
  // A folder reacts only to a double click; a file's name is copied on any click, and a double
  // click also accepts it.
  if (folder) {
    if (doubleClick) OpenFolder(PathOf(name));
    return;
  }
  GetControl(kNameId)->SetCaption(name.c_str());
  if (doubleClick) CmOk();
}

void TFileDialogWindow::EvCommand(UINT id, HWND control, UINT notifyCode) {
  if (int(id) == kEntriesId && (notifyCode == LBN_SELCHANGE || notifyCode == LBN_DBLCLK)) {
    EntryClicked(notifyCode == LBN_DBLCLK);
  } else if (int(id) == kFilterId && notifyCode == CBN_SELCHANGE) {
    FillEntries();
  } else {
    // OK and Cancel among them reach TDialog here.
    TDialog::EvCommand(id, control, notifyCode);
  }
}

// Enter in the list opens the folder selected there; otherwise the name
// typed decides: a folder is opened, anything else is the answer.
void TFileDialogWindow::CmOk() {
  std::string entry;
  bool folder = false;
  // The focus test lets Enter in the list open the selected folder instead of taking the name
  // field.
  if (::GetFocus() == GetControl(kEntriesId)->GetHandle() && SelectedEntry(entry, folder) && folder) {
    OpenFolder(PathOf(entry));
    return;
  }
  const std::string name = GetControl(kNameId)->GetWindowText();
  // An empty name leaves the dialog open.
  if (name.empty()) return;
  const std::string path = PathOf(name);
  if (IsFolder(path)) {
    OpenFolder(path);
    GetControl(kNameId)->SetCaption("");
    return;
  }
  // mChosen is set before CloseWindow so GetChosenPath can read it after Execute. Existence and
  // overwrite checks are left to the caller.
  mChosen = path;
  CloseWindow(IDOK);
}

}  // namespace prtwin
