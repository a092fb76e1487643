// VOCXInit: reads an ActiveX control description file (an INI file naming a
// control library and, per control, its class and the dispatch calls that
// carry its value) into one checked record per control.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activex/ocx_data.h"

class VOCXInit {
 public:
  static constexpr const char* kFileComment = "; ActiveX control description file for Panels";
  // Counts beyond these describe no real control; such a function is read
  // without parameters (and so found invalid), never looped over.
  static constexpr int32_t kMaxParameters = 64;
  static constexpr int32_t kHighestFormatVersion = 3;

  // Reads the file when `path` names an existing regular file. A format
  // version above 3 shows resource string 21509 and ends the reading; so
  // does a class identifier that does not convert.
  explicit VOCXInit(const std::string& path);
  // A reader holding one record, checked.
  explicit VOCXInit(const VOCXDataStruct_t& record);
  // A reader of description-file text that lies in no file (a wrapper
  // object's description), read by the same rules.
  static VOCXInit FromText(const std::string& text);

  // Copies the record of `name` (names compare case-sensitively).
  bool Lookup(const std::string& name, VOCXDataStruct_t& record) const;
  bool IsDescribed(const std::string& name) const;
  const std::string& Path() const { return mPath; }
  const std::map<std::string, VOCXDataStruct_t>& Records() const { return mRecords; }

  // The Name of control1, control2, ... of every "*.ini" file in the
  // directory, each file up to its first empty Name.
  static std::vector<std::string> ListControlNames(const std::string& directory);

 private:
  void ReadFile();
  // False when the file must not be read further.
  bool ReadControl(int number, const std::string& libraryName, int32_t version);
  static void Check(VOCXDataStruct_t& record);

  std::string mPath;
  std::map<std::string, VOCXDataStruct_t> mRecords;
};
