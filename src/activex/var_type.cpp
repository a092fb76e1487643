/*
 * Maps the variant type names of description files to codes and descriptions through one constant
 * table, searched in order. CodeOf and DescriptionOf look a name up through FindName, so the first
 * entry with an equal name wins. NameOf searches by code, so where two names share a code, as
 * kUnsupportedName and "VT_EMPTY" do, the earlier entry's name is returned.
 */
#include "activex/var_type.h"

#include <string_view>

namespace {

// One table row: the name as written in a file, the code it reads as, and the text DescriptionOf
// returns.
struct TypeEntry {
  std::string_view name;
  VARTYPE code;
  std::string_view description;
};

// In the order of the description file format; a code's first name is its name.
constexpr TypeEntry kTypes[] = {
    {"VT_EMPTY", VT_EMPTY, "not specified"},
    {VVarType::kUnsupportedName, VT_EMPTY, "Parameter type not supported"},
    {"VT_NULL", VT_NULL, "SQL style NULL"},
    {"VT_I2", VT_I2, "2-byte signed int"},
    {"VT_I4", VT_I4, "4-byte signed int"},
    {"VT_R4", VT_R4, "4-byte real"},
    {"VT_R8", VT_R8, "8-byte real"},
    {"VT_CY", VT_CY, "currency"},
    {"VT_DATE", VT_DATE, "date"},
    {"VT_BSTR", VT_BSTR, "automation string"},
    {"VT_DISPATCH", VT_DISPATCH, "IDispatch.Far*"},
    {"VT_ERROR", VT_ERROR, "Scodes"},
    {"VT_BOOL", VT_BOOL, "Boolean, True=-1, False=0"},
    {"VT_VARIANT", VT_VARIANT, "VARIANT FAR*"},
    {"VT_UNKNOWN", VT_UNKNOWN, "IUnknown FAR*"},
    {"VT_DECIMAL", VT_DECIMAL, "16 byte fixed point"},
    {"VT_I1", VT_I1, "char"},
    {"VT_UI1", VT_UI1, "unsigned char"},
    {"VT_UI2", VT_UI2, "2-byte unsigned int"},
    {"VT_UI4", VT_UI4, "4-byte unsigned int"},
    {"VT_INT", VT_INT, "signed machine int"},
    {"VT_UINT", VT_UINT, "unsigned machine int"},
    {"VT_USERDEFINED", VT_USERDEFINED, "user defined"},
    {"VT_RECORD", VT_RECORD, "user defined type"},
    {"VT_ARRAY", VT_ARRAY, "safearray"},
    {"VT_BYREF", VT_BYREF, "VT_BYREF"},
    {"VT_PI2", VT_BYREF | VT_I2, "2-byte signed int"},
    {"VT_PI4", VT_BYREF | VT_I4, "4-byte signed int"},
    {"VT_PR4", VT_BYREF | VT_R4, "4-byte real"},
    {"VT_PR8", VT_BYREF | VT_R8, "8-byte real"},
    {"VT_PBSTR", VT_BYREF | VT_BSTR, "automation string"},
    {"VT_PBOOL", VT_BYREF | VT_BOOL, "Boolean, True=-1, False=0"},
    {"VT_RESERVED", VT_RESERVED, "reserved"},
};

// Exact, case-sensitive comparison in table order; null for an unknown name, which callers turn
// into VT_EMPTY or an empty description.
const TypeEntry* FindName(const std::string& name) {
  for (const TypeEntry& entry : kTypes)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

VARTYPE VVarType::CodeOf(const std::string& name) {
  const TypeEntry* entry = FindName(name);
  // VT_EMPTY is cast so that both branches have the type VARTYPE.
  return entry ? entry->code : static_cast<VARTYPE>(VT_EMPTY);
}

// First match by code. VT_EMPTY gives "VT_EMPTY" because it comes before kUnsupportedName;
// VT_BYREF | VT_I2 gives "VT_PI2"; a code in no row gives "".
std::string VVarType::NameOf(VARTYPE code) {
  for (const TypeEntry& entry : kTypes)
    if (entry.code == code) return std::string(entry.name);
  return {};
}

std::string VVarType::DescriptionOf(const std::string& name) {
  const TypeEntry* entry = FindName(name);
  return entry ? std::string(entry->description) : std::string();
}
