#include "platform/framework/open_save_dialog.h"

#include <algorithm>
#include <vector>

#include "prtwin/message_box.h"

namespace {

// Room for any path the host can name, so a chosen name is never cut.
constexpr size_t kMaxPath = 4096;

// "a|b|c|d|" -> "a\0b\0c\0d\0\0", as OPENFILENAMEA wants it.
std::string ZeroSeparated(std::string filter) {
  std::replace(filter.begin(), filter.end(), '|', '\0');
  if (filter.empty() || filter.back() != '\0') filter += '\0';
  return filter + '\0';
}

// "*.asc" and "asc" give "asc"; a wildcard gives nothing.
std::string PlainExtension(std::string extension) {
  if (extension.rfind("*.", 0) == 0) extension.erase(0, 2);
  return extension.find_first_of("*?") == std::string::npos ? extension : std::string();
}

}  // namespace

int TOpenSaveDialog::Execute() {
  const std::string filter = ZeroSeparated(mData.Filter);
  const std::string extension = PlainExtension(mData.DefExt);
  std::vector<char> file(std::max(kMaxPath, mData.FileName.size() + 1), '\0');
  std::copy(mData.FileName.begin(), mData.FileName.end(), file.begin());
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = mOwner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrInitialDir = mData.InitialDir.empty() ? nullptr : mData.InitialDir.c_str();
  ofn.lpstrTitle = mData.Title.empty() ? nullptr : mData.Title.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  ofn.Flags = mData.Flags;
  const BOOL chosen = mKind == Kind::Open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
  if (!chosen) return IDCANCEL;
  mData.FileName = file.data();
  return IDOK;
}
