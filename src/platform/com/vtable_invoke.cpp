/*
 * Calls a COM member through the object's vtable as its type information describes it.
 * FindFunction picks the function from the member id and dispatch flags, ResolveAt turns each
 * parameter's TYPEDESC into a base VARTYPE and a pointer depth, ArgumentMap finds each parameter's
 * argument in rgvarg, and AddArgument converts it into a CallFrame that keeps libffi types, value
 * addresses and temporaries alive. libffi then prepares a call interface from the frame and calls
 * the vtable entry. The HRESULT, the direct return value or the [retval] storage is moved into the
 * result. The frame's destructor clears every temporary, so anything not handed to the result is
 * released when the call returns.
 */
#include "platform/com/vtable_invoke.h"

#include <ffi.h>

#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "prtwin/com/com_ptr.h"
#include "prtwin/com/type_info_records.h"

namespace prtwin::com {

namespace {

// Aliases of aliases are followed this far at most.
constexpr int kMaxAliasDepth = 16;

// The parts of a VARIANT and a DECIMAL as the calling convention sees them.
ffi_type* gVariantElements[] = {&ffi_type_uint64, &ffi_type_uint64, &ffi_type_uint64, nullptr};
// Size and alignment are left 0 for ffi_prep_cif to fill in. A VARIANT is described as 24 bytes in
// three 64-bit words and a DECIMAL as 16 bytes in two, so libffi passes each by value at that
// size.
ffi_type gVariantType = {0, 0, FFI_TYPE_STRUCT, gVariantElements};
ffi_type* gDecimalElements[] = {&ffi_type_uint64, &ffi_type_uint64, nullptr};
ffi_type gDecimalType = {0, 0, FFI_TYPE_STRUCT, gDecimalElements};

// Maps a base VARTYPE to the way libffi passes it: VT_BOOL as a 16-bit signed value, VT_CY as a
// 64-bit integer, VT_DATE as a double, and strings and interfaces as pointers. Null means the type
// cannot be passed, and ResolvePassable rejects it.
ffi_type* FfiTypeOf(VARTYPE type) {
  switch (type) {
    case VT_I1: return &ffi_type_sint8;
    case VT_UI1: return &ffi_type_uint8;
    case VT_I2:
    case VT_BOOL: return &ffi_type_sint16;
    case VT_UI2: return &ffi_type_uint16;
    case VT_I4:
    case VT_INT:
    case VT_ERROR:
    case VT_HRESULT: return &ffi_type_sint32;
    case VT_UI4:
    case VT_UINT: return &ffi_type_uint32;
    case VT_I8:
    case VT_CY: return &ffi_type_sint64;
    case VT_UI8: return &ffi_type_uint64;
    case VT_R4: return &ffi_type_float;
    case VT_R8:
    case VT_DATE: return &ffi_type_double;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return &ffi_type_pointer;
    case VT_DECIMAL: return &gDecimalType;
    case VT_VARIANT: return &gVariantType;
    default: return nullptr;
  }
}

// Where a variant of `type` keeps its value.
void* ValueAddress(VARIANT& value, VARTYPE type) {
  // The members of the VARIANT union all start at one address, so llVal serves every scalar and
  // pointer type. A VT_VARIANT parameter takes the whole VARIANT, and a DECIMAL overlays the whole
  // VARIANT, type word included.
  if (type == VT_VARIANT) return &value;
  if (type == VT_DECIMAL) return &value.decVal;
  return &value.llVal;
}

// True when the dispatch flags allow this kind of function; DISPATCH_METHOD | DISPATCH_PROPERTYGET
// matches both methods and getters.
bool MatchesFlags(INVOKEKIND kind, WORD flags) {
  switch (kind) {
    case INVOKE_FUNC: return (flags & DISPATCH_METHOD) != 0;
    case INVOKE_PROPERTYGET: return (flags & DISPATCH_PROPERTYGET) != 0;
    case INVOKE_PROPERTYPUT: return (flags & DISPATCH_PROPERTYPUT) != 0;
    case INVOKE_PROPERTYPUTREF: return (flags & DISPATCH_PROPERTYPUTREF) != 0;
  }
  return false;
}

// The function `member` called as `flags` asks, in the order method,
// property get, put, put by reference.
std::optional<UINT> FindFunction(ITypeInfo& info, MEMBERID member, WORD flags, bool& memberExists) {
  const TypeAttrRecord attributes = GetTypeAttrRecord(&info);
  memberExists = false;
  if (!attributes) return std::nullopt;
  std::optional<UINT> best;
  // INVOKEKIND values rise in the order method, get, put, put by reference, so keeping the lowest
  // matching value gives that preference. When both a method and a getter match, the method wins.
  INVOKEKIND bestKind = INVOKE_PROPERTYPUTREF;
  for (UINT i = 0; i < attributes->cFuncs; ++i) {
    const FuncDescRecord function = GetFuncDescRecord(&info, i);
    if (!function || function->memid != member) continue;
    // Set for any function with this id, whether or not its kind matches the flags.
    memberExists = true;
    if (MatchesFlags(function->invkind, flags) && (!best || function->invkind < bestKind)) {
      best = i;
      bestKind = function->invkind;
    }
  }
  return best;
}

// Everything one call needs to live until the call returns.
class CallFrame {
 public:
  ~CallFrame() {
    // Clearing releases strings, interfaces and copies that were not moved into the result.
    for (VARIANT& value : mTemporaries) VariantClear(&value);
  }

