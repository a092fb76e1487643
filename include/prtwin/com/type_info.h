// Type information: what a control tells its host about its interfaces
// (ITypeInfo, ITypeLib), and the builder a control library describes them
// with in code (CreateTypeLib2, ICreateTypeLib2, ICreateTypeInfo): add
// functions, variables, aliases, implemented interfaces and references to
// other type information, then LayOut. Libraries built here live in memory;
// they are never written to a file.
//
// The standard library "stdole" (IUnknown, IDispatch, IFontDisp) is built in
// and reached with LoadRegTypeLib, so a control can derive its dual
// interface from IDispatch and type a property as IFontDisp.
#pragma once

#include "prtwin/com/com_base.h"
#include "prtwin/com/dispatch.h"
#include "prtwin/com/variant.h"

// An opaque reference to other type information. AddRefTypeInfo hands one out, AddImplType and a
// VT_USERDEFINED TYPEDESC take one, and GetRefTypeInfo turns it back into an ITypeInfo.
typedef DWORD HREFTYPE;
// Only declared: the interfaces below pass these by pointer.
struct ITypeComp;
struct ITypeLib;

// The kind given to CreateTypeInfo and reported in TYPEATTR::typekind. TKIND_MAX counts the kinds
// and is not a kind itself.
enum TYPEKIND {
  TKIND_ENUM = 0,
  TKIND_RECORD = 1,
  TKIND_MODULE = 2,
  TKIND_INTERFACE = 3,
  TKIND_DISPATCH = 4,
  TKIND_COCLASS = 5,
  TKIND_ALIAS = 6,
  TKIND_UNION = 7,
  TKIND_MAX = 8,
};

// type_builder's AddFunction picks FUNC_PUREVIRTUAL for a function of an interface and
// FUNC_DISPATCH for one of a dispinterface.
enum FUNCKIND {
  FUNC_VIRTUAL = 0,
  FUNC_PUREVIRTUAL = 1,
  FUNC_NONVIRTUAL = 2,
  FUNC_STATIC = 3,
  FUNC_DISPATCH = 4,
};

// Each value is a single bit. A property's get and put functions share one MEMBERID and differ
// only in this field.
enum INVOKEKIND {
  INVOKE_FUNC = 1,
  INVOKE_PROPERTYGET = 2,
  INVOKE_PROPERTYPUT = 4,
  INVOKE_PROPERTYPUTREF = 8,
};

// CC_MSCPASCAL and CC_PASCAL are both 2, so a switch over CALLCONV can list only one of them.
// CC_MAX is one past the last convention.
enum CALLCONV {
  CC_FASTCALL = 0,
  CC_CDECL = 1,
  CC_MSCPASCAL = 2,
  CC_PASCAL = 2,
  CC_MACPASCAL = 3,
  CC_STDCALL = 4,
  CC_FPFASTCALL = 5,
  CC_SYSCALL = 6,
  CC_MPWCDECL = 7,
  CC_MPWPASCAL = 8,
  CC_MAX = 9,
};

// The kind decides which member of VARDESC's union is meaningful: oInst for VAR_PERINSTANCE,
// lpvarValue for VAR_CONST.
enum VARKIND {
  VAR_PERINSTANCE = 0,
  VAR_STATIC = 1,
  VAR_CONST = 2,
  VAR_DISPATCH = 3,
};

enum SYSKIND {
  SYS_WIN16 = 0,
  SYS_WIN32 = 1,
  SYS_MAC = 2,
  SYS_WIN64 = 3,
};

// These are bits that combine with |. PARAMFLAG_FHASDEFAULT means PARAMDESC::pparamdescex points
// at the default value.
constexpr USHORT PARAMFLAG_NONE = 0x00;
constexpr USHORT PARAMFLAG_FIN = 0x01;
constexpr USHORT PARAMFLAG_FOUT = 0x02;
constexpr USHORT PARAMFLAG_FLCID = 0x04;
constexpr USHORT PARAMFLAG_FRETVAL = 0x08;
constexpr USHORT PARAMFLAG_FOPT = 0x10;
constexpr USHORT PARAMFLAG_FHASDEFAULT = 0x20;

// Flags for an implemented interface, set with SetImplTypeFlags and read with GetImplTypeFlags at
// the same index as AddImplType.
constexpr INT IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr INT IMPLTYPEFLAG_FSOURCE = 0x2;
constexpr INT IMPLTYPEFLAG_FRESTRICTED = 0x4;
constexpr INT IMPLTYPEFLAG_FDEFAULTVTABLE = 0x8;

