// File attributes, directory search and folders, with the Win32 names,
// structures and return-value rules. Every path goes through ToNativePath;
// the paths handed back are host paths.
#pragma once

#include <string_view>

#include "prt/wintypes.h"
#include "prtwin/file_time.h"

typedef void* HANDLE;
#ifndef INVALID_HANDLE_VALUE
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
#endif

constexpr DWORD MAX_PATH = 260;

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_ARCHIVE for regular
// files, FILE_ATTRIBUTE_READONLY when the caller may not write (for root:
// when no write bit is set), FILE_ATTRIBUTE_NORMAL when nothing else applies.
DWORD GetFileAttributesA(LPCSTR path);

// `pattern` is a folder path plus a last component with `*` and `?`, matched
// without regard to case; `*.*` matches every name. Lists `.` and `..` in
// every folder but the drive root and `/`. Names come in name order.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// These return the length copied without the zero, or, when the buffer is too
// small, the size needed with the zero (the buffer is left alone).
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
DWORD GetTempPathA(DWORD size, LPSTR buffer);  // TMPDIR or /tmp, ending in `/`
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
// `filePart` (optional) receives where the last component starts in `buffer`.
DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart);

BOOL SetCurrentDirectoryA(LPCSTR path);
// Permissions come from the process umask; `security` is not used.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL DeleteFileA(LPCSTR path);

inline DWORD GetFileAttributes(LPCSTR path) { return GetFileAttributesA(path); }
inline HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* data) { return FindFirstFileA(pattern, data); }
inline BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data) { return FindNextFileA(search, data); }
inline DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) { return GetCurrentDirectoryA(size, buffer); }
inline DWORD GetTempPath(DWORD size, LPSTR buffer) { return GetTempPathA(size, buffer); }
inline UINT GetWindowsDirectory(LPSTR buffer, UINT size) { return GetWindowsDirectoryA(buffer, size); }
inline DWORD GetFullPathName(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
  return GetFullPathNameA(name, size, buffer, filePart);
}
inline BOOL SetCurrentDirectory(LPCSTR path) { return SetCurrentDirectoryA(path); }
inline BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES security) { return CreateDirectoryA(path, security); }
inline BOOL DeleteFile(LPCSTR path) { return DeleteFileA(path); }

namespace prtwin {

// `*` matches any run of characters, `?` one character, both blind to case.
// A pattern ending in `.*` also matches the names its stem matches, so `*.*`
// matches names without a dot as it does on Windows.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace prtwin
