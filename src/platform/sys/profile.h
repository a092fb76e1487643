// Private-profile (INI) settings files with the Win32 reading and writing
// rules: names compared without regard to case, `;` comment lines, values
// trimmed and unquoted, the first entry of a key winning, and blocks of one
// section merged. A file name without a folder is looked up in the Windows
// directory (see GetWindowsDirectoryA); other names go through ToNativePath.
#pragma once

#include "prt/wintypes.h"

// Copies the value of `key` in `section`, or `defaultValue` without its
// trailing blanks when there is none; cut to size - 1 characters. A null key
// lists the section's keys, a null section lists the section names, each
// zero-terminated with an extra zero at the end (size - 2 when cut). Returns
// the count of characters copied, not counting the final zero.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);

// The leading decimal integer of the value (optional sign; 0 when the value
// has none), or `defaultValue` when the key is missing.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName);

// Lists the section's entries as `key=value` strings (values as written,
// quotes kept), in the same list form as the names.
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);

// Sets a key (creating the file or section when needed), deletes it when
// `value` is null, or deletes the whole section when `key` is null. Other
// lines and comments stay. Names and values holding a line break are refused
// (ERROR_INVALID_PARAMETER): they would corrupt the file.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

inline DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                     LPCSTR fileName) {
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}
inline UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}
inline DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName) {
  return GetPrivateProfileSectionNamesA(buffer, size, fileName);
}
inline DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
  return GetPrivateProfileSectionA(section, buffer, size, fileName);
}
inline BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  return WritePrivateProfileStringA(section, key, value, fileName);
}