  // A deque keeps its earlier elements in place as new ones are added, so addresses already handed
  // to AddValue stay valid until the call.
  VARIANT& Temporary() {
    VARIANT& value = mTemporaries.emplace_back();
    VariantInit(&value);
    return value;
  }
  void AddValue(ffi_type* type, void* address) {
    mTypes.push_back(type);
    mValues.push_back(address);
  }
  // libffi takes the address of each argument value, so the pointer is stored in mPointers and the
  // address of that stored copy is recorded.
  void AddPointer(void* pointer) { AddValue(&ffi_type_pointer, &mPointers.emplace_back(pointer)); }

  std::vector<ffi_type*>& Types() { return mTypes; }
  std::vector<void*>& Values() { return mValues; }

 private:
  std::deque<VARIANT> mTemporaries;
  std::deque<void*> mPointers;
  std::vector<ffi_type*> mTypes;
  std::vector<void*> mValues;
};

struct ParameterType {
  VARTYPE base = VT_EMPTY;
  bool byReference = false;
};

// Allows at most one pointer level beyond the value itself. Exactly one level marks a by-reference
// parameter, such as a BSTR* or an IUnknown**, because the interface pointer already counts as the
// value.
std::optional<ParameterType> ResolvePassable(ITypeInfo& info, const TYPEDESC& type) {
  ParameterType resolved;
  int references = 0;
  if (!ResolveParameterType(info, type, resolved.base, references) || references > 1) return std::nullopt;
  if (FfiTypeOf(resolved.base) == nullptr) return std::nullopt;
  resolved.byReference = references == 1;
  return resolved;
}

// Where the arguments of one call are found in rgvarg.
class ArgumentMap {
 public:
  ArgumentMap(const DISPPARAMS& params, bool propertyPut) : mParams(params), mPropertyPut(propertyPut) {}

  UINT PositionalCount() const { return mParams.cArgs - mParams.cNamedArgs; }

  bool HasNamedValue() const {
    for (UINT i = 0; i < mParams.cNamedArgs; ++i)
      if (mParams.rgdispidNamedArgs[i] == DISPID_PROPERTYPUT) return true;
    return false;
  }

  // The rgvarg index of the argument for slot `slot` of `slotCount`, or -1.
  // Positional arguments come last in rgvarg, the first of them at the end.
  int IndexOf(UINT slot, UINT slotCount) const {
    // The last slot of a property put holds the value being assigned.
    const bool valueSlot = mPropertyPut && slot + 1 == slotCount;
    for (UINT i = 0; i < mParams.cNamedArgs; ++i) {
      const DISPID id = mParams.rgdispidNamedArgs[i];
      if (valueSlot ? id == DISPID_PROPERTYPUT : id == static_cast<DISPID>(slot)) return static_cast<int>(i);
    }
    // A property put without the named argument takes its value from the
    // last positional argument.
    const bool valueIsPositional = mPropertyPut && !HasNamedValue() && PositionalCount() > 0;
    // Take a put with one index and no named arguments: slotCount is 2 and cArgs is 2. Value slot
    // 1 maps to rgvarg[0]. For slot 0, positional is 2 - 1 = 1, so slot 0 maps to index 2 - 1 - 0
    // = 1.
    if (valueSlot) return valueIsPositional ? static_cast<int>(mParams.cNamedArgs) : -1;
    const UINT positional = PositionalCount() - (valueIsPositional ? 1 : 0);
    return slot < positional ? static_cast<int>(mParams.cArgs - 1 - slot) : -1;
  }

