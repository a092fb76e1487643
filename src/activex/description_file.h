// Reading one ActiveX control description file: texts, integers and
// Boolean keys with the platform's private-profile rules, and key and
// section names with a "#" placeholder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VDescriptionFile {
 public:
  // Values are cut at 254 characters.
  static constexpr unsigned kValueBufferSize = 255;

  explicit VDescriptionFile(std::string path) : mPath(std::move(path)) {}

  std::string Text(const std::string& section, const std::string& key) const;
  // A missing key gives `missing`.
  int32_t Integer(const std::string& section, const std::string& key, int32_t missing = -1) const;
  // An integer key read with default 0; anything but 0 is true.
  bool Boolean(const std::string& section, const std::string& key) const;

  // The first "#" of `pattern` replaced by `value`.
  static std::string Placeholder(std::string pattern, const std::string& value);
  static std::string Placeholder(const std::string& pattern, int number);

  // The existing "*.ini" files of a directory, in the order it lists them,
  // as host paths.
  static std::vector<std::string> FilesIn(const std::string& directory);

 private:
  std::string mPath;
};
