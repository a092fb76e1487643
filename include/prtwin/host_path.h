// Maps path names written on Windows to names on this host.
//
//  - `\` and `/` both separate components; `.` and `..` are resolved by name.
//  - A drive-letter path (`C:\Panels\a.tvp`, `c:/x`) and a UNC path
//    (`\\server\share\x`) are absolute and map under the drive root (default
//    `/`; the letter is dropped, the server and share become folders). `..`
//    never climbs above the drive root.
//  - A path that starts with one separator is a host absolute path, so the
//    names this layer hands out (current directory, temp path) map to
//    themselves.
//  - Any other path stays relative to the current directory.
//  - When the name does not exist as spelled, each component is looked up
//    without regard to letter case (the exact spelling first, else the first
//    match in name order); from the first component that does not exist on,
//    the rest is kept as spelled, so a file about to be created gets the
//    name it was given.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace prtwin {

std::string ToNativePath(std::string_view path);

// While one lives on a thread, each folder a case-blind look-up reads is read
// once: a panel naming many pictures missing from a large folder lists it
// once rather than once per picture. A name added to a folder meanwhile is
// found as spelled, not case-blind. Scopes may nest; the outermost keeps the
// listings.
class FolderListingScope {
 public:
  FolderListingScope();
  ~FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;

 private:
  struct Listings;
  std::unique_ptr<Listings> mListings;
};

// The host folder that stands for the root of every drive. A relative folder
// is taken relative to the current directory at the time of the call.
void SetDriveRoot(std::string_view nativeFolder);
std::string GetDriveRoot();

// The folder `windows` under the drive root: where settings files named
// without a folder live.
std::string WindowsNativeDirectory();

// The current directory as a host path; empty when it cannot be read.
std::string CurrentNativeDirectory();

}  // namespace prtwin
