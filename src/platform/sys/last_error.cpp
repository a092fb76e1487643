/*
 * Keeps the Win32 last error for each thread and the process-wide error mode. It also translates
 * errno values from file-system calls into Win32 codes, using the path to tell a missing file from
 * a missing folder chain.
 */
#include "platform/sys/last_error.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

// thread_local, so each thread reads back only the errors its own calls set.
thread_local DWORD lastError = ERROR_SUCCESS;
std::atomic<UINT> errorMode{0};

bool ParentFolderExists(const char* nativePath) {
  std::string path(nativePath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  // Trailing slashes are dropped first: the parent of "a" is ".", of "/a" is "/", and of "/x/y/"
  // is "/x".
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat info;
  return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

UINT SetErrorMode(UINT mode) { return errorMode.exchange(mode); }

UINT GetErrorMode() { return errorMode.load(); }

namespace prtwin {

DWORD Win32ErrorFromErrno(int error, const char* nativePath) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      // ENOENT becomes file-not-found only when the parent is an existing directory; otherwise the
      // folder chain itself is broken.
      return ParentFolderExists(nativePath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR: {
      // Windows tells a file given where a folder was expected from a
      // broken folder chain.
      struct stat info;
      return stat(nativePath, &info) == 0 ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND;
    }
    case ENAMETOOLONG:
      // An over-long name is reported as a bad path, like a missing folder.
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    default:
      // Any errno not listed above becomes ERROR_GEN_FAILURE.
      return ERROR_GEN_FAILURE;
  }
}

void SetLastErrorFromErrno(int error, const char* nativePath) {
  SetLastError(Win32ErrorFromErrno(error, nativePath));
}

}  // namespace prtwin
