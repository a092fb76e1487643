// The objects behind CreateTypeLib2: a library and the type information it
// holds. Type information shares the library's reference count (a
// reference to any of them keeps the whole library), and references between
// types of one library hold no count, so a library never keeps itself alive.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "prtwin/com/com_object.h"
#include "prtwin/com/com_ptr.h"
#include "platform/com/owned_descriptions.h"
#include "prtwin/com/type_info.h"

namespace prtwin::com {

// Member and type names compare without regard to case, as Automation does.
bool NamesEqual(std::u16string_view a, std::u16string_view b);
std::u16string_view NameView(LPCOLESTR name);

class TypeLibrary;

// One object serves both as the description a reader queries (ITypeInfo) and as the builder that
// fills it (ICreateTypeInfo), and mLibrary and mIndex tie it to its slot in the owning library.
class TypeInformation final : public ITypeInfo, public ICreateTypeInfo {
 public:
  TypeInformation(TypeLibrary& library, UINT index, std::u16string name, TYPEKIND kind);
  ~TypeInformation();

  const std::u16string& Name() const { return mName; }
  const GUID& Guid() const { return mGuid; }
  TYPEKIND Kind() const { return mKind; }
  // The member names of this type, for the library's name search.
  bool FindMember(std::u16string_view name, MEMBERID& member) const;

  // IUnknown (both interfaces)
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // ITypeInfo
  HRESULT GetTypeAttr(TYPEATTR** attributes) override;
  HRESULT GetTypeComp(ITypeComp** typeComp) override;
  HRESULT GetFuncDesc(UINT index, FUNCDESC** function) override;
  HRESULT GetVarDesc(UINT index, VARDESC** variable) override;
  HRESULT GetNames(MEMBERID member, BSTR* names, UINT maxNames, UINT* count) override;
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* reference) override;
  HRESULT GetImplTypeFlags(UINT index, INT* flags) override;
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* members) override;
  HRESULT Invoke(PVOID instance, MEMBERID member, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;
  HRESULT GetDocumentation(MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext,
                           BSTR* helpFile) override;
  HRESULT GetDllEntry(MEMBERID member, INVOKEKIND kind, BSTR* dllName, BSTR* name, WORD* ordinal) override;
  HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** typeInfo) override;
  HRESULT AddressOfMember(MEMBERID member, INVOKEKIND kind, PVOID* address) override;
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, PVOID* object) override;
  HRESULT GetMops(MEMBERID member, BSTR* mops) override;
  HRESULT GetContainingTypeLib(ITypeLib** library, UINT* index) override;
  void ReleaseTypeAttr(TYPEATTR* attributes) override;
  void ReleaseFuncDesc(FUNCDESC* function) override;
  void ReleaseVarDesc(VARDESC* variable) override;

  // ICreateTypeInfo
  HRESULT SetGuid(REFGUID guid) override;
  HRESULT SetTypeFlags(UINT flags) override;
  HRESULT SetDocString(LPOLESTR doc) override;
  HRESULT SetHelpContext(DWORD helpContext) override;
  HRESULT SetVersion(WORD major, WORD minor) override;
  HRESULT AddRefTypeInfo(ITypeInfo* typeInfo, HREFTYPE* reference) override;
  HRESULT AddFuncDesc(UINT index, FUNCDESC* function) override;
  HRESULT AddImplType(UINT index, HREFTYPE reference) override;
  HRESULT SetImplTypeFlags(UINT index, INT flags) override;
  HRESULT SetAlignment(WORD alignment) override;
  HRESULT SetSchema(LPOLESTR schema) override;
  HRESULT AddVarDesc(UINT index, VARDESC* variable) override;
  HRESULT SetFuncAndParamNames(UINT index, LPOLESTR* names, UINT count) override;
  HRESULT SetVarName(UINT index, LPOLESTR name) override;
  HRESULT SetTypeDescAlias(TYPEDESC* alias) override;
  HRESULT DefineFuncAsDllEntry(UINT index, LPOLESTR dllName, LPOLESTR procName) override;
  HRESULT SetFuncDocString(UINT index, LPOLESTR doc) override;
  HRESULT SetVarDocString(UINT index, LPOLESTR doc) override;
  HRESULT SetFuncHelpContext(UINT index, DWORD helpContext) override;
  HRESULT SetVarHelpContext(UINT index, DWORD helpContext) override;
  HRESULT SetMops(UINT index, BSTR mops) override;
  HRESULT SetTypeIdldesc(IDLDESC* idl) override;
  HRESULT LayOut() override;

 private:
  // Shared record for the text of functions and variables, so that lookups by id can return either
  // kind through one pointer, as FindMemberById does.
  struct Member {
    std::vector<std::u16string> names;  // the member's name, then its parameters'
    std::u16string doc;
    DWORD helpContext = 0;
  };
  struct Function : Member {
    OwnedFuncDesc desc;
  };
  struct Variable : Member {
    OwnedVarDesc desc;
  };
  // Pairs the reference handle of an implemented type with its flags, both addressed by the same
  // index in AddImplType, SetImplTypeFlags, GetRefTypeOfImplType and GetImplTypeFlags.
  struct ImplType {
    HREFTYPE reference;
    INT flags;
  };
  // Another type of this library by index, or one of another library.
  struct Reference {
    // When local is set, localIndex names the library slot and external stays empty; otherwise
    // external holds a counted pointer to the other library's type.
    bool local = false;
    UINT localIndex = 0;
    ComPtr<ITypeInfo> external;
  };

  // Picks the ITypeInfo base explicitly: the class derives from two interfaces that each carry
  // IUnknown, so an implicit conversion to IUnknown* would be ambiguous.
  ITypeInfo* AsTypeInfo() { return this; }
  const Member* FindMemberById(MEMBERID member) const;
  Member* MemberAt(UINT index, bool function);
  // field is a pointer to a std::u16string member of Member, and doc is the only such member, so
  // in practice it selects &Member::doc.
  HRESULT SetMemberText(UINT index, bool function, LPOLESTR text, std::u16string Member::*field);
  HRESULT ResolveReference(HREFTYPE reference, ITypeInfo** typeInfo);
  WORD BaseVtableSize();
  HRESULT CheckMembers() const;
  void AssignMissingIds();
  bool AllowsFunctions() const;
  bool AllowsVariables() const;
  // Every edit that calls this clears mLaidOut, so anything that depends on a finished layout sees
  // the type as not laid out until the next layout pass.
  void Changed() { mLaidOut = false; }

  TypeLibrary& mLibrary;
  UINT mIndex;
  std::u16string mName;
  TYPEKIND mKind;
  GUID mGuid{};
  std::u16string mDoc;
  DWORD mHelpContext = 0;
  UINT mTypeFlags = 0;
  WORD mMajorVersion = 0;
  WORD mMinorVersion = 0;
  // Defaults to the pointer size: 8 bytes on a 64-bit build, 4 on a 32-bit one.
  WORD mAlignment = sizeof(void*);
  DescriptionStorage mAliasStorage;
  // Read only while mHasAlias is set; otherwise it stays zero-filled.
  TYPEDESC mAlias{};
  bool mHasAlias = false;
  // Held through unique_ptr so each Function and Variable keeps its address when the vector grows,
  // and the descriptions inside them do not move.
  std::vector<std::unique_ptr<Function>> mFunctions;
  std::vector<std::unique_ptr<Variable>> mVariables;
  std::vector<ImplType> mImplTypes;
  std::vector<Reference> mReferences;
  WORD mVtableSize = 0;
  bool mLaidOut = false;
  // Records handed out, until their Release call.
  std::unordered_map<const void*, std::unique_ptr<OwnedFuncDesc>> mFuncDescsOut;
  std::unordered_map<const void*, std::unique_ptr<OwnedVarDesc>> mVarDescsOut;
  std::unordered_map<const void*, std::unique_ptr<OwnedTypeAttr>> mTypeAttrsOut;
};