// Bits for SetTypeFlags and TYPEATTR::wTypeFlags. They combine with |, for example TYPEFLAG_FDUAL
// | TYPEFLAG_FOLEAUTOMATION.
constexpr WORD TYPEFLAG_FAPPOBJECT = 0x1;
constexpr WORD TYPEFLAG_FCANCREATE = 0x2;
constexpr WORD TYPEFLAG_FLICENSED = 0x4;
constexpr WORD TYPEFLAG_FPREDECLID = 0x8;
constexpr WORD TYPEFLAG_FHIDDEN = 0x10;
constexpr WORD TYPEFLAG_FCONTROL = 0x20;
constexpr WORD TYPEFLAG_FDUAL = 0x40;
constexpr WORD TYPEFLAG_FNONEXTENSIBLE = 0x80;
constexpr WORD TYPEFLAG_FOLEAUTOMATION = 0x100;
constexpr WORD TYPEFLAG_FRESTRICTED = 0x200;
constexpr WORD TYPEFLAG_FDISPATCHABLE = 0x1000;

// Bits for FUNCDESC::wFuncFlags.
constexpr WORD FUNCFLAG_FRESTRICTED = 0x1;
constexpr WORD FUNCFLAG_FSOURCE = 0x2;
constexpr WORD FUNCFLAG_FBINDABLE = 0x4;
constexpr WORD FUNCFLAG_FHIDDEN = 0x40;

// Bits for VARDESC::wVarFlags and for the `flags` of AddDispatchProperty.
constexpr WORD VARFLAG_FREADONLY = 0x1;
constexpr WORD VARFLAG_FSOURCE = 0x2;
constexpr WORD VARFLAG_FBINDABLE = 0x4;
constexpr WORD VARFLAG_FHIDDEN = 0x40;

constexpr HRESULT TYPE_E_BUFFERTOOSMALL = HResult(0x80028016);
constexpr HRESULT TYPE_E_INVDATAREAD = HResult(0x80028018);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = HResult(0x8002801D);
constexpr HRESULT TYPE_E_UNDEFINEDTYPE = HResult(0x80028027);
constexpr HRESULT TYPE_E_INVALIDSTATE = HResult(0x80028029);
constexpr HRESULT TYPE_E_WRONGTYPEKIND = HResult(0x8002802A);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = HResult(0x8002802B);
constexpr HRESULT TYPE_E_AMBIGUOUSNAME = HResult(0x8002802C);
constexpr HRESULT TYPE_E_NAMECONFLICT = HResult(0x8002802D);
constexpr HRESULT TYPE_E_BADMODULEKIND = HResult(0x800288BD);
constexpr HRESULT TYPE_E_DUPLICATEID = HResult(0x800288C6);
constexpr HRESULT TYPE_E_TYPEMISMATCH = HResult(0x80028CA0);
constexpr HRESULT TYPE_E_OUTOFBOUNDS = HResult(0x80028CA1);
constexpr HRESULT TYPE_E_INCONSISTENTPROPFUNCS = HResult(0x80029C83);

// Only declared, and reached only through TYPEDESC::lpadesc.
struct ARRAYDESC;

// A type: a VARTYPE, and for VT_PTR and VT_SAFEARRAY the type pointed to,
// for VT_USERDEFINED a reference to other type information.
struct TYPEDESC {
  // vt decides which member is meaningful; all other types use none. For example, a pointer to
  // IFontDisp is vt VT_PTR whose lptdesc points at {vt VT_USERDEFINED, hreftype from
  // AddRefTypeInfo}. Each pointer level adds one VT_PTR link.
  union {
    TYPEDESC* lptdesc;
    ARRAYDESC* lpadesc;
    HREFTYPE hreftype;
  };
  VARTYPE vt;
};

struct IDLDESC {
  ULONG_PTR dwReserved;
  USHORT wIDLFlags;
};

// cBytes gives the size of this record. varDefaultValue is the parameter's default.
struct PARAMDESCEX {
  ULONG cBytes;
  VARIANTARG varDefaultValue;
};

struct PARAMDESC {
  PARAMDESCEX* pparamdescex;  // with PARAMFLAG_FHASDEFAULT
  USHORT wParamFlags;
};

// The union overlaps, so writing one member overwrites the other. paramdesc describes a parameter,
// and idldesc serves results and variables.
struct ELEMDESC {
  TYPEDESC tdesc;
  union {
    IDLDESC idldesc;
    PARAMDESC paramdesc;
  };
};

struct FUNCDESC {
  MEMBERID memid;
  // An array of cScodes error codes the function may return.
  SCODE* lprgscode;
  // An array of cParams parameter descriptions, in declaration order.
  ELEMDESC* lprgelemdescParam;
  FUNCKIND funckind;
  INVOKEKIND invkind;
  CALLCONV callconv;
  SHORT cParams;
  // How many of the parameters are optional.
  SHORT cParamsOpt;
  // For a dual interface derived from IDispatch, which has seven methods, the first own function
  // sits at 7 × sizeof(void*). On 64-bit that is 56.
  SHORT oVft;  // byte offset of the function in the vtable
  SHORT cScodes;
  // The function's result type.
  ELEMDESC elemdescFunc;
  WORD wFuncFlags;
};

