// The path manager: the one base directory per process that relative file
// names of a panel file are resolved against. The base is kept here only:
// the process's current directory belongs to the host and never changes.
//
// Names may be written on Windows (`\` separators, drive letters, another
// letter case) or on this host; every check on the file system goes through
// the platform's path mapping, and the paths handed out are host paths, so
// they open with any file call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prt/wintypes.h"

namespace prt {

// Longest path a file name may hold, terminating zero included.
constexpr DWORD MAXPATH = 260;

// A name that resolved: the host path and whether it names a file (rather
// than a directory, or nothing yet in an existing directory).
struct VResolvedName {
  std::string fullPath;
  bool isFile = false;
};

class VPathManager {
 public:
  // Created on first use with the current directory as its base.
  static VPathManager& Instance();

  VPathManager(const VPathManager&) = delete;
  VPathManager& operator=(const VPathManager&) = delete;

  const std::string& GetBase() const { return mBase; }

  // Makes the existing directory `path` names (or, for a file path, the
  // directory that holds the file) the base. False, with nothing changed,
  // when neither is a directory whose full path fits in MAXPATH.
  bool SetBase(std::string_view path);

  // Resolves a stored name: absolute names as they are, others against the
  // base. Nothing when the name is too short or too long, or neither the
  // name nor its directory exists.
  std::optional<VResolvedName> Resolve(std::string_view name) const;

  // The base and `name` with one separator between them; nothing when there
  // is no base or the result does not fit in MAXPATH.
  std::optional<std::string> Join(std::string_view name) const;

 private:
  VPathManager();

  bool TrySetBase(const std::string& directory);

  std::string mBase;
};

// Makes the folder of a file the base while it lives, and brings the
// previous base back afterwards.
class VBaseScope {
 public:
  explicit VBaseScope(std::string_view filePath);
  ~VBaseScope();
  VBaseScope(const VBaseScope&) = delete;
  VBaseScope& operator=(const VBaseScope&) = delete;

  // False when the folder could not become the base (its path too long).
  bool IsSet() const { return mSet; }

 private:
  std::string mPreviousBase;
  bool mSet;
};

// `path` made absolute against the current directory (native form), so a
// panel file named relative to it still gives its own folder as a base.
std::string FullPath(std::string_view path);

// `\` and `/` both separate path components.

bool IsPathSeparator(char c);
// A drive-letter name (`C:...`), a UNC name (`\\server...`) or a host
// absolute path (`/...`).
bool IsAbsoluteName(std::string_view name);
// The host path of `name` when it fits in MAXPATH, else nothing.
std::optional<std::string> HostPathWithinLimit(std::string_view name);
// Whether the attributes describe a file: neither a directory nor a volume
// label.
bool AttributesNameAFile(DWORD attributes);

}  // namespace prt
