#include "support/pathman.h"

#include <cctype>

#include "platform/sys/file_system.h"
#include "prtwin/host_path.h"
#include "support/error_report.h"

namespace prt {
namespace {

static constexpr const char* kSourceUnit = "pathman";

bool HasDrivePrefix(std::string_view name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// What may name a directory to enter: `C:\...`, `\\...` and the like as on
// Windows, or a host absolute path such as the current directory reports.
bool LooksLikeDirectoryPath(std::string_view path) {
  if (path.size() < 3) return false;
  if (path[0] == '/') return true;
  const bool firstFits = std::isalpha(static_cast<unsigned char>(path[0])) || IsPathSeparator(path[0]);
  return firstFits && (path[1] == ':' || IsPathSeparator(path[1]));
}

// The directory part of an absolute path: up to its last separator, the root
// itself for a name directly in it, the drive for `C:name`.
std::string DirectoryOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  const bool pathIsAbsolute = separator != std::string::npos || HasDrivePrefix(path);
  PRT_ASSERT(pathIsAbsolute);
  if (separator == std::string::npos) return path.substr(0, 2);
  return path.substr(0, separator == 0 ? 1 : separator);
}

std::string ReadCurrentDirectory() {
  char current[MAXPATH];
  const DWORD length = GetCurrentDirectoryA(MAXPATH, current);
  return length != 0 && length < MAXPATH ? std::string(current, length) : std::string();
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAbsoluteName(std::string_view name) {
  if (!name.empty() && name[0] == '/') return true;
  return HasDrivePrefix(name) || (name.size() >= 2 && IsPathSeparator(name[0]) && IsPathSeparator(name[1]));
}

std::optional<std::string> HostPathWithinLimit(std::string_view name) {
  std::string host = prtwin::ToNativePath(name);
  if (host.empty() || host.size() >= MAXPATH) return std::nullopt;
  return host;
}

bool AttributesNameAFile(DWORD attributes) {
  constexpr DWORD kVolumeLabel = 0x08;
  return attributes != INVALID_FILE_ATTRIBUTES && attributes != kVolumeLabel &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

VPathManager& VPathManager::Instance() {
  static VPathManager manager;
  return manager;
}

VPathManager::VPathManager() : mBase(ReadCurrentDirectory()) {}

bool VPathManager::SetBase(std::string_view path) {
  if (path.empty()) return false;
  const std::string whole(path);
  if (TrySetBase(whole)) return true;
  const size_t separator = whole.find_last_of("\\/");
  if (separator == std::string::npos) return false;
  return TrySetBase(whole.substr(0, separator));
}

// The base is the directory's full host path, as the current directory would
// report it after entering it, without entering it: the host's current
// directory is not ours to change, not even for the time of a call.
bool VPathManager::TrySetBase(const std::string& directory) {
  if (!LooksLikeDirectoryPath(directory)) return false;
  char full[MAXPATH];
  const DWORD fullLength = GetFullPathNameA(directory.c_str(), MAXPATH, full, nullptr);
  if (fullLength == 0 || fullLength >= MAXPATH) return false;
  const DWORD attributes = GetFileAttributesA(full);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  mBase.assign(full, fullLength);
  return true;
}

VBaseScope::VBaseScope(std::string_view filePath)
    : mPreviousBase(VPathManager::Instance().GetBase()), mSet(VPathManager::Instance().SetBase(filePath)) {}

VBaseScope::~VBaseScope() { VPathManager::Instance().SetBase(mPreviousBase); }

std::optional<std::string> VPathManager::Join(std::string_view name) const {
  if (mBase.empty()) return std::nullopt;
  std::string joined = mBase;
  if (!IsPathSeparator(joined.back())) joined += mBase[0] == '/' ? '/' : '\\';
  joined += name;
  if (joined.size() >= MAXPATH) return std::nullopt;
  return joined;
}

std::optional<VResolvedName> VPathManager::Resolve(std::string_view name) const {
  if (name.size() < 2) return std::nullopt;
  const std::optional<std::string> candidate = IsAbsoluteName(name) ? std::string(name) : Join(name);
  if (!candidate || candidate->size() >= MAXPATH) return std::nullopt;
  const DWORD attributes = GetFileAttributesA(candidate->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    std::optional<std::string> host = HostPathWithinLimit(*candidate);
    if (!host) return std::nullopt;
    return VResolvedName{std::move(*host), AttributesNameAFile(attributes)};
  }
  // A file still to be written resolves as long as its directory exists.
  const DWORD directoryAttributes = GetFileAttributesA(DirectoryOf(*candidate).c_str());
  if (directoryAttributes == INVALID_FILE_ATTRIBUTES || !(directoryAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  std::optional<std::string> host = HostPathWithinLimit(*candidate);
  if (!host) return std::nullopt;
  return VResolvedName{std::move(*host), false};
}

std::string FullPath(std::string_view path) {
  const std::string name(path);
  const DWORD needed = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return name;
  std::string full(needed, '\0');
  const DWORD written = GetFullPathNameA(name.c_str(), needed, full.data(), nullptr);
  full.resize(written < needed ? written : 0);
  return full.empty() ? name : full;
}

}  // namespace prt