struct VARDESC {
  MEMBERID memid;
  LPOLESTR lpstrSchema;
  union {
    // oInst holds the offset of a per-instance variable in its instance. lpvarValue holds a
    // constant's value.
    ULONG oInst;
    VARIANT* lpvarValue;  // VAR_CONST
  };
  ELEMDESC elemdescVar;
  WORD wVarFlags;
  VARKIND varkind;
};

// cFuncs, cVars and cImplTypes bound the indices accepted by GetFuncDesc, GetVarDesc and
// GetRefTypeOfImplType. cbSizeVft is the vtable size in bytes.
struct TYPEATTR {
  GUID guid;
  LCID lcid;
  DWORD dwReserved;
  MEMBERID memidConstructor;
  MEMBERID memidDestructor;
  LPOLESTR lpstrSchema;
  ULONG cbSizeInstance;
  TYPEKIND typekind;
  WORD cFuncs;
  WORD cVars;
  WORD cImplTypes;
  WORD cbSizeVft;
  WORD cbAlignment;
  WORD wTypeFlags;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
  TYPEDESC tdescAlias;  // TKIND_ALIAS
  IDLDESC idldescType;
};

struct TLIBATTR {
  GUID guid;
  LCID lcid;
  SYSKIND syskind;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
  WORD wLibFlags;
};

inline constexpr IID IID_ITypeInfo = {0x00020401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ITypeLib = {0x00020402, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ICreateTypeInfo = {0x00020405, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ICreateTypeLib = {0x00020406, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ICreateTypeLib2 = {0x0002040F, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// Pass this GUID with version 2.0 to LoadRegTypeLib to reach the built-in stdole.
inline constexpr GUID LIBID_StdOle = {0x00020430, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Records from GetTypeAttr, GetFuncDesc and GetVarDesc stay valid until they are given back
// through ReleaseTypeAttr, ReleaseFuncDesc and ReleaseVarDesc. Each must go back to the same
// ITypeInfo that returned it.
struct ITypeInfo : IUnknown {
  static constexpr const IID& kIid = IID_ITypeInfo;
  using Base = IUnknown;

  virtual HRESULT GetTypeAttr(TYPEATTR** attributes) = 0;
  virtual HRESULT GetTypeComp(ITypeComp** typeComp) = 0;
  virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** function) = 0;
  virtual HRESULT GetVarDesc(UINT index, VARDESC** variable) = 0;
  // names[0] receives the member's name and the following entries its parameters' names. At most
  // maxNames are written, and *count tells how many.
  virtual HRESULT GetNames(MEMBERID member, BSTR* names, UINT maxNames, UINT* count) = 0;
  virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* reference) = 0;
  virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;
  virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* members) = 0;
  virtual HRESULT Invoke(PVOID instance, MEMBERID member, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;
  virtual HRESULT GetDocumentation(MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext,
                                   BSTR* helpFile) = 0;
  virtual HRESULT GetDllEntry(MEMBERID member, INVOKEKIND kind, BSTR* dllName, BSTR* name, WORD* ordinal) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** typeInfo) = 0;
  virtual HRESULT AddressOfMember(MEMBERID member, INVOKEKIND kind, PVOID* address) = 0;
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, PVOID* object) = 0;
  virtual HRESULT GetMops(MEMBERID member, BSTR* mops) = 0;
  virtual HRESULT GetContainingTypeLib(ITypeLib** library, UINT* index) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attributes) = 0;
  virtual void ReleaseFuncDesc(FUNCDESC* function) = 0;
  virtual void ReleaseVarDesc(VARDESC* variable) = 0;
};

struct ITypeLib : IUnknown {
  static constexpr const IID& kIid = IID_ITypeLib;
  using Base = IUnknown;

  // Valid indices for GetTypeInfo and GetTypeInfoType run from 0 to this count minus one.
  virtual UINT GetTypeInfoCount() = 0;
  virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** typeInfo) = 0;
  virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) = 0;
  virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** typeInfo) = 0;
  virtual HRESULT GetLibAttr(TLIBATTR** attributes) = 0;
  virtual HRESULT GetTypeComp(ITypeComp** typeComp) = 0;
  virtual HRESULT GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;
  virtual HRESULT IsName(LPOLESTR name, ULONG hash, BOOL* found) = 0;
  virtual HRESULT FindName(LPOLESTR name, ULONG hash, ITypeInfo** typeInfos, MEMBERID* members,
                           USHORT* found) = 0;
  virtual void ReleaseTLibAttr(TLIBATTR* attributes) = 0;
};

