// VVarType: the variant type names that description files use, their codes
// and their descriptions.
#pragma once

#include <string>

#include "prtwin/com/variant.h"

class VVarType {
 public:
  // What a generator writes for a parameter type the runtime cannot serve;
  // it reads as VT_EMPTY.
  static constexpr const char* kUnsupportedName = "VT_EMPTY; VT_EMPTY used because requested parameter is not supported";

  explicit VVarType(std::string name = {}) : mName(std::move(name)) {}

  const std::string& Name() const { return mName; }
  VARTYPE Code() const { return CodeOf(mName); }
  std::string Description() const { return DescriptionOf(mName); }

  // Exact, case-sensitive names; any other text is VT_EMPTY (0).
  static VARTYPE CodeOf(const std::string& name);
  // The name of a code ("VT_PI2" for VT_BYREF | VT_I2), empty for a code
  // without one.
  static std::string NameOf(VARTYPE code);
  // Empty for a name the table does not know.
  static std::string DescriptionOf(const std::string& name);

 private:
  std::string mName;
};