  // A named argument that names no parameter: its rgvarg index, or -1.
  int UnknownNamed(UINT slotCount) const {
    for (UINT i = 0; i < mParams.cNamedArgs; ++i) {
      const DISPID id = mParams.rgdispidNamedArgs[i];
      // A named id is known when it is DISPID_PROPERTYPUT on a put, or a slot number below the
      // count of non-value slots. With slotCount 3 on a put, ids 0 and 1 are known and id 2 is
      // not.
      const bool known = (mPropertyPut && id == DISPID_PROPERTYPUT) ||
                         (id >= 0 && static_cast<UINT>(id) < slotCount - (mPropertyPut ? 1 : 0));
      if (!known) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  const DISPPARAMS& mParams;
  bool mPropertyPut;
};

// Adds one argument of `type` from `argument` (null when it was left out).
HRESULT AddArgument(CallFrame& frame, const ParameterType& type, VARIANT* argument) {
  // A by-reference parameter given a matching VT_BYREF argument receives the caller's own pointer,
  // so whatever the callee writes reaches the caller's storage.
  if (type.byReference) {
    if (argument && argument->vt == (VT_BYREF | type.base)) {
      frame.AddPointer(argument->byref);
      return S_OK;
    }
    // A VARIANT* parameter takes the argument variant itself without conversion, or the variant it
    // refers to when it is VT_BYREF | VT_VARIANT.
    if (argument && type.base == VT_VARIANT) {
      frame.AddPointer(argument->vt == (VT_BYREF | VT_VARIANT) ? argument->pvarVal : argument);
      return S_OK;
    }
  }
  // Otherwise the value is copied or converted into a temporary owned by the frame. A by-reference
  // parameter then points at that temporary, so the callee's changes do not reach rgvarg.
  VARIANT& value = frame.Temporary();
  if (argument) {
    // VariantCopyInd copies through a by-reference argument; every other type is converted with
    // VariantChangeType. A failure, such as a string that is not a number for VT_I4, goes back to
    // the caller, which reports the argument's index.
    const HRESULT hr = type.base == VT_VARIANT ? VariantCopyInd(&value, argument)
                                               : VariantChangeType(&value, argument, 0, type.base);
    if (FAILED(hr)) return hr;
  } else if (type.base != VT_VARIANT) {
    // With no argument, a zeroed value of the base type is passed; a VT_VARIANT stays VT_EMPTY.
    value.vt = type.base;
  }
  if (type.byReference) {
    frame.AddPointer(ValueAddress(value, type.base));
  } else {
    frame.AddValue(FfiTypeOf(type.base), ValueAddress(value, type.base));
  }
  return S_OK;
}

// A variant that stands for a left-out optional argument.
VARIANT* MissingArgument(CallFrame& frame, const PARAMDESC& param) {
  VARIANT& missing = frame.Temporary();
  // A declared default is copied. Otherwise the argument is VT_ERROR with DISP_E_PARAMNOTFOUND,
  // the way dispatch callers mark a left-out optional argument.
  if ((param.wParamFlags & PARAMFLAG_FHASDEFAULT) && param.pparamdescex) {
    VariantCopy(&missing, &param.pparamdescex->varDefaultValue);
  } else {
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
  }
  return &missing;
}

// Room for any return value; small integers come back widened to ffi_arg.
union ReturnValue {
  // ffi_call widens integer results smaller than ffi_arg to a whole ffi_arg, so an HRESULT is read
  // through signedInteger. The byte array has room for a VARIANT or DECIMAL returned by value.
  ffi_sarg signedInteger;
  unsigned char bytes[32];
};

}  // namespace

namespace {

bool ResolveAt(ITypeInfo& info, const TYPEDESC& type, VARTYPE& base, int& references, int depth) {
  const TYPEDESC* current = &type;
  // Each VT_PTR level adds one reference. Take VT_PTR to VT_PTR to a user-defined interface: it
  // counts two, the interface then consumes one, and an IUnknown** out parameter with one
  // reference remains.
  while (current->vt == VT_PTR) {
    if (current->lptdesc == nullptr) return false;
    ++references;
    current = current->lptdesc;
  }
  if (current->vt != VT_USERDEFINED) {
    base = current->vt;
    // Safe arrays and C arrays are rejected here; any other type is returned as it is and checked
    // later by FfiTypeOf.
    return base != VT_SAFEARRAY && base != VT_CARRAY;
  }
  ComPtr<ITypeInfo> referenced;
  // Alias chains are followed at most kMaxAliasDepth deep, so an alias that leads back to itself
  // fails instead of recursing without end.
  if (depth >= kMaxAliasDepth || FAILED(info.GetRefTypeInfo(current->hreftype, referenced.Receive()))) return false;
  const TypeAttrRecord attributes = GetTypeAttrRecord(referenced.Get());
  if (!attributes) return false;
  switch (attributes->typekind) {
    // An enumeration is passed as a 32-bit integer.
    case TKIND_ENUM: base = VT_I4; return true;
    case TKIND_INTERFACE:
    // An interface or coclass can only be passed behind a pointer, which is taken as the value and
    // uncounted. With no pointer level left, the postfix test fails.
    case TKIND_COCLASS: base = VT_UNKNOWN; return references-- > 0;
    case TKIND_DISPATCH: base = VT_DISPATCH; return references-- > 0;
    // Pointer levels counted before the alias carry over into the aliased type.
    case TKIND_ALIAS: return ResolveAt(*referenced.Get(), attributes->tdescAlias, base, references, depth + 1);
    default: return false;
  }
}

}  // namespace

bool ResolveParameterType(ITypeInfo& info, const TYPEDESC& type, VARTYPE& base, int& references) {
  // Reset so that references counts only this type's pointer levels.
  references = 0;
  return ResolveAt(info, type, base, references, 0);
}

HRESULT InvokeThroughVtable(ITypeInfo& info, void* instance, MEMBERID member, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO*, UINT* argumentError) {
  if (instance == nullptr) return E_INVALIDARG;
  // A null params counts as no arguments. A non-null one must have arrays wherever its counts say
  // there are elements, and no more named arguments than arguments in all.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (params == nullptr) params = &none;
  if ((params->cArgs > 0 && params->rgvarg == nullptr) || params->cNamedArgs > params->cArgs ||
      (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr))
    return E_INVALIDARG;
  bool memberExists = false;
  const std::optional<UINT> index = FindFunction(info, member, flags, memberExists);
  if (!index) return DISP_E_MEMBERNOTFOUND;
  const FuncDescRecord function = GetFuncDescRecord(&info, *index);
  // Only virtual functions have a vtable entry to call through; any other kind is reported as not
  // found.
  if (!function || (function->funckind != FUNC_VIRTUAL && function->funckind != FUNC_PUREVIRTUAL))
    return DISP_E_MEMBERNOTFOUND;

  const bool propertyPut = function->invkind == INVOKE_PROPERTYPUT || function->invkind == INVOKE_PROPERTYPUTREF;
  const ArgumentMap arguments(*params, propertyPut);
  CallFrame frame;
  // The instance pointer goes first, as the this argument of the vtable function.
  frame.AddPointer(instance);

  // The slots the caller fills: every parameter but an LCID and the result.
  UINT slotCount = 0;
  for (SHORT i = 0; i < function->cParams; ++i)
    if ((function->lprgelemdescParam[i].paramdesc.wParamFlags & (PARAMFLAG_FLCID | PARAMFLAG_FRETVAL)) == 0)
      ++slotCount;
  if (arguments.PositionalCount() > slotCount) return DISP_E_BADPARAMCOUNT;
  // The first named argument that matches no slot is reported by its rgvarg index.
  if (const int unknown = arguments.UnknownNamed(slotCount); unknown >= 0) {
    if (argumentError) *argumentError = static_cast<UINT>(unknown);
    return DISP_E_PARAMNOTFOUND;
  }

  VARIANT* returned = nullptr;  // the [retval] parameter's storage
  VARTYPE returnedType = VT_EMPTY;
  UINT slot = 0;
  for (SHORT i = 0; i < function->cParams; ++i) {
    const ELEMDESC& param = function->lprgelemdescParam[i];
    // Every parameter must resolve to a passable type, the LCID and [retval] ones included.
    const std::optional<ParameterType> type = ResolvePassable(info, param.tdesc);
    if (!type) return DISP_E_BADVARTYPE;
    if (param.paramdesc.wParamFlags & PARAMFLAG_FLCID) {
      // An LCID parameter gets the user's default locale and uses up no argument.
      VARIANT& locale = frame.Temporary();
      locale.vt = VT_I4;
      locale.lVal = static_cast<LONG>(GetUserDefaultLCID());
      frame.AddValue(&ffi_type_sint32, &locale.lVal);
      continue;
    }
    if (param.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) {
      // A [retval] parameter must be a pointer. The callee writes into a temporary whose vt is set
      // beforehand for non-VARIANT types, so that the frame's VariantClear or the result takes
      // ownership of a returned string or interface.
      if (!type->byReference) return DISP_E_BADVARTYPE;
      returned = &frame.Temporary();
      returnedType = type->base;
      if (type->base != VT_VARIANT) returned->vt = type->base;
      frame.AddPointer(ValueAddress(*returned, type->base));
      continue;
    }
    // Slots are numbered across the caller-filled parameters only, so an LCID or [retval]
    // parameter between them does not shift later arguments.
    const int at = arguments.IndexOf(slot++, slotCount);
    VARIANT* argument = at >= 0 ? &params->rgvarg[at] : nullptr;
    if (argument == nullptr) {
      // An argument may be left out only for an optional parameter.
      if ((param.paramdesc.wParamFlags & PARAMFLAG_FOPT) == 0) return DISP_E_BADPARAMCOUNT;
      argument = MissingArgument(frame, param.paramdesc);
    }
    const HRESULT hr = AddArgument(frame, *type, argument);
    if (FAILED(hr)) {
      // The error index is set only when the argument came from rgvarg, not when a missing value
      // was substituted.
      if (argumentError && at >= 0) *argumentError = static_cast<UINT>(at);
      return hr;
    }
  }

  // Functions return an HRESULT, nothing, or a value of their own.
  VARTYPE returnType = function->elemdescFunc.tdesc.vt;
  // A function declared to return HRESULT returns a 32-bit signed value.
  ffi_type* returnFfi = &ffi_type_sint32;
  if (returnType == VT_VOID) {
    returnFfi = &ffi_type_void;
  } else if (returnType != VT_HRESULT) {
    const std::optional<ParameterType> type = ResolvePassable(info, function->elemdescFunc.tdesc);
    // A function returning its own value directly may not also have a [retval] parameter, and a
    // by-reference return type is refused.
    if (!type || type->byReference || returned) return DISP_E_BADVARTYPE;
    returnType = type->base;
    returnFfi = FfiTypeOf(returnType);
  }

  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(frame.Types().size()), returnFfi,
                   frame.Types().data()) != FFI_OK)
    return DISP_E_BADCALLEE;
  void** vtable = *static_cast<void***>(instance);
  // oVft is a byte offset into the vtable. With 8-byte pointers, an oVft of 24 selects entry 3.
  void* entry = vtable[function->oVft / static_cast<SHORT>(sizeof(void*))];
  ReturnValue value{};
  ffi_call(&cif, FFI_FN(entry), &value, frame.Values().data());

  if (returnType == VT_HRESULT) {
    // A failing HRESULT is returned as it is, and result is not touched.
    const auto hr = static_cast<HRESULT>(value.signedInteger);
    if (FAILED(hr)) return hr;
  } else if (returnType != VT_VOID && result) {
    // A value returned directly: widened by the calling convention, stored
    // back at its own size.
    VARIANT& direct = frame.Temporary();
    direct.vt = returnType;
    // For VT_R8 the double's 8 bytes land where llVal starts, which dblVal shares.
    std::memcpy(ValueAddress(direct, returnType), &value, returnFfi->size);
    returned = &direct;
    returnedType = returnType;
  }
  if (result) {
    // result is initialised even when nothing came back, so a void function or a bare HRESULT
    // gives VT_EMPTY.
    VariantInit(result);
    if (returned) {
      *result = *returned;  // the result takes over what the storage owns
      // Emptying the temporary keeps the frame's destructor from clearing what result now owns.
      VariantInit(returned);
      if (returnedType == VT_DECIMAL) result->vt = VT_DECIMAL;  // the value overlays the type word
    }
  }
  return S_OK;
}

}  // namespace prtwin::com
