// Shorthands over ICreateTypeInfo for the common members: a function with
// named parameters, a dispatch property. Types are given as a base type,
// the number of pointers to it, and for VT_USERDEFINED the reference from
// AddRefTypeInfo.
#pragma once

#include <initializer_list>

#include "prtwin/com/type_info.h"

namespace prtwin {

// The type of a parameter, result or property, as an ELEMDESC holds it.
struct ElementType {
  VARTYPE vt = VT_EMPTY;
  int pointers = 0;
  HREFTYPE reference = 0;  // VT_USERDEFINED
};

inline ElementType PointerTo(ElementType type) {
  ++type.pointers;
  return type;
}

struct NamedParam {
  const OLECHAR* name;
  ElementType type;
  USHORT flags = PARAMFLAG_FIN;
};

// Adds function `index` (kind FUNC_PUREVIRTUAL in an interface,
// FUNC_DISPATCH in a dispinterface) and names it and its parameters.
HRESULT AddFunction(ICreateTypeInfo& info, UINT index, const OLECHAR* name, MEMBERID id, INVOKEKIND kind,
                    std::initializer_list<NamedParam> params, ElementType result = {VT_HRESULT},
                    FUNCKIND funcKind = FUNC_PUREVIRTUAL);

// Adds dispatch property `index` of a dispinterface.
HRESULT AddDispatchProperty(ICreateTypeInfo& info, UINT index, const OLECHAR* name, MEMBERID id, ElementType type,
                            WORD flags = 0);

}  // namespace prtwin
