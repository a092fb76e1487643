// Small helpers for files, folders, programs and path display. Paths may be
// written as on Windows; they go through the platform's path mapping.
#pragma once

#include <string>
#include <string_view>

#include "prt/wintypes.h"

namespace prt {

// True for an existing file that is not a directory.
bool IsExistingFile(const char* path);
bool IsExistingDirectory(const char* path);

// Copies into `buffer` the first of these that fits it (with its zero) and is
// an existing directory: the system's temporary path, the Windows directory,
// the drive root ("C:\"). False, with an empty buffer, when none qualifies.
bool GetTempDirectory(LPSTR buffer, DWORD size);

// Fits a path into `maxWidth` pixels of `window`'s font (the default font
// when the window has none or there is no window), for display only:
//  1. a path that fits is returned unchanged;
//  2. else the folders after the first component are dropped one by one,
//     from the left, and stand as "[..]" between separators:
//     "C:\Panels\Motor\Test\a.tvp" -> "C:\[..]\Test\a.tvp". The first
//     component (drive or top folder) and the last stay;
//  3. if even "C:\[..]\a.tvp" is too wide, the path is cut at the end and
//     "[..]" appended, as much of it kept as fits: "C:\Pan[..]";
//  4. when not even "[..]" fits, the result is "[..]".
// The separator of the marker is the one the path uses ('\' if it has any).
std::string ShortenPathForDisplay(HWND window, std::string_view path, int maxWidth);
// The same rules for a field of `maxLength` characters.
std::string ShortenPathToLength(std::string_view path, size_t maxLength);

// Starts a command line (program and arguments, split by the Windows rules,
// no shell); true when the program started.
bool StartCommandLine(const char* commandLine, UINT showMode);

}  // namespace prt
