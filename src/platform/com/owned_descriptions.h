// Deep copies of the description records of type information. A record
// handed to the builder is copied into one of these, and every record handed
// out is a fresh copy, so neither side's memory outlives or aliases the
// other's.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "prtwin/com/type_info.h"

namespace prtwin::com {

// Storage for the parts a record points to: type chains, default values,
// constant values.
class DescriptionStorage {
 public:
  DescriptionStorage() = default;
  ~DescriptionStorage();
  DescriptionStorage(const DescriptionStorage&) = delete;
  DescriptionStorage& operator=(const DescriptionStorage&) = delete;

  // False for a chain this layer does not describe (C arrays, unknown
  // types, pointers nested absurdly deep, a null link).
  bool CopyTypeDesc(const TYPEDESC& source, TYPEDESC& target);
  // A parameter keeps its flags and default value; other element
  // descriptions keep only their IDL flags.
  bool CopyElemDesc(const ELEMDESC& source, ELEMDESC& target, bool isParameter);
  VARIANT* CopyValue(const VARIANT& source);

 private:
  std::deque<TYPEDESC> mTypeNodes;
  std::deque<PARAMDESCEX> mDefaults;
  std::deque<VARIANT> mValues;
};

class OwnedFuncDesc {
 public:
  OwnedFuncDesc() = default;
  OwnedFuncDesc(const OwnedFuncDesc&) = delete;
  OwnedFuncDesc& operator=(const OwnedFuncDesc&) = delete;

  bool Assign(const FUNCDESC& source);
  FUNCDESC& Desc() { return mDesc; }
  const FUNCDESC& Desc() const { return mDesc; }

 private:
  FUNCDESC mDesc{};
  std::vector<ELEMDESC> mParameters;  // sized once, so the record may point into it
  DescriptionStorage mStorage;
};

class OwnedVarDesc {
 public:
  OwnedVarDesc() = default;
  OwnedVarDesc(const OwnedVarDesc&) = delete;
  OwnedVarDesc& operator=(const OwnedVarDesc&) = delete;

  bool Assign(const VARDESC& source);
  VARDESC& Desc() { return mDesc; }
  const VARDESC& Desc() const { return mDesc; }

 private:
  VARDESC mDesc{};
  DescriptionStorage mStorage;
};

class OwnedTypeAttr {
 public:
  OwnedTypeAttr() = default;
  OwnedTypeAttr(const OwnedTypeAttr&) = delete;
  OwnedTypeAttr& operator=(const OwnedTypeAttr&) = delete;

  bool Assign(const TYPEATTR& source);
  TYPEATTR& Attr() { return mAttr; }

 private:
  TYPEATTR mAttr{};
  DescriptionStorage mStorage;
};

}  // namespace prtwin::com
