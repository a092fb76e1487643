/*
 * Maps Windows-style paths to host paths. ParseWindowsPath turns a drive letter or a doubled
 * leading separator into the configured drive root, and a single leading separator into "/". It
 * also folds "." and ".." into a component list. ToNativePath returns the plain join when that
 * exists; otherwise ResolveCase swaps each missing component for a case-insensitive match from its
 * folder's listing. A FolderListingScope caches those listings for its thread, so repeated lookups
 * read each folder once.
 */
#include "prtwin/host_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/sys/ascii_case.h"

namespace prtwin {
namespace {

std::mutex driveRootMutex;
// The drive root is absolute, with no trailing slash unless it is "/" itself.
std::string driveRoot = "/";

// A path split into the folder it starts from and its components.
struct ParsedPath {
  std::string base;  // "" for a relative path, else a host folder
  std::vector<std::string> components;
};

bool IsDrivePrefix(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

ParsedPath ParseWindowsPath(std::string_view path) {
  ParsedPath parsed;
  // An anchored path drops ".." at its base; an unanchored one keeps leading "..". For example,
  // "a/../../b" gives ["..", "b"], while "C:\..\b" gives ["b"] under the drive root.
  bool anchored = true;  // whether `..` stops at the base
  if (IsDrivePrefix(path)) {
    parsed.base = GetDriveRoot();
    path.remove_prefix(2);
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    parsed.base = GetDriveRoot();
    path.remove_prefix(2);
  } else if (!path.empty() && IsSeparator(path[0])) {
    parsed.base = "/";
  } else {
    anchored = false;
  }
  size_t start = 0;
  // The `<=` bound processes the text after the last separator. Empty components from doubled or
  // trailing separators are skipped.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view component = path.substr(start, end - start);
    if (component == "..") {
      // Only a real name is popped; a ".." that was already kept cannot be cancelled by another.
      if (!parsed.components.empty() && parsed.components.back() != "..") {
        parsed.components.pop_back();
      } else if (!anchored) {
        parsed.components.emplace_back(component);
      }
    } else if (!component.empty() && component != ".") {
      parsed.components.emplace_back(component);
    }
    start = end + 1;
  }
  return parsed;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // A relative path's base is empty, so its first component stands alone.
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& path) {
  struct stat info;
  // lstat makes a dangling symlink count as existing, so it is never replaced by a case match.
  return lstat(path.c_str(), &info) == 0;
}

// A folder's names by their lower-case spelling, each the first in name
// order of those that differ only in case.
using FolderListing = std::unordered_map<std::string, std::string>;

std::optional<FolderListing> ReadListing(const std::string& folder) {
  // An empty folder is the base of a relative path and is read as the current directory.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  FolderListing listing;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    auto [it, added] = listing.try_emplace(ToLowerAscii(name), name);
    // Among names that differ only in case, the lowest in byte order wins, so the result does not
    // depend on readdir order.
    if (!added && name < it->second) it->second = name;
  }
  closedir(dir);
  return listing;
}

// Each folder read, or nothing if it cannot be.
using FolderListings = std::unordered_map<std::string, std::optional<FolderListing>>;

// The listings of the FolderListingScope that lives on this thread.
thread_local FolderListings* scopeListings = nullptr;

// The first name in `folder`, in name order, equal to `name` but for case.
std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& name) {
  std::optional<FolderListing> unscoped;
  const std::optional<FolderListing>* listing = &unscoped;
  if (scopeListings) {
    auto [it, added] = scopeListings->try_emplace(folder);
    // A folder that fails to open is cached as nullopt too, so it is not read again within the
    // scope.
    if (added) it->second = ReadListing(folder);
    listing = &it->second;
  } else {
    unscoped = ReadListing(folder);
  }
  if (!*listing) return std::nullopt;
  const auto found = (*listing)->find(ToLowerAscii(name));
  if (found == (*listing)->end()) return std::nullopt;
  return found->second;
}

std::string Join(const ParsedPath& parsed) {
  std::string path = parsed.base;
  for (const std::string& component : parsed.components) path = JoinPath(path, component);
  return path.empty() ? "." : path;
}

std::string ResolveCase(const ParsedPath& parsed) {
  std::string path = parsed.base;
  size_t i = 0;
  for (; i < parsed.components.size(); ++i) {
    const std::string& component = parsed.components[i];
    // ".." is joined as spelled and never looked up.
    if (component == ".." || Exists(JoinPath(path, component))) {
      path = JoinPath(path, component);
      continue;
    }
    const std::optional<std::string> match = FindNameIgnoringCase(path, component);
    // Once a component has no match, the rest are appended as given, so a path to a file not yet
    // made keeps its spelling there.
    if (!match) break;
    path = JoinPath(path, *match);
  }
  for (; i < parsed.components.size(); ++i) path = JoinPath(path, parsed.components[i]);
  return path.empty() ? "." : path;
}

}  // namespace

std::string ToNativePath(std::string_view path) {
  if (path.empty()) return {};
  const ParsedPath parsed = ParseWindowsPath(path);
  std::string spelled = Join(parsed);
  // The exact spelling is tried first, which costs no folder read.
  if (Exists(spelled)) return spelled;
  return ResolveCase(parsed);
}

struct FolderListingScope::Listings {
  FolderListings folders;
};

// Only the outermost scope on a thread owns listings; nested scopes hold null and share its cache.
FolderListingScope::FolderListingScope() : mListings(scopeListings ? nullptr : new Listings()) {
  if (mListings) scopeListings = &mListings->folders;
}

FolderListingScope::~FolderListingScope() {
  // Only the owning scope clears the pointer, so a nested scope's end leaves the cache in place.
  if (mListings) scopeListings = nullptr;
}

void SetDriveRoot(std::string_view nativeFolder) {
  std::string folder(nativeFolder);
  if (folder.empty()) folder = "/";
  // A relative root is made absolute against the current directory at this call: "drive/" with cwd
  // "/home/u" becomes "/home/u/drive".
  if (folder[0] != '/') folder = JoinPath(CurrentNativeDirectory(), folder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::lock_guard lock(driveRootMutex);
  driveRoot = std::move(folder);
}

std::string GetDriveRoot() {
  std::lock_guard lock(driveRootMutex);
  return driveRoot;
}

std::string WindowsNativeDirectory() { return JoinPath(GetDriveRoot(), "windows"); }

std::string CurrentNativeDirectory() {
  std::vector<char> buffer(256);
  // The buffer doubles on ERANGE until the path fits; any other failure gives an empty string.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace prtwin