// One object acts as both the library builder and its reader, and ComObject is given both
// interfaces.
class TypeLibrary final : public ComObject<ICreateTypeLib2, ITypeLib> {
 public:
  explicit TypeLibrary(std::u16string file);

  ITypeLib* AsTypeLib() { return this; }
  LCID Locale() const { return mLocale; }
  const std::u16string& HelpFile() const { return mHelpFile; }
  // Out-of-range indices give nullptr rather than failing: with three types, TypeAt(3) returns
  // nullptr.
  TypeInformation* TypeAt(UINT index) { return index < mTypes.size() ? mTypes[index].get() : nullptr; }

  // ICreateTypeLib2
  HRESULT CreateTypeInfo(LPOLESTR name, TYPEKIND kind, ICreateTypeInfo** typeInfo) override;
  HRESULT SetName(LPOLESTR name) override;
  HRESULT SetVersion(WORD major, WORD minor) override;
  HRESULT SetGuid(REFGUID guid) override;
  HRESULT SetDocString(LPOLESTR doc) override;
  HRESULT SetHelpFileName(LPOLESTR helpFile) override;
  HRESULT SetHelpContext(DWORD helpContext) override;
  HRESULT SetLcid(LCID locale) override;
  HRESULT SetLibFlags(UINT flags) override;
  HRESULT SaveAllChanges() override;
  HRESULT DeleteTypeInfo(LPOLESTR name) override;
  HRESULT SetCustData(REFGUID guid, VARIANT* value) override;
  HRESULT SetHelpStringContext(ULONG helpStringContext) override;
  HRESULT SetHelpStringDll(LPOLESTR dllName) override;

  // ITypeLib
  UINT GetTypeInfoCount() override;
  HRESULT GetTypeInfo(UINT index, ITypeInfo** typeInfo) override;
  HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) override;
  HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** typeInfo) override;
  HRESULT GetLibAttr(TLIBATTR** attributes) override;
  HRESULT GetTypeComp(ITypeComp** typeComp) override;
  HRESULT GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override;
  HRESULT IsName(LPOLESTR name, ULONG hash, BOOL* found) override;
  HRESULT FindName(LPOLESTR name, ULONG hash, ITypeInfo** typeInfos, MEMBERID* members, USHORT* found) override;
  void ReleaseTLibAttr(TLIBATTR* attributes) override;

 private:
  // Private and overriding a virtual destructor: outside code can neither delete a library nor
  // declare one on the stack, while destruction through a base pointer still reaches it.
  ~TypeLibrary() override = default;

  std::u16string mFile;
  std::u16string mName;
  std::u16string mDoc;
  std::u16string mHelpFile;
  DWORD mHelpContext = 0;
  GUID mGuid{};
  LCID mLocale = 0;
  WORD mMajorVersion = 0;
  WORD mMinorVersion = 0;
  WORD mFlags = 0;
  // unique_ptr keeps each TypeInformation at a fixed address as types are added, which matters
  // because TypeAt hands out raw pointers to them.
  std::vector<std::unique_ptr<TypeInformation>> mTypes;
};

// Copies `text` into *out when out is not null; false on lack of memory.
bool OutString(BSTR* out, std::u16string_view text);

}  // namespace prtwin::com
