/*
 * Reads keys of one description file through the platform's private-profile calls and fills a "#"
 * placeholder in key and section names. It also lists the "*.ini" files of a directory. The object
 * keeps only the file's path, so each read goes to the file again.
 */
#include "activex/description_file.h"

#include "platform/sys/file_system.h"
#include "platform/sys/profile.h"
#include "prtwin/host_path.h"
#include "support/util.h"

std::string VDescriptionFile::Text(const std::string& section, const std::string& key) const {
  char value[kValueBufferSize] = {};
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, mPath.c_str());
  return value;
}

int32_t VDescriptionFile::Integer(const std::string& section, const std::string& key, int32_t missing) const {
  // The platform call returns an unsigned value, and casting it back restores negative numbers. A
  // missing key with `missing` = -1 therefore comes back as -1.
  return static_cast<int32_t>(GetPrivateProfileIntA(section.c_str(), key.c_str(), missing, mPath.c_str()));
}

bool VDescriptionFile::Boolean(const std::string& section, const std::string& key) const {
  return Integer(section, key, 0) != 0;
}

std::string VDescriptionFile::Placeholder(std::string pattern, const std::string& value) {
  // Only the first "#" is replaced: "Param#_#" with 2 gives "Param2_#". A pattern without "#" is
  // returned unchanged.
  const size_t at = pattern.find('#');
  if (at != std::string::npos) pattern.replace(at, 1, value);
  return pattern;
}

std::string VDescriptionFile::Placeholder(const std::string& pattern, int number) {
  return Placeholder(pattern, std::to_string(number));
}

std::vector<std::string> VDescriptionFile::FilesIn(const std::string& directory) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((directory + "\\*.ini").c_str(), &found);
  // A directory with no match, or one that cannot be searched, gives an empty list.
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    const std::string path = prtwin::ToNativePath(directory + "\\" + found.cFileName);
    // Only paths that IsExistingFile accepts are kept, so the list can be shorter than what the
    // search found.
    if (prt::IsExistingFile(path.c_str())) files.push_back(path);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return files;
}