// A member is added by index with AddFuncDesc or AddVarDesc, then named with SetFuncAndParamNames
// or SetVarName at the same index. LayOut comes after every member is in place.
struct ICreateTypeInfo : IUnknown {
  static constexpr const IID& kIid = IID_ICreateTypeInfo;
  using Base = IUnknown;

  virtual HRESULT SetGuid(REFGUID guid) = 0;
  virtual HRESULT SetTypeFlags(UINT flags) = 0;
  virtual HRESULT SetDocString(LPOLESTR doc) = 0;
  virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
  virtual HRESULT SetVersion(WORD major, WORD minor) = 0;
  // Gives the HREFTYPE under which this type refers to `typeInfo`, for AddImplType or a
  // VT_USERDEFINED TYPEDESC.
  virtual HRESULT AddRefTypeInfo(ITypeInfo* typeInfo, HREFTYPE* reference) = 0;
  virtual HRESULT AddFuncDesc(UINT index, FUNCDESC* function) = 0;
  virtual HRESULT AddImplType(UINT index, HREFTYPE reference) = 0;
  virtual HRESULT SetImplTypeFlags(UINT index, INT flags) = 0;
  virtual HRESULT SetAlignment(WORD alignment) = 0;
  virtual HRESULT SetSchema(LPOLESTR schema) = 0;
  virtual HRESULT AddVarDesc(UINT index, VARDESC* variable) = 0;
  // names[0] names the function and the rest name its parameters, so count is 1 + cParams. For
  // example, Move(x, y) passes three names.
  virtual HRESULT SetFuncAndParamNames(UINT index, LPOLESTR* names, UINT count) = 0;
  virtual HRESULT SetVarName(UINT index, LPOLESTR name) = 0;
  virtual HRESULT SetTypeDescAlias(TYPEDESC* alias) = 0;
  virtual HRESULT DefineFuncAsDllEntry(UINT index, LPOLESTR dllName, LPOLESTR procName) = 0;
  virtual HRESULT SetFuncDocString(UINT index, LPOLESTR doc) = 0;
  virtual HRESULT SetVarDocString(UINT index, LPOLESTR doc) = 0;
  virtual HRESULT SetFuncHelpContext(UINT index, DWORD helpContext) = 0;
  virtual HRESULT SetVarHelpContext(UINT index, DWORD helpContext) = 0;
  virtual HRESULT SetMops(UINT index, BSTR mops) = 0;
  virtual HRESULT SetTypeIdldesc(IDLDESC* idl) = 0;
  // Completes the type: it fixes the layout derived from the members added so far.
  virtual HRESULT LayOut() = 0;
};

struct ICreateTypeLib : IUnknown {
  static constexpr const IID& kIid = IID_ICreateTypeLib;
  using Base = IUnknown;

  // Gives a builder for a new type named `name` of `kind`. Its finished form is reached through
  // the library's ITypeInfo.
  virtual HRESULT CreateTypeInfo(LPOLESTR name, TYPEKIND kind, ICreateTypeInfo** typeInfo) = 0;
  virtual HRESULT SetName(LPOLESTR name) = 0;
  virtual HRESULT SetVersion(WORD major, WORD minor) = 0;
  virtual HRESULT SetGuid(REFGUID guid) = 0;
  virtual HRESULT SetDocString(LPOLESTR doc) = 0;
  virtual HRESULT SetHelpFileName(LPOLESTR helpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
  virtual HRESULT SetLcid(LCID locale) = 0;
  virtual HRESULT SetLibFlags(UINT flags) = 0;
  // Writes nothing, but lays out every type of the library.
  virtual HRESULT SaveAllChanges() = 0;
};

struct ICreateTypeLib2 : ICreateTypeLib {
  static constexpr const IID& kIid = IID_ICreateTypeLib2;
  using Base = ICreateTypeLib;

  virtual HRESULT DeleteTypeInfo(LPOLESTR name) = 0;
  virtual HRESULT SetCustData(REFGUID guid, VARIANT* value) = 0;
  virtual HRESULT SetHelpStringContext(ULONG helpStringContext) = 0;
  virtual HRESULT SetHelpStringDll(LPOLESTR dllName) = 0;
};

// A new, empty library. `file` is remembered as its name on disk, but
// nothing is ever written (SaveAllChanges lays out every type).
HRESULT CreateTypeLib2(SYSKIND kind, LPCOLESTR file, ICreateTypeLib2** library);
// Only the built-in stdole (LIBID_StdOle, version 2.0) is known; any other
// library gives TYPE_E_LIBNOTREGISTERED.
HRESULT LoadRegTypeLib(REFGUID library, WORD major, WORD minor, LCID locale, ITypeLib** result);
