// Per-thread last-error code and the process error mode, as the Win32 calls
// of this layer report them.
#pragma once

#include "prt/wintypes.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_INVALID_MSGBOX_STYLE = 1438;

DWORD GetLastError();
void SetLastError(DWORD error);

// Error-mode flags. The mode is kept as state only: this layer never shows a
// system error box, whatever the mode says.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr UINT SEM_NOALIGNMENTFAULTEXCEPT = 0x0004;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

UINT SetErrorMode(UINT mode);  // returns the previous mode
UINT GetErrorMode();

namespace prtwin {

// Win32 error code for a failed file-system call on `nativePath`: a missing
// name is ERROR_FILE_NOT_FOUND when its folder exists, else
// ERROR_PATH_NOT_FOUND, and so on.
DWORD Win32ErrorFromErrno(int error, const char* nativePath);

// Sets the last error from errno for `nativePath`; for one-line failure paths.
void SetLastErrorFromErrno(int error, const char* nativePath);

}  // namespace prtwin
