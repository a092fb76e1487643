/*
 * Carries out Win32 file, folder and search calls on POSIX calls, reporting failures through
 * SetLastError. FindFirstFileA splits the pattern, lists and stats every match up front into a
 * heap FindSearch, and hands back that object's address as the HANDLE. FindNextFileA and FindClose
 * only accept a handle found in liveSearches, always under searchesMutex. The folder getters share
 * CopyPathOut's rule for the buffer size.
 */
#include "platform/sys/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/sys/ascii_case.h"
#include "platform/sys/last_error.h"
#include "prtwin/host_path.h"

namespace {

// Checks one permission class, as the kernel does: root passes on any write bit, and the owner is
// judged by the user bit alone. For example, a file owned by the caller with mode 0066 counts as
// not writable.
bool WritableByCaller(const struct stat& info) {
  const uid_t user = geteuid();
  if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
  if (info.st_gid == getegid() || group_member(info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

// Neither folders nor regular files, such as a writable FIFO, gather no bits and report
// FILE_ATTRIBUTE_NORMAL; a read-only FIFO reports FILE_ATTRIBUTE_READONLY alone.
DWORD AttributesOf(const struct stat& info) {
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISREG(info.st_mode)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
  if (!WritableByCaller(info)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

// FILETIME counts 100 ns ticks since 1601, so seconds are shifted to that epoch, scaled by 10^7,
// and nanoseconds / 100 are added. For example, tv_sec 0 and tv_nsec 250 give 116444736000000000 +
// 2 ticks, split into low and high 32 bits.
FILETIME FileTimeOf(const timespec& time) {
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ULL;
  const uint64_t ticks = (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ULL +
                         static_cast<uint64_t>(time.tv_nsec) / 100;
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAA FindDataOf(const std::string& name, const struct stat& info) {
  WIN32_FIND_DATAA data{};
  data.dwFileAttributes = AttributesOf(info);
  // stat keeps no creation time here, so the status-change time st_ctim fills this field.
  data.ftCreationTime = FileTimeOf(info.st_ctim);
  data.ftLastAccessTime = FileTimeOf(info.st_atim);
  data.ftLastWriteTime = FileTimeOf(info.st_mtim);
  // Folders report size 0, as Windows lists them.
  const uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  // Longer names are cut to MAX_PATH - 1 bytes so that cFileName always ends in a zero.
  const size_t length = std::min<size_t>(name.size(), MAX_PATH - 1);
  std::memcpy(data.cFileName, name.data(), length);
  data.cFileName[length] = '\0';
  return data;
}

// `.` and `..` first, then names in case-blind order (exact order on ties).
bool ListsBefore(const std::string& a, const std::string& b) {
  // Ranks `.` as 0, `..` as 1 and every other name as 2.
  const auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  const auto lowerLess = [](char x, char y) { return prtwin::ToLowerAscii(x) < prtwin::ToLowerAscii(y); };
  // The two case-blind compares decide unless the names differ only in case. Plain byte order then
  // breaks the tie, so "A" sorts before "a" and sorting stays a strict order.
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess)) return false;
  return a < b;
}

// Compares device and inode, so two spellings or links that lead to one folder count as the same.
// It is false when either stat fails.
bool SameFolder(const std::string& a, const std::string& b) {
  struct stat infoA, infoB;
  return stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
         infoA.st_ino == infoB.st_ino;
}

// Windows lists `.` and `..` in every folder but a drive's root.
bool IsRootFolder(const std::string& folder) {
  return SameFolder(folder, "/") || SameFolder(folder, prtwin::GetDriveRoot());
}

// Holds a snapshot of the matches taken by FindFirstFileA. `next` is the index that the next
// FindNextFileA hands out, so files added later are never seen.
struct FindSearch {
  std::vector<WIN32_FIND_DATAA> found;
  size_t next = 0;
};

std::mutex searchesMutex;
// Holds each search handed out and not yet closed. A handle is dereferenced only after it is found
// here, so an unknown or closed handle gets ERROR_INVALID_HANDLE.
std::unordered_set<FindSearch*> liveSearches;

// Splits a search pattern into its folder (as a host path) and last component.
void SplitPattern(std::string_view pattern, std::string& folder, std::string& namePattern) {
  // Either slash kind separates components. "C:\dir\*.ini" gives folder "C:\dir\" and pattern
  // "*.ini". "C:*.ini" gives folder "C:". "*.ini" gives the current folder ".".
  const size_t separator = pattern.find_last_of("/\\");
  std::string_view folderPart;
  if (separator != std::string_view::npos) {
    folderPart = pattern.substr(0, separator + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    folderPart = pattern.substr(0, 2);
  }
  namePattern = pattern.substr(folderPart.size());
  folder = folderPart.empty() ? "." : prtwin::ToNativePath(folderPart);
}

// Fills `found` with the matching names of `folder`; returns 0 or an errno.
int ListMatches(const std::string& folder, const std::string& namePattern, std::vector<WIN32_FIND_DATAA>& found) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return errno;
  const bool listDots = !IsRootFolder(folder);
  std::vector<std::string> names;
  // readdir gives no set order, so the names are collected here and sorted below.
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if ((name == "." || name == "..") && !listDots) continue;
    if (prtwin::MatchesWildcard(namePattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), ListsBefore);
  for (const std::string& name : names) {
    struct stat info;
    // A dangling link is still listed, with what the link itself says.
    if (fstatat(dirfd(dir), name.c_str(), &info, 0) == 0 ||
        fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      found.push_back(FindDataOf(name, info));
    }
  }
  // The folder stays open until this point because fstatat resolves names through dirfd(dir).
  closedir(dir);
  return 0;
}

// A null buffer or too small a buffer returns the size needed, counting the zero. For example,
// "/tmp/" (5 chars) with size 5 returns 6 and leaves the buffer untouched; with size 6 it copies 6
// bytes and returns 5.
DWORD CopyPathOut(const std::string& path, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || path.size() >= size) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

std::string FullNativePath(std::string_view name) {
  std::string path = prtwin::ToNativePath(name);
  // An absolute result is final; a relative one is joined to the current folder and converted
  // again.
  if (!path.empty() && path[0] == '/') return path;
  return prtwin::ToNativePath(prtwin::CurrentNativeDirectory() + "/" + path);
}

// A null or empty name fails with `error`, as each call does on Windows.
bool NamesAPath(LPCSTR path, DWORD error) {
  if (path != nullptr && *path != '\0') return true;
  SetLastError(error);
  return false;
}

}  // namespace

namespace prtwin {

// Matches greedily and backs up to the last `*` on a mismatch, letting that star take one more
// character. For example, "a*c" against "abcbc" first matches the c at index 2. The leftover "bc"
// sends it back to the star, which grows until the final c matches the last character.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || prtwin::ToLowerAscii(pattern[p]) == prtwin::ToLowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  if (p == pattern.size()) return true;
  // Strips `.*` and retries. For example, "*.*" against "readme" stops at the unmatched `.`, then
  // "*" matches.
  return pattern.ends_with(".*") && MatchesWildcard(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace prtwin

DWORD GetFileAttributesA(LPCSTR path) {
  if (!NamesAPath(path, ERROR_PATH_NOT_FOUND)) return INVALID_FILE_ATTRIBUTES;
  const std::string native = prtwin::ToNativePath(path);
  struct stat info;
  // stat follows links, so a dangling link fails here.
  if (stat(native.c_str(), &info) != 0) {
    prtwin::SetLastErrorFromErrno(errno, native.c_str());
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(info);
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string folder, namePattern;
  SplitPattern(pattern, folder, namePattern);
  auto search = std::make_unique<FindSearch>();
  // Reaching a missing folder or a file used as a folder both report ERROR_PATH_NOT_FOUND. On
  // either failure the unique_ptr frees the search and no handle is made.
  if (const int error = ListMatches(folder, namePattern, search->found); error != 0) {
    SetLastError(error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND : prtwin::Win32ErrorFromErrno(error, folder.c_str()));
    return INVALID_HANDLE_VALUE;
  }
  if (search->found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = search->found[0];
  search->next = 1;
  std::lock_guard lock(searchesMutex);
  // Registers the search before ownership is released, so FindNextFileA and FindClose accept the
  // returned address.
  liveSearches.insert(search.get());
  return search.release();
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
  // The lock is held across the copy so that FindClose on another thread cannot free the search
  // mid-read.
  std::lock_guard lock(searchesMutex);
  const auto it = liveSearches.find(static_cast<FindSearch*>(handle));
  if (it == liveSearches.end() || data == nullptr) {
    SetLastError(it == liveSearches.end() ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FindSearch& search = **it;
  // Once the search is used up, every further call fails with ERROR_NO_MORE_FILES; the handle
  // still has to be passed to FindClose.
  if (search.next >= search.found.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = search.found[search.next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  std::lock_guard lock(searchesMutex);
  const auto it = liveSearches.find(static_cast<FindSearch*>(handle));
  if (it == liveSearches.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Deleting the search leaves the set's iterator usable, so the entry is erased afterwards.
  delete *it;
  liveSearches.erase(it);
  return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  const std::string current = prtwin::CurrentNativeDirectory();
  // An empty path is taken as failure and reported with the current errno.
  if (current.empty()) {
    prtwin::SetLastErrorFromErrno(errno, ".");
    return 0;
  }
  return CopyPathOut(current, buffer, size);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  const char* fromEnvironment = std::getenv("TMPDIR");
  std::string path = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp";
  // "/var/tmp" becomes "/var/tmp/".
  if (path.back() != '/') path += '/';
  return CopyPathOut(path, buffer, size);
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) { return CopyPathOut(prtwin::WindowsNativeDirectory(), buffer, size); }

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
  if (!NamesAPath(name, ERROR_INVALID_PARAMETER)) return 0;
  const std::string full = FullNativePath(name);
  const DWORD result = CopyPathOut(full, buffer, size);
  // filePart is only set when the path was copied. For example, "/a/b.ini" gives lastStart 3,
  // pointing at "b.ini"; a path ending in `/` sets it to null.
  if (filePart != nullptr && buffer != nullptr && result < size) {
    const size_t lastStart = full.rfind('/') + 1;
    *filePart = lastStart < full.size() ? buffer + lastStart : nullptr;
  }
  return result;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!NamesAPath(path, ERROR_INVALID_PARAMETER)) return FALSE;
  const std::string native = prtwin::ToNativePath(path);
  // chdir changes the whole process's folder, which relative searches and FullNativePath resolve
  // against.
  if (chdir(native.c_str()) != 0) {
    prtwin::SetLastErrorFromErrno(errno, native.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!NamesAPath(path, ERROR_PATH_NOT_FOUND)) return FALSE;
  const std::string native = prtwin::ToNativePath(path);
  if (mkdir(native.c_str(), 0777) != 0) {
    // Windows reports a missing parent folder as a path error.
    const int error = errno;
    SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : prtwin::Win32ErrorFromErrno(error, native.c_str()));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!NamesAPath(path, ERROR_PATH_NOT_FOUND)) return FALSE;
  const std::string native = prtwin::ToNativePath(path);
  // unlink refuses folders, so this call fails on one.
  if (unlink(native.c_str()) != 0) {
    prtwin::SetLastErrorFromErrno(errno, native.c_str());
    return FALSE;
  }
  return TRUE;
}
