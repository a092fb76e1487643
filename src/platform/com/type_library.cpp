/*
 * Holds a type library in memory. TypeLibrary serves ICreateTypeLib2 and ITypeLib and owns one
 * TypeInformation per created type, and each of those serves both ICreateTypeInfo and ITypeInfo.
 * Types are filled through the ICreateTypeInfo calls. SaveAllChanges then runs LayOut on each
 * type, which gives unnumbered members ids, checks names against ids and sets vtable offsets, and
 * Invoke refuses to run before that. Reference counting of every type info goes to its library.
 * Descriptions handed out are owned copies kept in maps until the matching Release call.
 */
#include "platform/com/type_library.h"

#include "platform/com/vtable_invoke.h"

namespace prtwin::com {

namespace {

constexpr WORD kPointerSize = sizeof(void*);
// IUnknown's three slots plus IDispatch's four make seven, so a dispatch type reports 7 × 8 = 56
// vtable bytes on a 64-bit build.
constexpr WORD kIDispatchSlots = 7;
// A member left at MEMBERID_NIL gets the base plus its position in its list, so the third function
// becomes 0x60000002.
constexpr MEMBERID kFirstAssignedFunctionId = 0x60000000;
constexpr MEMBERID kFirstAssignedVariableId = 0x40000000;

char16_t Folded(char16_t c) {
  // Lowers ASCII A–Z and Latin-1 0xC0–0xDE except 0xD7 by 32, so names match without regard to
  // case.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  return c;
}

bool IsPropertyPut(INVOKEKIND kind) { return kind == INVOKE_PROPERTYPUT || kind == INVOKE_PROPERTYPUTREF; }

bool IsValidInvokeKind(INVOKEKIND kind) {
  return kind == INVOKE_FUNC || kind == INVOKE_PROPERTYGET || IsPropertyPut(kind);
}

}  // namespace

bool NamesEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// A null name is treated as an empty view.
std::u16string_view NameView(LPCOLESTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// A null out-pointer means the caller does not want that string, and it counts as success. Empty
// text yields a null BSTR, and only a failed BstrFromOle of non-empty text reports failure.
bool OutString(BSTR* out, std::u16string_view text) {
  if (out == nullptr) return true;
  *out = text.empty() ? nullptr : BstrFromOle(text);
  return text.empty() || *out != nullptr;
}

// --- TypeInformation -------------------------------------------------------------

TypeInformation::TypeInformation(TypeLibrary& library, UINT index, std::u16string name, TYPEKIND kind)
    : mLibrary(library), mIndex(index), mName(std::move(name)), mKind(kind) {}

TypeInformation::~TypeInformation() = default;

HRESULT TypeInformation::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // IUnknown and ITypeInfo both return the AsTypeInfo pointer, so the identity pointer is the same
  // for either request.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ITypeInfo)) {
    *object = AsTypeInfo();
  } else if (IsEqualIID(iid, IID_ICreateTypeInfo)) {
    *object = static_cast<ICreateTypeInfo*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// A type info keeps no count of its own. Holding one keeps the whole library alive, and the counts
// returned are the library's.
ULONG TypeInformation::AddRef() { return mLibrary.AsTypeLib()->AddRef(); }

ULONG TypeInformation::Release() { return mLibrary.AsTypeLib()->Release(); }

bool TypeInformation::AllowsFunctions() const {
  return mKind == TKIND_INTERFACE || mKind == TKIND_DISPATCH || mKind == TKIND_MODULE;
}

bool TypeInformation::AllowsVariables() const {
  return mKind == TKIND_DISPATCH || mKind == TKIND_RECORD || mKind == TKIND_ENUM || mKind == TKIND_MODULE ||
         mKind == TKIND_UNION;
}

// Looks only at each member's first name, searching functions before variables, and the first
// match wins.
bool TypeInformation::FindMember(std::u16string_view name, MEMBERID& member) const {
  for (const auto& function : mFunctions) {
    if (!function->names.empty() && NamesEqual(function->names[0], name)) {
      member = function->desc.Desc().memid;
      return true;
    }
  }
  for (const auto& variable : mVariables) {
    if (!variable->names.empty() && NamesEqual(variable->names[0], name)) {
      member = variable->desc.Desc().memid;
      return true;
    }
  }
  return false;
}

// Searches functions first and returns the first match. A property get and put that share an id
// resolve to whichever was added earlier.
const TypeInformation::Member* TypeInformation::FindMemberById(MEMBERID member) const {
  for (const auto& function : mFunctions)
    if (function->desc.Desc().memid == member) return function.get();
  for (const auto& variable : mVariables)
    if (variable->desc.Desc().memid == member) return variable.get();
  return nullptr;
}

TypeInformation::Member* TypeInformation::MemberAt(UINT index, bool function) {
  if (function) return index < mFunctions.size() ? mFunctions[index].get() : nullptr;
  return index < mVariables.size() ? mVariables[index].get() : nullptr;
}

// A fresh TYPEATTR is built on each call. Instance size is one pointer for interface and dispatch
// kinds and zero otherwise. The vtable size is fixed for dispatch types and comes from LayOut for
// the others.
HRESULT TypeInformation::GetTypeAttr(TYPEATTR** attributes) {
  if (attributes == nullptr) return E_INVALIDARG;
  TYPEATTR attr{};
  attr.guid = mGuid;
  attr.lcid = mLibrary.Locale();
  attr.memidConstructor = MEMBERID_NIL;
  attr.memidDestructor = MEMBERID_NIL;
  attr.cbSizeInstance = (mKind == TKIND_INTERFACE || mKind == TKIND_DISPATCH) ? kPointerSize : 0;
  attr.typekind = mKind;
  attr.cFuncs = static_cast<WORD>(mFunctions.size());
  attr.cVars = static_cast<WORD>(mVariables.size());
  attr.cImplTypes = static_cast<WORD>(mImplTypes.size());
  attr.cbSizeVft = mKind == TKIND_DISPATCH ? kIDispatchSlots * kPointerSize : mVtableSize;
  attr.cbAlignment = mAlignment;
  attr.wTypeFlags = static_cast<WORD>(mTypeFlags);
  attr.wMajorVerNum = mMajorVersion;
  attr.wMinorVerNum = mMinorVersion;
  if (mHasAlias) attr.tdescAlias = mAlias;
  // The caller receives a pointer into an owned copy that is kept in mTypeAttrsOut under that same
  // pointer. ReleaseTypeAttr frees it, and an unreleased copy lives as long as this object.
  auto copy = std::make_unique<OwnedTypeAttr>();
  if (!copy->Assign(attr)) return E_OUTOFMEMORY;
  *attributes = &copy->Attr();
  mTypeAttrsOut[*attributes] = std::move(copy);
  return S_OK;
}

HRESULT TypeInformation::GetTypeComp(ITypeComp** typeComp) {
  if (typeComp) *typeComp = nullptr;
  return E_NOTIMPL;
}

// Indexes follow insertion order, which AddFuncDesc may shift when it inserts before existing
// functions.
HRESULT TypeInformation::GetFuncDesc(UINT index, FUNCDESC** function) {
  if (function == nullptr) return E_INVALIDARG;
  if (index >= mFunctions.size()) return TYPE_E_ELEMENTNOTFOUND;
  auto copy = std::make_unique<OwnedFuncDesc>();
  if (!copy->Assign(mFunctions[index]->desc.Desc())) return E_OUTOFMEMORY;
  *function = &copy->Desc();
  mFuncDescsOut[*function] = std::move(copy);
  return S_OK;
}

HRESULT TypeInformation::GetVarDesc(UINT index, VARDESC** variable) {
  if (variable == nullptr) return E_INVALIDARG;
  if (index >= mVariables.size()) return TYPE_E_ELEMENTNOTFOUND;
  auto copy = std::make_unique<OwnedVarDesc>();
  if (!copy->Assign(mVariables[index]->desc.Desc())) return E_OUTOFMEMORY;
  *variable = &copy->Desc();
  mVarDescsOut[*variable] = std::move(copy);
  return S_OK;
}

HRESULT TypeInformation::GetNames(MEMBERID member, BSTR* names, UINT maxNames, UINT* count) {
  if (names == nullptr || count == nullptr) return E_INVALIDARG;
  *count = 0;
  const Member* found = FindMemberById(member);
  if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  // Names past maxNames are dropped without error. A function named "Move" with parameters x and
  // y, asked with maxNames 2, returns "Move" and "x" with a count of 2.
  for (const std::u16string& name : found->names) {
    if (*count >= maxNames) break;
    names[*count] = BstrFromOle(name);
    ++*count;
  }
  return S_OK;
}

HRESULT TypeInformation::GetRefTypeOfImplType(UINT index, HREFTYPE* reference) {
  if (reference == nullptr) return E_INVALIDARG;
  if (index >= mImplTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
  *reference = mImplTypes[index].reference;
  return S_OK;
}

HRESULT TypeInformation::GetImplTypeFlags(UINT index, INT* flags) {
  if (flags == nullptr) return E_INVALIDARG;
  if (index >= mImplTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
  *flags = mImplTypes[index].flags;
  return S_OK;
}

// Every slot is first set to MEMBERID_NIL. names[0] is looked up as a member, and each later name
// as one of that member's parameters, whose id is its zero-based position.
HRESULT TypeInformation::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* members) {
  if (names == nullptr || members == nullptr || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) members[i] = MEMBERID_NIL;
  if (!FindMember(NameView(names[0]), members[0])) return DISP_E_UNKNOWNNAME;
  const Member* member = FindMemberById(members[0]);
  HRESULT result = S_OK;
  for (UINT i = 1; i < count; ++i) {
    // For member names {"Move","x","y"} and a request {"move","Y"}, this gives members[1] = 1. A
    // name that matches no parameter stays MEMBERID_NIL and turns the result into
    // DISP_E_UNKNOWNNAME, while the other slots are still filled.
    for (size_t p = 1; p < member->names.size(); ++p)
      if (NamesEqual(member->names[p], NameView(names[i]))) members[i] = static_cast<MEMBERID>(p - 1);
    if (members[i] == MEMBERID_NIL) result = DISP_E_UNKNOWNNAME;
  }
  return result;
}

HRESULT TypeInformation::Invoke(PVOID instance, MEMBERID member, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO* exception, UINT* argumentError) {
  // The call goes through vtable offsets that only LayOut assigns, so a type that was never laid
  // out is refused.
  if (!mLaidOut) return TYPE_E_INVALIDSTATE;
  return InvokeThroughVtable(*this, instance, member, flags, params, result, exception, argumentError);
}

HRESULT TypeInformation::GetDocumentation(MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext,
                                          BSTR* helpFile) {
  // MEMBERID_NIL describes the type itself. Any other id must name a function or variable. The
  // help file is always the library's.
  std::u16string_view memberName = mName;
  std::u16string_view doc = mDoc;
  DWORD context = mHelpContext;
  if (member != MEMBERID_NIL) {
    const Member* found = FindMemberById(member);
    if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    memberName = found->names.empty() ? std::u16string_view() : found->names[0];
    doc = found->doc;
    context = found->helpContext;
  }
  if (helpContext) *helpContext = context;
  if (!OutString(name, memberName) || !OutString(docString, doc) || !OutString(helpFile, mLibrary.HelpFile()))
    return E_OUTOFMEMORY;
  return S_OK;
}

HRESULT TypeInformation::GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) { return TYPE_E_BADMODULEKIND; }

HRESULT TypeInformation::ResolveReference(HREFTYPE reference, ITypeInfo** typeInfo) {
  // An HREFTYPE is an index into mReferences. A local entry is looked up by its index in the
  // library on each call, while an external entry uses the pointer it holds. The returned info
  // gets a reference, and *typeInfo is untouched on failure.
  if (reference >= mReferences.size()) return TYPE_E_ELEMENTNOTFOUND;
  const Reference& entry = mReferences[reference];
  ITypeInfo* found = entry.local ? static_cast<ITypeInfo*>(mLibrary.TypeAt(entry.localIndex)) : entry.external.Get();
  if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  found->AddRef();
  *typeInfo = found;
  return S_OK;
}

HRESULT TypeInformation::GetRefTypeInfo(HREFTYPE reference, ITypeInfo** typeInfo) {
  // Clears the output first, because ResolveReference writes it only on success.
  if (typeInfo == nullptr) return E_INVALIDARG;
  *typeInfo = nullptr;
  return ResolveReference(reference, typeInfo);
}

HRESULT TypeInformation::AddressOfMember(MEMBERID, INVOKEKIND, PVOID* address) {
  if (address) *address = nullptr;
  return TYPE_E_BADMODULEKIND;
}

HRESULT TypeInformation::CreateInstance(IUnknown*, REFIID, PVOID* object) {
  // Classes are created through their library's class factory; there is no
  // registry to find it by.
  if (object) *object = nullptr;
  return mKind == TKIND_COCLASS ? CLASS_E_CLASSNOTAVAILABLE : TYPE_E_WRONGTYPEKIND;
}

// No marshalling opcode string exists, so a null BSTR is returned with success.
HRESULT TypeInformation::GetMops(MEMBERID, BSTR* mops) {
  if (mops) *mops = nullptr;
  return S_OK;
}

HRESULT TypeInformation::GetContainingTypeLib(ITypeLib** library, UINT* index) {
  // The library is returned with an added reference. Either output may be null to skip it.
  if (library) {
    *library = mLibrary.AsTypeLib();
    (*library)->AddRef();
  }
  if (index) *index = mIndex;
  return S_OK;
}

// Erasing the entry destroys the owned copy. A pointer this object did not hand out matches no
// entry, and the call does nothing.
void TypeInformation::ReleaseTypeAttr(TYPEATTR* attributes) { mTypeAttrsOut.erase(attributes); }

void TypeInformation::ReleaseFuncDesc(FUNCDESC* function) { mFuncDescsOut.erase(function); }

void TypeInformation::ReleaseVarDesc(VARDESC* variable) { mVarDescsOut.erase(variable); }

// --- ICreateTypeInfo ----------------------------------------------------------------

HRESULT TypeInformation::SetGuid(REFGUID guid) {
  mGuid = guid;
  return S_OK;
}

HRESULT TypeInformation::SetTypeFlags(UINT flags) {
  mTypeFlags = flags;
  return S_OK;
}

HRESULT TypeInformation::SetDocString(LPOLESTR doc) {
  if (doc == nullptr) return E_INVALIDARG;
  mDoc = doc;
  return S_OK;
}

HRESULT TypeInformation::SetHelpContext(DWORD helpContext) {
  mHelpContext = helpContext;
  return S_OK;
}

HRESULT TypeInformation::SetVersion(WORD major, WORD minor) {
  mMajorVersion = major;
  mMinorVersion = minor;
  return S_OK;
}

HRESULT TypeInformation::AddRefTypeInfo(ITypeInfo* typeInfo, HREFTYPE* reference) {
  // A type info whose containing library is this one is recorded by its index in the library.
  // Holding a pointer to it would add references to this same library. Any other type info is held
  // by a counted pointer.
  if (typeInfo == nullptr || reference == nullptr) return E_INVALIDARG;
  Reference entry;
  ComPtr<ITypeLib> container;
  UINT index = 0;
  if (SUCCEEDED(typeInfo->GetContainingTypeLib(container.Receive(), &index)) &&
      container.Get() == mLibrary.AsTypeLib()) {
    entry.local = true;
    entry.localIndex = index;
  } else {
    entry.external = ComPtr<ITypeInfo>(typeInfo);
  }
  // Adding the same type again returns the HREFTYPE it already has, so the first reference is 0,
  // the next distinct one is 1, and so on.
  for (size_t i = 0; i < mReferences.size(); ++i) {
    const Reference& known = mReferences[i];
    if (known.local == entry.local && known.localIndex == entry.localIndex &&
        known.external.Get() == entry.external.Get()) {
      *reference = static_cast<HREFTYPE>(i);
      return S_OK;
    }
  }
  *reference = static_cast<HREFTYPE>(mReferences.size());
  mReferences.push_back(std::move(entry));
  return S_OK;
}

HRESULT TypeInformation::AddFuncDesc(UINT index, FUNCDESC* function) {
  if (function == nullptr) return E_INVALIDARG;
  if (!AllowsFunctions()) return TYPE_E_BADMODULEKIND;
  // An index equal to the count appends. A smaller one inserts and shifts the indexes of later
  // functions.
  if (index > mFunctions.size()) return TYPE_E_ELEMENTNOTFOUND;
  // Only function, property-get and property-put kinds are taken. A put needs at least one
  // parameter to carry the value.
  if (!IsValidInvokeKind(function->invkind) || (IsPropertyPut(function->invkind) && function->cParams < 1))
    return E_INVALIDARG;
  auto entry = std::make_unique<Function>();
  if (!entry->desc.Assign(*function)) return E_INVALIDARG;
  mFunctions.insert(mFunctions.begin() + index, std::move(entry));
  Changed();
  return S_OK;
}

HRESULT TypeInformation::AddImplType(UINT index, HREFTYPE reference) {
  // The reference must come from AddRefTypeInfo. A coclass may list any number of implemented
  // types, while an interface or dispatch type may have one base. Flags start at 0.
  if (reference >= mReferences.size()) return TYPE_E_ELEMENTNOTFOUND;
  if (mKind != TKIND_COCLASS && mKind != TKIND_INTERFACE && mKind != TKIND_DISPATCH) return TYPE_E_BADMODULEKIND;
  if (mKind != TKIND_COCLASS && !mImplTypes.empty()) return TYPE_E_BADMODULEKIND;  // one base at most
  if (index > mImplTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
  mImplTypes.insert(mImplTypes.begin() + index, ImplType{reference, 0});
  Changed();
  return S_OK;
}

HRESULT TypeInformation::SetImplTypeFlags(UINT index, INT flags) {
  if (index >= mImplTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
  mImplTypes[index].flags = flags;
  return S_OK;
}

HRESULT TypeInformation::SetAlignment(WORD alignment) {
  mAlignment = alignment;
  return S_OK;
}

// The schema is ignored.
HRESULT TypeInformation::SetSchema(LPOLESTR) { return S_OK; }

HRESULT TypeInformation::AddVarDesc(UINT index, VARDESC* variable) {
  if (variable == nullptr) return E_INVALIDARG;
  if (!AllowsVariables()) return TYPE_E_BADMODULEKIND;
  // An index equal to the count appends. A smaller one inserts and shifts later variables.
  if (index > mVariables.size()) return TYPE_E_ELEMENTNOTFOUND;
  auto entry = std::make_unique<Variable>();
  if (!entry->desc.Assign(*variable)) return E_INVALIDARG;
  mVariables.insert(mVariables.begin() + index, std::move(entry));
  Changed();
  return S_OK;
}

HRESULT TypeInformation::SetFuncAndParamNames(UINT index, LPOLESTR* names, UINT count) {
  if (index >= mFunctions.size()) return TYPE_E_ELEMENTNOTFOUND;
  Function& function = *mFunctions[index];
  // Allows one name for the function plus at most one per parameter, so a function with cParams 2
  // takes one to three names.
  if (names == nullptr || count == 0 || count > static_cast<UINT>(function.desc.Desc().cParams) + 1)
    return E_INVALIDARG;
  // The names are copied into a local list first, so a null entry partway through leaves the old
  // names in place.
  std::vector<std::u16string> copied;
  for (UINT i = 0; i < count; ++i) {
    if (names[i] == nullptr) return E_INVALIDARG;
    copied.emplace_back(names[i]);
  }
  function.names = std::move(copied);
  Changed();
  return S_OK;
}

HRESULT TypeInformation::SetVarName(UINT index, LPOLESTR name) {
  if (index >= mVariables.size()) return TYPE_E_ELEMENTNOTFOUND;
  if (name == nullptr) return E_INVALIDARG;
  // A variable keeps exactly one name, replacing any it had before.
  mVariables[index]->names = {name};
  Changed();
  return S_OK;
}

HRESULT TypeInformation::SetTypeDescAlias(TYPEDESC* alias) {
  if (alias == nullptr) return E_INVALIDARG;
  if (mKind != TKIND_ALIAS) return TYPE_E_WRONGTYPEKIND;
  TYPEDESC copy{};
  // The chain is deep-copied into mAliasStorage, so the caller's TYPEDESC need not outlive the
  // call.
  if (!mAliasStorage.CopyTypeDesc(*alias, copy)) return E_INVALIDARG;
  mAlias = copy;
  mHasAlias = true;
  Changed();
  return S_OK;
}

HRESULT TypeInformation::DefineFuncAsDllEntry(UINT, LPOLESTR, LPOLESTR) { return TYPE_E_BADMODULEKIND; }

// The pointer-to-member picks which string field receives the text, so the function and variable
// doc-string setters share one path.
HRESULT TypeInformation::SetMemberText(UINT index, bool function, LPOLESTR text, std::u16string Member::*field) {
  Member* member = MemberAt(index, function);
  if (member == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  if (text == nullptr) return E_INVALIDARG;
  member->*field = text;
  return S_OK;
}

HRESULT TypeInformation::SetFuncDocString(UINT index, LPOLESTR doc) {
  return SetMemberText(index, true, doc, &Member::doc);
}

HRESULT TypeInformation::SetVarDocString(UINT index, LPOLESTR doc) {
  return SetMemberText(index, false, doc, &Member::doc);
}

HRESULT TypeInformation::SetFuncHelpContext(UINT index, DWORD helpContext) {
  Member* member = MemberAt(index, true);
  if (member == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  member->helpContext = helpContext;
  return S_OK;
}

HRESULT TypeInformation::SetVarHelpContext(UINT index, DWORD helpContext) {
  Member* member = MemberAt(index, false);
  if (member == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  member->helpContext = helpContext;
  return S_OK;
}

// Mops and IDL descriptions are accepted and discarded.
HRESULT TypeInformation::SetMops(UINT, BSTR) { return S_OK; }

HRESULT TypeInformation::SetTypeIdldesc(IDLDESC*) { return S_OK; }

// Uses the first implemented type as the base. Any failure to resolve it or read its attributes
// gives 0. For a local interface base the size is whatever that base's own LayOut stored, and
// SaveAllChanges lays types out in creation order.
WORD TypeInformation::BaseVtableSize() {
  if (mImplTypes.empty()) return 0;
  ComPtr<ITypeInfo> base;
  if (FAILED(ResolveReference(mImplTypes[0].reference, base.Receive()))) return 0;
  TYPEATTR* attributes = nullptr;
  if (FAILED(base->GetTypeAttr(&attributes))) return 0;
  const WORD size = attributes->cbSizeVft;
  base->ReleaseTypeAttr(attributes);
  return size;
}

// Ids are given once and stored. Members inserted later do not renumber members that were already
// assigned.
void TypeInformation::AssignMissingIds() {
  for (size_t i = 0; i < mFunctions.size(); ++i) {
    MEMBERID& id = mFunctions[i]->desc.Desc().memid;
    if (id == MEMBERID_NIL) id = kFirstAssignedFunctionId + static_cast<MEMBERID>(i);
  }
  for (size_t i = 0; i < mVariables.size(); ++i) {
    MEMBERID& id = mVariables[i]->desc.Desc().memid;
    if (id == MEMBERID_NIL) id = kFirstAssignedVariableId + static_cast<MEMBERID>(i);
  }
}

// Every member named; a name and an identifier belong together; one
// function per identifier and kind of call.
HRESULT TypeInformation::CheckMembers() const {
  for (size_t i = 0; i < mFunctions.size(); ++i) {
    const FUNCDESC& a = mFunctions[i]->desc.Desc();
    if (mFunctions[i]->names.empty()) return TYPE_E_INVALIDSTATE;
    // Pairs are compared both ways, which costs O(n²) in the number of functions.
    for (size_t j = 0; j < i; ++j) {
      const FUNCDESC& b = mFunctions[j]->desc.Desc();
      const bool sameName = NamesEqual(mFunctions[i]->names[0], mFunctions[j]->names[0]);
      // A property get and put may share an id because their invoke kinds differ. Two members with
      // the same id and kind may not.
      if (a.memid == b.memid && a.invkind == b.invkind) return TYPE_E_DUPLICATEID;
      // Names must match exactly when ids match. A get and put both named "Color" with id 5 pass,
      // while "Colour" with id 5 beside "Color" fails, as does "Color" under two ids.
      if (sameName != (a.memid == b.memid)) return TYPE_E_AMBIGUOUSNAME;
    }
  }
  for (size_t i = 0; i < mVariables.size(); ++i) {
    if (mVariables[i]->names.empty()) return TYPE_E_INVALIDSTATE;
    for (size_t j = 0; j < i; ++j)
      if (mVariables[i]->desc.Desc().memid == mVariables[j]->desc.Desc().memid) return TYPE_E_DUPLICATEID;
  }
  return S_OK;
}

HRESULT TypeInformation::LayOut() {
  // An alias type must have its target set through SetTypeDescAlias before it can be laid out.
  if (mKind == TKIND_ALIAS && !mHasAlias) return TYPE_E_INVALIDSTATE;
  // Ids are assigned before the check, so several unnumbered members are not all treated as
  // MEMBERID_NIL duplicates.
  AssignMissingIds();
  const HRESULT checked = CheckMembers();
  if (FAILED(checked)) return checked;
  // Interface functions continue after the base's vtable. With a base reporting 24 bytes on a
  // 64-bit build, the first virtual function gets oVft 24, the next 32, and the vtable size
  // becomes 40. Other kinds keep 0, and dispatch types report their fixed size in GetTypeAttr
  // instead.
  WORD offset = mKind == TKIND_INTERFACE ? BaseVtableSize() : 0;
  for (auto& function : mFunctions) {
    FUNCDESC& desc = function->desc.Desc();
    if (mKind == TKIND_INTERFACE && (desc.funckind == FUNC_VIRTUAL || desc.funckind == FUNC_PUREVIRTUAL)) {
      desc.oVft = static_cast<SHORT>(offset);
      offset = static_cast<WORD>(offset + kPointerSize);
    }
  }
  mVtableSize = offset;
  mLaidOut = true;
  return S_OK;
}

// --- TypeLibrary ----------------------------------------------------------------------

TypeLibrary::TypeLibrary(std::u16string file) : mFile(std::move(file)) {}

HRESULT TypeLibrary::CreateTypeInfo(LPOLESTR name, TYPEKIND kind, ICreateTypeInfo** typeInfo) {
  // The kind must lie from TKIND_ENUM up to just below TKIND_MAX, and the name must differ from
  // every existing type name without regard to case.
  if (name == nullptr || typeInfo == nullptr || kind < TKIND_ENUM || kind >= TKIND_MAX) return E_INVALIDARG;
  *typeInfo = nullptr;
  for (const auto& type : mTypes)
    if (NamesEqual(type->Name(), name)) return TYPE_E_NAMECONFLICT;
  // The new type's index is its position in mTypes. Types are never removed, so the index stays
  // valid for local references. The caller's pointer gets a reference of its own.
  mTypes.push_back(std::make_unique<TypeInformation>(*this, static_cast<UINT>(mTypes.size()), name, kind));
  *typeInfo = mTypes.back().get();
  (*typeInfo)->AddRef();
  return S_OK;
}

HRESULT TypeLibrary::SetName(LPOLESTR name) {
  if (name == nullptr) return E_INVALIDARG;
  mName = name;
  return S_OK;
}

HRESULT TypeLibrary::SetVersion(WORD major, WORD minor) {
  mMajorVersion = major;
  mMinorVersion = minor;
  return S_OK;
}

HRESULT TypeLibrary::SetGuid(REFGUID guid) {
  mGuid = guid;
  return S_OK;
}

HRESULT TypeLibrary::SetDocString(LPOLESTR doc) {
  if (doc == nullptr) return E_INVALIDARG;
  mDoc = doc;
  return S_OK;
}

HRESULT TypeLibrary::SetHelpFileName(LPOLESTR helpFile) {
  if (helpFile == nullptr) return E_INVALIDARG;
  mHelpFile = helpFile;
  return S_OK;
}

HRESULT TypeLibrary::SetHelpContext(DWORD helpContext) {
  mHelpContext = helpContext;
  return S_OK;
}

HRESULT TypeLibrary::SetLcid(LCID locale) {
  mLocale = locale;
  return S_OK;
}

HRESULT TypeLibrary::SetLibFlags(UINT flags) {
  mFlags = static_cast<WORD>(flags);
  return S_OK;
}

// Types are laid out in creation order and the first failure stops the pass. Types laid out before
// it stay laid out.
HRESULT TypeLibrary::SaveAllChanges() {
  for (const auto& type : mTypes) {
    const HRESULT hr = type->LayOut();
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Other types may refer to a type by its index, so types stay.
HRESULT TypeLibrary::DeleteTypeInfo(LPOLESTR) { return E_NOTIMPL; }

// Custom data is not supported. The help-string context and DLL below are accepted and ignored.
HRESULT TypeLibrary::SetCustData(REFGUID, VARIANT*) { return E_NOTIMPL; }

HRESULT TypeLibrary::SetHelpStringContext(ULONG) { return S_OK; }

HRESULT TypeLibrary::SetHelpStringDll(LPOLESTR) { return S_OK; }

UINT TypeLibrary::GetTypeInfoCount() { return static_cast<UINT>(mTypes.size()); }

HRESULT TypeLibrary::GetTypeInfo(UINT index, ITypeInfo** typeInfo) {
  if (typeInfo == nullptr) return E_INVALIDARG;
  *typeInfo = TypeAt(index);
  if (*typeInfo == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  (*typeInfo)->AddRef();
  return S_OK;
}

HRESULT TypeLibrary::GetTypeInfoType(UINT index, TYPEKIND* kind) {
  if (kind == nullptr) return E_INVALIDARG;
  if (index >= mTypes.size()) return TYPE_E_ELEMENTNOTFOUND;
  *kind = mTypes[index]->Kind();
  return S_OK;
}

// Returns the first type, in creation order, whose GUID matches.
HRESULT TypeLibrary::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** typeInfo) {
  if (typeInfo == nullptr) return E_INVALIDARG;
  *typeInfo = nullptr;
  for (const auto& type : mTypes) {
    if (IsEqualGUID(type->Guid(), guid)) {
      *typeInfo = type.get();
      (*typeInfo)->AddRef();
      return S_OK;
    }
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

// The attributes come from a fresh allocation, released by ReleaseTLibAttr. The platform kind
// follows this build's pointer size, and the SYSKIND passed to CreateTypeLib2 plays no part.
HRESULT TypeLibrary::GetLibAttr(TLIBATTR** attributes) {
  if (attributes == nullptr) return E_INVALIDARG;
  *attributes = new TLIBATTR{mGuid, mLocale, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, mMajorVersion,
                             mMinorVersion, mFlags};
  return S_OK;
}

HRESULT TypeLibrary::GetTypeComp(ITypeComp** typeComp) {
  if (typeComp) *typeComp = nullptr;
  return E_NOTIMPL;
}

HRESULT TypeLibrary::GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) {
  // A negative index describes the library itself. Any other index describes that type, with the
  // library's help file.
  if (index >= 0) {
    TypeInformation* type = TypeAt(static_cast<UINT>(index));
    if (type == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    return type->GetDocumentation(MEMBERID_NIL, name, docString, helpContext, helpFile);
  }
  if (helpContext) *helpContext = mHelpContext;
  if (!OutString(name, mName) || !OutString(docString, mDoc) || !OutString(helpFile, mHelpFile))
    return E_OUTOFMEMORY;
  return S_OK;
}

// A name is found if it matches a type name or the first name of any member. The hash argument is
// not used, and the caller's name is left as given.
HRESULT TypeLibrary::IsName(LPOLESTR name, ULONG, BOOL* found) {
  if (name == nullptr || found == nullptr) return E_INVALIDARG;
  MEMBERID ignored = 0;
  *found = FALSE;
  for (const auto& type : mTypes)
    if (NamesEqual(type->Name(), name) || type->FindMember(name, ignored)) *found = TRUE;
  return S_OK;
}

// On entry *found is the room in both arrays, and on return it is the count filled. Each type adds
// at most one entry. A type matched by its own name is reported with MEMBERID_NIL, because its
// members are then not searched.
HRESULT TypeLibrary::FindName(LPOLESTR name, ULONG, ITypeInfo** typeInfos, MEMBERID* members, USHORT* found) {
  if (name == nullptr || typeInfos == nullptr || members == nullptr || found == nullptr) return E_INVALIDARG;
  const USHORT room = *found;
  *found = 0;
  for (const auto& type : mTypes) {
    if (*found >= room) break;
    MEMBERID member = MEMBERID_NIL;
    if (!NamesEqual(type->Name(), name) && !type->FindMember(name, member)) continue;
    typeInfos[*found] = type.get();
    typeInfos[*found]->AddRef();
    members[*found] = member;
    ++*found;
  }
  return S_OK;
}

void TypeLibrary::ReleaseTLibAttr(TLIBATTR* attributes) { delete attributes; }

}  // namespace prtwin::com

// A null file name becomes an empty one. The SYSKIND argument is ignored.
HRESULT CreateTypeLib2(SYSKIND, LPCOLESTR file, ICreateTypeLib2** library) {
  if (library == nullptr) return E_INVALIDARG;
  *library = new prtwin::com::TypeLibrary(std::u16string(prtwin::com::NameView(file)));
  return S_OK;
}
