/*
 * Serves GetOpenFileNameA and GetSaveFileNameA by turning the OPENFILENAMEA into a request for the
 * current UI responder. Each answer is checked against the structure's flags, and an accepted path
 * is written back. RunFileDialog checks the structure and RequestFor copies what the responder
 * needs. ChoosePath then loops, showing warning boxes, until a path is accepted or the responder
 * cancels, and WriteChosenPath fills the output buffers and offsets. Errors go to a per-thread
 * value that CommDlgExtendedError returns; each call first resets it to 0, so a cancel reports 0.
 */
#include "platform/ui/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/file_system.h"
#include "prtwin/message_box.h"
#include "prtwin/ui_responder.h"

namespace {

using prtwin::FileDialogRequest;

// Per thread, so a dialog on one thread does not change what CommDlgExtendedError returns on
// another.
thread_local DWORD lastDialogError = 0;

// The filter is pairs of zero-terminated strings, a description then its patterns, ended by an
// empty string; "Text", "*.txt" and then an empty string give one filter.
std::vector<prtwin::FileFilter> ParseFilters(LPCSTR filter) {
  std::vector<prtwin::FileFilter> filters;
  if (filter == nullptr) return filters;
  while (*filter != '\0') {
    prtwin::FileFilter entry;
    entry.description = filter;
    filter += entry.description.size() + 1;
    if (*filter == '\0') break;  // a description without patterns ends the list
    entry.patterns = filter;
    filter += entry.patterns.size() + 1;
    filters.push_back(std::move(entry));
  }
  return filters;
}

std::string TextOrEmpty(LPCSTR text) { return text != nullptr ? text : ""; }

FileDialogRequest RequestFor(FileDialogRequest::Kind kind, const OPENFILENAMEA& ofn) {
  FileDialogRequest request;
  request.kind = kind;
  request.owner = ofn.hwndOwner;
  request.title = ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : kind == FileDialogRequest::Kind::Open ? "Open" : "Save As";
  request.filters = ParseFilters(ofn.lpstrFilter);
  request.filterIndex = ofn.nFilterIndex;
  request.initialDirectory = TextOrEmpty(ofn.lpstrInitialDir);
  // strnlen keeps the read of the initial name within nMaxFile characters, even when the buffer
  // has no terminating zero.
  request.initialFile.assign(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
  request.defaultExtension = TextOrEmpty(ofn.lpstrDefExt);
  request.flags = ofn.Flags;
  return request;
}

// Both '/' and '\\' count as separators; for "a/b.txt" the name starts at 2.
size_t FileNameOffset(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

std::string WithDefaultExtension(std::string path, const std::string& extension) {
  // The extension is added only when the name part has no dot: "dir.v/report" with "txt" becomes
  // "dir.v/report.txt", while "report." stays as it is.
  if (!extension.empty() && path.find('.', FileNameOffset(path)) == std::string::npos) path += "." + extension;
  return path;
}

bool FolderExists(const std::string& path) {
  const size_t offset = FileNameOffset(path);
  if (offset == 0) return true;  // the current directory
  // The folder part keeps its trailing separator, for example "a/" for "a/b.txt".
  const DWORD attributes = GetFileAttributesA(path.substr(0, offset).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Why the dialog would not close on `path`, as the text of its warning box.
std::optional<std::string> Refusal(const FileDialogRequest& request, const std::string& path) {
  // OFN_FILEMUSTEXIST also triggers the folder check, so a missing folder is reported before a
  // missing file.
  if ((request.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !FolderExists(path)) {
    return path + "\nPath does not exist.\nCheck the path and try again.";
  }
  if ((request.flags & OFN_FILEMUSTEXIST) != 0 && !FileExists(path)) {
    return path + "\nFile not found.\nCheck the file name and try again.";
  }
  return std::nullopt;
}

bool ConfirmsOverwrite(const FileDialogRequest& request, const std::string& path) {
  if (request.kind != FileDialogRequest::Kind::Save || (request.flags & OFN_OVERWRITEPROMPT) == 0 ||
      !FileExists(path)) {
    return true;
  }
  const std::string text = path + " already exists.\nDo you want to replace it?";
  // Only Yes accepts the path; No sends the user back to choose again.
  return MessageBoxA(request.owner, text.c_str(), request.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// Asks the responder until it cancels or gives a path the dialog accepts.
std::optional<std::string> ChoosePath(FileDialogRequest& request) {
  for (;;) {
    const std::optional<std::string> answer = prtwin::CurrentUiResponder().AnswerFileDialog(request);
    if (!answer) return std::nullopt;
    std::string path = WithDefaultExtension(*answer, request.defaultExtension);
    if (const std::optional<std::string> refusal = Refusal(request, path)) {
      MessageBoxA(request.owner, refusal->c_str(), request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    } else if (ConfirmsOverwrite(request, path)) {
      return path;
    }
    // A refused or declined path becomes the next initial file, so the responder starts again from
    // it.
    request.initialFile = std::move(path);
  }
}

// Gives the offset just past the name's last dot, 0 when the name ends in a dot, and the path
// length when the name has no dot; for "a/b.txt" the result is 4.
WORD ExtensionOffset(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < FileNameOffset(path)) return static_cast<WORD>(path.size());
  return dot + 1 == path.size() ? 0 : static_cast<WORD>(dot + 1);
}

BOOL WriteChosenPath(OPENFILENAMEA& ofn, const std::string& path) {
  // A path of nMaxFile characters or more leaves no room for its zero. The first two bytes then
  // receive the size needed, capped at 0xFFFF, and the call fails with FNERR_BUFFERTOOSMALL.
  if (path.size() >= ofn.nMaxFile) {
    if (ofn.nMaxFile >= 2) {
      const WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
    }
    lastDialogError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  ofn.nFileOffset = static_cast<WORD>(FileNameOffset(path));
  ofn.nFileExtension = ExtensionOffset(path);
  // The title buffer gets the name without its folder, cut to nMaxFileTitle - 1 characters and
  // always zero-terminated.
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    const std::string name = path.substr(ofn.nFileOffset);
    const size_t count = std::min<size_t>(name.size(), ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, name.data(), count);
    ofn.lpstrFileTitle[count] = '\0';
  }
  return TRUE;
}

BOOL RunFileDialog(FileDialogRequest::Kind kind, OPENFILENAMEA* ofn) {
  lastDialogError = 0;
  // Both the full structure size and the version-4.00 size are accepted.
  if (ofn == nullptr || (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400A)) {
    lastDialogError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    lastDialogError = CDERR_INITIALIZATION;
    return FALSE;
  }
  FileDialogRequest request = RequestFor(kind, *ofn);
  const std::optional<std::string> path = ChoosePath(request);
  // A cancel returns FALSE and leaves the error at 0.
  return path ? WriteChosenPath(*ofn, *path) : FALSE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(FileDialogRequest::Kind::Open, ofn); }

BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(FileDialogRequest::Kind::Save, ofn); }

DWORD CommDlgExtendedError() { return lastDialogError; }
