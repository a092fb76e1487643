/*
 * Builds a type library in memory through ICreateTypeLib2 and the prtwin builder helpers, then
 * reads it back and dispatches calls through it. BuildCalculatorLibrary creates an alias, a dual
 * interface, an event dispinterface and a coclass, and each test builds a fresh copy. The dual
 * interface's functions must follow the vtable order of ICalculator. Read-back tests check type
 * attributes, function and variable descriptors, and references into stdole and into the library's
 * own alias. The DispatchCalls fixture wraps a Calculator in the standard dispatch object, so
 * argument conversion, property puts and error codes come from the type information, and other
 * tests check that malformed descriptions are refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "com/com_test_support.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/ole_font.h"
#include "prtwin/com/text_conversion.h"
#include "prtwin/com/type_builder.h"
#include "prtwin/com/type_info_records.h"

namespace {

using comtest::Describe;
using prtwin::AddFunction;
using prtwin::ComPtr;
using prtwin::PointerTo;
using prtwin::ElementType;

// The three GUIDs differ only in the first field, which is enough to keep the interface, the event
// interface and the class apart in GetTypeInfoOfGuid.
constexpr IID IID_ICalculator = {0x1D2B3A40, 0x1111, 0x4A4A, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID DIID_CalculatorEvents = {0x1D2B3A41, 0x1111, 0x4A4A, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr CLSID CLSID_Calculator = {0x1D2B3A42, 0x1111, 0x4A4A, {1, 2, 3, 4, 5, 6, 7, 8}};
// IUnknown's three functions plus IDispatch's four; on a 64-bit build that is 56 bytes, the offset
// of the first ICalculator function.
constexpr WORD kIDispatchSize = 7 * sizeof(void*);

// A dual interface: IDispatch, then its own functions in vtable order.
struct ICalculator : IDispatch {
  // Functions are declared in the order AddFunction indexes them, 0 to 9, because the oVft values
  // in the type information must match these vtable slots.
  static constexpr const IID& kIid = IID_ICalculator;
  using Base = IDispatch;
  virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
  virtual HRESULT get_Value(double* value) = 0;
  virtual HRESULT put_Value(double value) = 0;
  virtual HRESULT Describe(BSTR label, VARIANT_BOOL loud, float scale, CY money, VARIANT any, BSTR* text) = 0;
  virtual HRESULT get_Level(LONG* level) = 0;
  virtual HRESULT put_Level(LONG level) = 0;
  virtual HRESULT get_Font(IFontDisp** font) = 0;
  virtual HRESULT Scale(double* value) = 0;
  virtual HRESULT Fail() = 0;
  // Returns its value directly instead of an HRESULT, matching the VT_I4 return type given to
  // Twice in the library.
  virtual LONG Twice(LONG value) = 0;
};

// The returned HREFTYPE is resolved through from, so each type that uses a target adds its own
// reference to it.
HREFTYPE Reference(ICreateTypeInfo& from, ITypeInfo* to) {
  HREFTYPE reference = 0;
  EXPECT_EQ(from.AddRefTypeInfo(to, &reference), S_OK);
  return reference;
}

// Looks up IDispatch or IFontDisp in the registered stdole library, version 2.0; both types live
// outside the calculator library.
ComPtr<ITypeInfo> StdOleType(REFGUID guid) {
  ComPtr<ITypeLib> stdOle;
  ComPtr<ITypeInfo> type;
  EXPECT_EQ(LoadRegTypeLib(LIBID_StdOle, 2, 0, 0, stdOle.Receive()), S_OK);
  EXPECT_EQ(stdOle->GetTypeInfoOfGuid(guid, type.Receive()), S_OK);
  return type;
}

// CreateTypeInfo takes a non-const string, hence the const_cast.
ComPtr<ICreateTypeInfo> NewType(ICreateTypeLib2& library, const OLECHAR* name, TYPEKIND kind) {
  ComPtr<ICreateTypeInfo> type;
  EXPECT_EQ(library.CreateTypeInfo(const_cast<OLECHAR*>(name), kind, type.Receive()), S_OK);
  return type;
}

// The calculator's library: an alias LEVEL of VT_I4, the dual interface,
// an event dispinterface with a method and a property, and the class.
ComPtr<ITypeLib> BuildCalculatorLibrary() {
  ComPtr<ICreateTypeLib2> library;
  EXPECT_EQ(CreateTypeLib2(SYS_WIN64, u"calc.tlb", library.Receive()), S_OK);
  // LEVEL is created first, so GetContainingTypeLib later reports it at index 0.
  const auto level = NewType(*library.Get(), u"LEVEL", TKIND_ALIAS);
  TYPEDESC i4{};
  i4.vt = VT_I4;
  EXPECT_EQ(level->SetTypeDescAlias(&i4), S_OK);
  EXPECT_EQ(level->SetDocString(const_cast<OLECHAR*>(u"A level, 0 to 100")), S_OK);
  EXPECT_EQ(level->LayOut(), S_OK);

  const auto calculator = NewType(*library.Get(), u"ICalculator", TKIND_INTERFACE);
  calculator->SetGuid(IID_ICalculator);
  calculator->SetTypeFlags(TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION);
  // Implemented type 0 is the base interface, referenced into stdole's IDispatch.
  EXPECT_EQ(calculator->AddImplType(0, Reference(*calculator.Get(), StdOleType(IID_IDispatch).Get())), S_OK);
  // In the parameters below, {VT_I4, 1} reads back as VT_PTR to VT_I4. The getters pass their out
  // value through PointerTo, matching get_Level(LONG*) and get_Font(IFontDisp**).
  const ElementType levelType{VT_USERDEFINED, 0, Reference(*calculator.Get(), level.As<ITypeInfo>().Get())};
  const ElementType fontType{VT_USERDEFINED, 1, Reference(*calculator.Get(), StdOleType(IID_IFontDisp).Get())};
  ICreateTypeInfo& c = *calculator.Get();
  // The arguments are the vtable index, the name, the member ID, the invoke kind and the
  // parameters. A property's get and put share one member ID (2 for Value, 4 for Level) while
  // taking adjacent indexes.
  EXPECT_EQ(AddFunction(c, 0, u"Add", 1, INVOKE_FUNC,
                        {{u"a", {VT_I4}}, {u"b", {VT_I4}}, {u"sum", {VT_I4, 1}, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}}),
            S_OK);
  EXPECT_EQ(AddFunction(c, 1, u"Value", 2, INVOKE_PROPERTYGET,
                        {{u"value", {VT_R8, 1}, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}}),
            S_OK);
  EXPECT_EQ(AddFunction(c, 2, u"Value", 2, INVOKE_PROPERTYPUT, {{u"value", {VT_R8}}}), S_OK);
  EXPECT_EQ(AddFunction(c, 3, u"Describe", 3, INVOKE_FUNC,
                        {{u"label", {VT_BSTR}},
                         {u"loud", {VT_BOOL}},
                         {u"scale", {VT_R4}},
                         {u"money", {VT_CY}},
                         {u"any", {VT_VARIANT}},
                         {u"text", {VT_BSTR, 1}, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}}),
            S_OK);
  EXPECT_EQ(AddFunction(c, 4, u"Level", 4, INVOKE_PROPERTYGET,
                        {{u"level", PointerTo(levelType), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}}),
            S_OK);
  EXPECT_EQ(AddFunction(c, 5, u"Level", 4, INVOKE_PROPERTYPUT, {{u"level", levelType}}), S_OK);
  EXPECT_EQ(AddFunction(c, 6, u"Font", 5, INVOKE_PROPERTYGET,
                        {{u"font", PointerTo(fontType), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}}),
            S_OK);
  // Scale's one parameter is both in and out, so a by-reference argument is written back to the
  // caller.
  EXPECT_EQ(AddFunction(c, 7, u"Scale", 6, INVOKE_FUNC, {{u"value", {VT_R8, 1}, PARAMFLAG_FIN | PARAMFLAG_FOUT}}),
            S_OK);
  // Fail takes no parameters, and its HRESULT reaches the dispatch caller unchanged, as
  // FailuresAreReported checks.
  EXPECT_EQ(AddFunction(c, 8, u"Fail", 7, INVOKE_FUNC, {}), S_OK);
  // The trailing {VT_I4} is the return type; the other functions come back with VT_HRESULT when
  // none is given.
  EXPECT_EQ(AddFunction(c, 9, u"Twice", 8, INVOKE_FUNC, {{u"value", {VT_I4}}}, {VT_I4}), S_OK);
  EXPECT_EQ(calculator->LayOut(), S_OK);

  const auto events = NewType(*library.Get(), u"CalculatorEvents", TKIND_DISPATCH);
  events->SetGuid(DIID_CalculatorEvents);
  // Event members are dispatch-only: Changed is FUNC_DISPATCH with a void result, and Count below
  // is a read-only property with member ID 2.
  EXPECT_EQ(AddFunction(*events.Get(), 0, u"Changed", 1, INVOKE_FUNC, {{u"newValue", {VT_R8}}}, {VT_VOID},
                        FUNC_DISPATCH),
            S_OK);
  EXPECT_EQ(prtwin::AddDispatchProperty(*events.Get(), 0, u"Count", 2, {VT_I4}, VARFLAG_FREADONLY), S_OK);
  EXPECT_EQ(events->LayOut(), S_OK);

  const auto coclass = NewType(*library.Get(), u"Calculator", TKIND_COCLASS);
  coclass->SetGuid(CLSID_Calculator);
  // The class lists the dual interface as its default and the event interface as its default
  // source.
  EXPECT_EQ(coclass->AddImplType(0, Reference(*coclass.Get(), calculator.As<ITypeInfo>().Get())), S_OK);
  EXPECT_EQ(coclass->AddImplType(1, Reference(*coclass.Get(), events.As<ITypeInfo>().Get())), S_OK);
  EXPECT_EQ(coclass->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT), S_OK);
  EXPECT_EQ(coclass->SetImplTypeFlags(1, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE), S_OK);
  EXPECT_EQ(library->SaveAllChanges(), S_OK);
  return library.As<ITypeLib>();
}

ComPtr<ITypeInfo> TypeOf(ITypeLib& library, REFGUID guid) {
  ComPtr<ITypeInfo> type;
  // The GUID alone selects between the interface, the event interface and the class of a built
  // library.
  EXPECT_EQ(library.GetTypeInfoOfGuid(guid, type.Receive()), S_OK);
  return type;
}

// Returns the member's name followed by its parameter names, at most eight; each BSTR is freed
// after it is copied.
std::vector<std::u16string> Names(ITypeInfo& type, MEMBERID member) {
  BSTR names[8] = {};
  UINT count = 0;
  EXPECT_EQ(type.GetNames(member, names, 8, &count), S_OK);
  std::vector<std::u16string> result;
  for (UINT i = 0; i < count; ++i) {
    result.emplace_back(prtwin::OleView(names[i]));
    SysFreeString(names[i]);
  }
  return result;
}

// MEMBERID_NIL asks for the type's own name rather than a member's.
std::u16string TypeName(ITypeInfo& type) {
  BSTR name = nullptr;
  EXPECT_EQ(type.GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
  std::u16string result(prtwin::OleView(name));
  SysFreeString(name);
  return result;
}

// Strips any number of VT_PTR levels, then resolves the user-defined type through from, because
// HREFTYPEs belong to the type that holds them.
ComPtr<ITypeInfo> Referenced(ITypeInfo& from, const TYPEDESC& type) {
  const TYPEDESC* target = &type;
  while (target->vt == VT_PTR) target = target->lptdesc;
  EXPECT_EQ(target->vt, VT_USERDEFINED);
  ComPtr<ITypeInfo> referenced;
  EXPECT_EQ(from.GetRefTypeInfo(target->hreftype, referenced.Receive()), S_OK);
  return referenced;
}

TEST(TypeInfoBuilder, FunctionsReadBack) {
  const ComPtr<ITypeLib> library = BuildCalculatorLibrary();
  const ComPtr<ITypeInfo> calculator = TypeOf(*library.Get(), IID_ICalculator);
  const prtwin::TypeAttrRecord attributes = prtwin::GetTypeAttrRecord(calculator.Get());
  ASSERT_TRUE(attributes);
  EXPECT_EQ(attributes->typekind, TKIND_INTERFACE);
  EXPECT_EQ(attributes->cFuncs, 10);
  EXPECT_EQ(attributes->cImplTypes, 1);
  EXPECT_EQ(attributes->wTypeFlags, TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION);
  // Ten functions follow IDispatch's seven: on a 64-bit build, 56 + 80 = 136 bytes.
  EXPECT_EQ(attributes->cbSizeVft, kIDispatchSize + 10 * sizeof(void*));

  const prtwin::FuncDescRecord add = prtwin::GetFuncDescRecord(calculator.Get(), 0);
  ASSERT_TRUE(add);
  EXPECT_EQ(add->memid, 1);
  EXPECT_EQ(add->invkind, INVOKE_FUNC);
  EXPECT_EQ(add->oVft, kIDispatchSize);  // right after IDispatch's seven functions
  // sum counts as a parameter here even though it is the return value, so cParams is 3.
  ASSERT_EQ(add->cParams, 3);
  EXPECT_EQ(add->lprgelemdescParam[1].tdesc.vt, VT_I4);
  EXPECT_EQ(add->lprgelemdescParam[2].tdesc.vt, VT_PTR);
  EXPECT_EQ(add->lprgelemdescParam[2].tdesc.lptdesc->vt, VT_I4);
  EXPECT_EQ(add->lprgelemdescParam[2].paramdesc.wParamFlags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
  EXPECT_EQ(add->elemdescFunc.tdesc.vt, VT_HRESULT);
  // The names of member ID 1 are the function name followed by its parameters in order.
  EXPECT_EQ(Names(*calculator.Get(), 1), (std::vector<std::u16string>{u"Add", u"a", u"b", u"sum"}));

  const prtwin::FuncDescRecord putValue = prtwin::GetFuncDescRecord(calculator.Get(), 2);
  EXPECT_EQ(putValue->invkind, INVOKE_PROPERTYPUT);
  EXPECT_EQ(putValue->memid, 2);
  // Index 2 sits two slots after Add: 56 + 16 = 72 bytes on a 64-bit build.
  EXPECT_EQ(putValue->oVft, kIDispatchSize + 2 * sizeof(void*));

  OLECHAR* names[] = {const_cast<OLECHAR*>(u"ADD"), const_cast<OLECHAR*>(u"b"), const_cast<OLECHAR*>(u"zz")};
  MEMBERID ids[3] = {};
  // The first name is the member and the rest are its parameters, whose IDs are their positions: b
  // is parameter 1 of Add.
  EXPECT_EQ(calculator->GetIDsOfNames(names, 2, ids), S_OK);  // names compare without case
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 1);
  // zz is no parameter of Add, so the call fails and marks that slot MEMBERID_NIL.
  EXPECT_EQ(calculator->GetIDsOfNames(names, 3, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[2], MEMBERID_NIL);
  // Looked up alone, zz is taken as a member name and is not found either.
  EXPECT_EQ(calculator->GetIDsOfNames(names + 2, 1, ids), DISP_E_UNKNOWNNAME);
}

TEST(TypeInfoBuilder, ReferencesAliasesAndBaseInterfaceReadBack) {
  const ComPtr<ITypeLib> library = BuildCalculatorLibrary();
  const ComPtr<ITypeInfo> calculator = TypeOf(*library.Get(), IID_ICalculator);

  // The base interface is stdole's IDispatch.
  HREFTYPE baseReference = 0;
  ASSERT_EQ(calculator->GetRefTypeOfImplType(0, &baseReference), S_OK);
  ComPtr<ITypeInfo> base;
  ASSERT_EQ(calculator->GetRefTypeInfo(baseReference, base.Receive()), S_OK);
  EXPECT_EQ(prtwin::GetTypeAttrRecord(base.Get())->guid, IID_IDispatch);
  EXPECT_EQ(prtwin::GetTypeAttrRecord(base.Get())->cbSizeVft, kIDispatchSize);

  // The level is typed through an alias of VT_I4 in the same library.
  const prtwin::FuncDescRecord getLevel = prtwin::GetFuncDescRecord(calculator.Get(), 4);
  const ComPtr<ITypeInfo> alias = Referenced(*calculator.Get(), getLevel->lprgelemdescParam[0].tdesc);
  EXPECT_EQ(TypeName(*alias.Get()), u"LEVEL");
  const prtwin::TypeAttrRecord aliasAttributes = prtwin::GetTypeAttrRecord(alias.Get());
  EXPECT_EQ(aliasAttributes->typekind, TKIND_ALIAS);
  EXPECT_EQ(aliasAttributes->tdescAlias.vt, VT_I4);
  BSTR doc = nullptr;
  EXPECT_EQ(alias->GetDocumentation(MEMBERID_NIL, nullptr, &doc, nullptr, nullptr), S_OK);
  EXPECT_EQ(prtwin::OleView(doc), u"A level, 0 to 100");
  SysFreeString(doc);
  UINT index = 99;
  ComPtr<ITypeLib> container;
  // The alias belongs to the calculator library itself, as the first type created there, hence
  // index 0.
  EXPECT_EQ(alias->GetContainingTypeLib(container.Receive(), &index), S_OK);
  EXPECT_EQ(container.Get(), library.Get());
  EXPECT_EQ(index, 0u);

  // The font is stdole's font dispinterface, in a library of its own.
  const prtwin::FuncDescRecord getFont = prtwin::GetFuncDescRecord(calculator.Get(), 6);
  const ComPtr<ITypeInfo> font = Referenced(*calculator.Get(), getFont->lprgelemdescParam[0].tdesc);
  EXPECT_EQ(TypeName(*font.Get()), u"Font");
  EXPECT_EQ(prtwin::GetTypeAttrRecord(font.Get())->typekind, TKIND_DISPATCH);
  EXPECT_EQ(prtwin::GetTypeAttrRecord(font.Get())->guid, IID_IFontDisp);

  // No reference with this value was added, so the lookup fails.
  HREFTYPE bad = 77;
  ComPtr<ITypeInfo> none;
  EXPECT_EQ(calculator->GetRefTypeInfo(bad, none.Receive()), TYPE_E_ELEMENTNOTFOUND);
}

TEST(TypeInfoBuilder, VariablesAndClassReadBack) {
  const ComPtr<ITypeLib> library = BuildCalculatorLibrary();
  const ComPtr<ITypeInfo> events = TypeOf(*library.Get(), DIID_CalculatorEvents);
  const prtwin::TypeAttrRecord attributes = prtwin::GetTypeAttrRecord(events.Get());
  EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
  EXPECT_EQ(attributes->cFuncs, 1);
  EXPECT_EQ(attributes->cVars, 1);
  // The read-only Count property comes back as a dispatch variable with member ID 2 and type
  // VT_I4.
  const prtwin::VarDescRecord count = prtwin::GetVarDescRecord(events.Get(), 0);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->memid, 2);
  EXPECT_EQ(count->varkind, VAR_DISPATCH);
  EXPECT_EQ(count->wVarFlags, VARFLAG_FREADONLY);
  EXPECT_EQ(count->elemdescVar.tdesc.vt, VT_I4);
  EXPECT_EQ(Names(*events.Get(), 2), std::vector<std::u16string>{u"Count"});
  // Only one variable exists, so index 1 yields an empty record.
  EXPECT_FALSE(prtwin::GetVarDescRecord(events.Get(), 1));

  const ComPtr<ITypeInfo> coclass = TypeOf(*library.Get(), CLSID_Calculator);
  INT flags = 0;
  EXPECT_EQ(coclass->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  HREFTYPE source = 0;
  ASSERT_EQ(coclass->GetRefTypeOfImplType(1, &source), S_OK);
  ComPtr<ITypeInfo> sourceType;
  ASSERT_EQ(coclass->GetRefTypeInfo(source, sourceType.Receive()), S_OK);
  // GetRefTypeInfo returns the very object TypeOf gave for the events GUID, so the pointers
  // compare equal.
  EXPECT_EQ(sourceType.Get(), events.Get());

  ITypeInfo* found[2] = {};
  MEMBERID members[2] = {};
  USHORT room = 2;
  // room goes in as the size of the arrays and comes back as the number found, and the lookup
  // ignores case. The found type carries a reference, which the test releases.
  EXPECT_EQ(library->FindName(const_cast<OLECHAR*>(u"changed"), 0, found, members, &room), S_OK);
  ASSERT_EQ(room, 1);
  EXPECT_EQ(found[0], events.Get());
  EXPECT_EQ(members[0], 1);
  found[0]->Release();
}

TEST(TypeInfoBuilder, RefusesWhatItCannotDescribe) {
  ComPtr<ICreateTypeLib2> library;
  ASSERT_EQ(CreateTypeLib2(SYS_WIN64, nullptr, library.Receive()), S_OK);
  const auto alias = NewType(*library.Get(), u"Alias", TKIND_ALIAS);
  const auto type = NewType(*library.Get(), u"IThing", TKIND_INTERFACE);
  ComPtr<ICreateTypeInfo> twice;
  // Type names must be unique regardless of case.
  EXPECT_EQ(library->CreateTypeInfo(const_cast<OLECHAR*>(u"ithing"), TKIND_INTERFACE, twice.Receive()),
            TYPE_E_NAMECONFLICT);
  EXPECT_EQ(alias->LayOut(), TYPE_E_INVALIDSTATE);  // an alias of nothing
  EXPECT_EQ(AddFunction(*alias.Get(), 0, u"F", 1, INVOKE_FUNC, {}), TYPE_E_BADMODULEKIND);
  // A pointer with no target type is refused.
  TYPEDESC dangling{};
  dangling.vt = VT_PTR;
  EXPECT_EQ(alias->SetTypeDescAlias(&dangling), E_INVALIDARG);
  TYPEDESC i4{};
  i4.vt = VT_I4;
  // Only an alias takes an alias type description.
  EXPECT_EQ(type->SetTypeDescAlias(&i4), TYPE_E_WRONGTYPEKIND);
  // The type has no functions yet, so index 5 lies beyond the end.
  EXPECT_EQ(AddFunction(*type.Get(), 5, u"F", 1, INVOKE_FUNC, {}), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(AddFunction(*type.Get(), 0, u"P", 1, INVOKE_PROPERTYPUT, {}), E_INVALIDARG);  // no value
  // Dispatch properties are refused on a plain interface.
  EXPECT_EQ(prtwin::AddDispatchProperty(*type.Get(), 0, u"V", 1, {VT_I4}), TYPE_E_BADMODULEKIND);

  // Both functions take member ID 1. The clash is only reported when LayOut runs, and renaming G
  // to F leaves the IDs duplicated.
  EXPECT_EQ(AddFunction(*type.Get(), 0, u"F", 1, INVOKE_FUNC, {}), S_OK);
  EXPECT_EQ(AddFunction(*type.Get(), 1, u"G", 1, INVOKE_FUNC, {}), S_OK);
  EXPECT_EQ(type->LayOut(), TYPE_E_DUPLICATEID);
  EXPECT_EQ(type->SetFuncAndParamNames(1, std::vector<OLECHAR*>{const_cast<OLECHAR*>(u"F")}.data(), 1), S_OK);
  EXPECT_EQ(type->LayOut(), TYPE_E_DUPLICATEID);

  // A function added without a name makes LayOut fail. Naming it U then leaves Same and same,
  // which differ only in case and are rejected as ambiguous.
  FUNCDESC unnamed{};
  unnamed.memid = 3;
  unnamed.funckind = FUNC_PUREVIRTUAL;
  unnamed.invkind = INVOKE_FUNC;
  unnamed.elemdescFunc.tdesc.vt = VT_HRESULT;
  const auto other = NewType(*library.Get(), u"IOther", TKIND_INTERFACE);
  EXPECT_EQ(other->AddFuncDesc(0, &unnamed), S_OK);
  EXPECT_EQ(other->LayOut(), TYPE_E_INVALIDSTATE);
  EXPECT_EQ(AddFunction(*other.Get(), 1, u"Same", 4, INVOKE_FUNC, {}), S_OK);
  EXPECT_EQ(AddFunction(*other.Get(), 2, u"same", 5, INVOKE_FUNC, {}), S_OK);
  EXPECT_EQ(other->SetFuncAndParamNames(0, std::vector<OLECHAR*>{const_cast<OLECHAR*>(u"U")}.data(), 1), S_OK);
  EXPECT_EQ(other->LayOut(), TYPE_E_AMBIGUOUSNAME);
}

// --- dispatch through the type information ------------------------------------

class Calculator final : public prtwin::ComObject<ICalculator> {
 public:
  // Counts live objects so the fixture can check that everything a test builds is released.
  // CreateStdDispatch aggregates a standard dispatch object under Unknown(), which uses typeInfo
  // to map IDispatch calls onto the ICalculator vtable.
  explicit Calculator(ITypeInfo* typeInfo) {
    ++comtest::gLiveObjects;
    EXPECT_EQ(CreateStdDispatch(Unknown(), static_cast<ICalculator*>(this), typeInfo, mStdDispatch.Receive()), S_OK);
    // The inner object's IDispatch counts on us; only the inner IUnknown is held.
    mDispatch = mStdDispatch.As<IDispatch>().Get();
  }

  // Each IDispatch method forwards to the aggregated object, which converts the arguments
  // according to the type information and calls the methods below.
  HRESULT GetTypeInfoCount(UINT* count) override { return mDispatch->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return mDispatch->GetTypeInfo(index, locale, info);
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return mDispatch->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    return mDispatch->Invoke(member, iid, locale, flags, params, result, exception, argumentError);
  }

  HRESULT Add(LONG a, LONG b, LONG* sum) override {
    *sum = a + b;
    return S_OK;
  }
  HRESULT get_Value(double* value) override {
    *value = mValue;
    return S_OK;
  }
  HRESULT put_Value(double value) override {
    mValue = value;
    return S_OK;
  }
  // With label "hi", loud true, scale 1.5, money from I4(2) and any "x", the text is
  // "hi!1.500000/20000/BSTR:x": the currency holds 2 scaled by 10000, and std::to_string prints
  // six decimals.
  HRESULT Describe(BSTR label, VARIANT_BOOL loud, float scale, CY money, VARIANT any, BSTR* text) override {
    const std::string description = prtwin::AnsiFromBstr(label) + (loud ? "!" : ".") + std::to_string(scale) +
                                    "/" + std::to_string(money.int64) + "/" + comtest::Describe(any);
    *text = prtwin::BstrFromAnsi(description);
    return S_OK;
  }
  HRESULT get_Level(LONG* level) override {
    *level = mLevel;
    return S_OK;
  }
  HRESULT put_Level(LONG level) override {
    mLevel = level;
    return S_OK;
  }
  HRESULT get_Font(IFontDisp** font) override {
    // A currency size of 100000 is 10 points, because CY values are scaled by 10000. 400 is the
    // normal weight, and the charset and the three style flags are zero.
    FONTDESC description{sizeof(FONTDESC), const_cast<OLECHAR*>(u"Arial"), {.int64 = 100000}, 400, 0, 0, 0, 0};
    return OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(font));
  }
  // Doubles the value through the caller's pointer, so with a by-reference VT_R8 the new value
  // reaches the caller's variable.
  HRESULT Scale(double* value) override {
    *value *= 2;
    return S_OK;
  }
  HRESULT Fail() override { return E_FAIL; }
  LONG Twice(LONG value) override { return 2 * value; }

 private:
  // Private, so code outside the class cannot delete it directly; the decrement pairs with the
  // increment in the constructor.
  ~Calculator() override { --comtest::gLiveObjects; }

  ComPtr<IUnknown> mStdDispatch;
  IDispatch* mDispatch = nullptr;  // the inner object's, not counted
  double mValue = 0;
  LONG mLevel = 0;
};

class DispatchCalls : public testing::Test {
 protected:
  // Each test gets its own library and object, so state such as mValue never carries over between
  // tests.
  DispatchCalls() {
    mLibrary = BuildCalculatorLibrary();
    auto* calculator = new Calculator(TypeOf(*mLibrary.Get(), IID_ICalculator).Get());
    mDispatch = ComPtr<IDispatch>::Attach(calculator);
  }
  // Both references are dropped before the check, so a Calculator still alive at that point means
  // a leak.
  ~DispatchCalls() override {
    mDispatch.Reset();
    mLibrary.Reset();
    EXPECT_EQ(comtest::gLiveObjects, 0);
  }

  // IID_NULL and locale 0 are what IDispatch expects for a plain lookup; any failure is recorded
  // and DISPID_UNKNOWN is returned.
  DISPID IdOf(const OLECHAR* name) {
    OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(mDispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    return id;
  }

  // Arguments in the caller's order; they are reversed for the call.
  HRESULT Call(DISPID member, WORD flags, std::vector<VARIANT> arguments, VARIANT* result, bool namedValue = false,
               UINT* argumentError = nullptr) {
    // DISPPARAMS keeps arguments last-first, so {a, b} goes out as rgvarg[0] = b and rgvarg[1] =
    // a.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID put = DISPID_PROPERTYPUT;
    // With namedValue, the single named argument DISPID_PROPERTYPUT marks rgvarg[0] as the value
    // being put.
    DISPPARAMS params{reversed.data(), namedValue ? &put : nullptr, static_cast<UINT>(reversed.size()),
                      namedValue ? 1u : 0u};
    // 99 stays in place if Invoke never writes an argument index.
    UINT error = 99;
    const HRESULT hr = mDispatch->Invoke(member, IID_NULL, 0, flags, &params, result, nullptr, &error);
    if (argumentError) *argumentError = error;
    // The VARIANTs are shallow copies, so clearing only reversed frees each BSTR once; clearing a
    // by-reference variant leaves the caller's variable alone.
    for (VARIANT& argument : reversed) VariantClear(&argument);
    return hr;
  }

  static VARIANT I4(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
  }
  static VARIANT Text(const char* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = prtwin::BstrFromAnsi(text);
    return v;
  }

  // Describes a successful result through comtest::Describe or returns "failed"; result is cleared
  // in either case.
  std::string Result(DISPID member, WORD flags, std::vector<VARIANT> arguments, bool namedValue = false) {
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = Call(member, flags, std::move(arguments), &result, namedValue);
    std::string text = SUCCEEDED(hr) ? Describe(result) : "failed";
    VariantClear(&result);
    return text;
  }

  ComPtr<ITypeLib> mLibrary;
  ComPtr<IDispatch> mDispatch;
};

TEST_F(DispatchCalls, MethodsConvertTheirArguments) {
  // The BSTR "2" is converted to VT_I4 for a, so 2 + 3 comes back as I4:5.
  EXPECT_EQ(Result(IdOf(u"add"), DISPATCH_METHOD, {Text("2"), I4(3)}), "I4:5");
  VARIANT truth;
  VariantInit(&truth);
  truth.vt = VT_BOOL;
  truth.boolVal = VARIANT_TRUE;
  EXPECT_EQ(Result(IdOf(u"Describe"), DISPATCH_METHOD, {Text("hi"), truth, Text("1.5"), I4(2), Text("x")}),
            "BSTR:hi!1.500000/20000/BSTR:x");
  EXPECT_EQ(Result(IdOf(u"Twice"), DISPATCH_METHOD, {I4(21)}), "I4:42");
}

TEST_F(DispatchCalls, PropertiesPutAndGet) {
  const DISPID value = IdOf(u"Value");
  // A put returns no value, so the result stays VT_EMPTY.
  EXPECT_EQ(Result(value, DISPATCH_PROPERTYPUT, {Text("2.5")}, true), "EMPTY");
  EXPECT_EQ(Result(value, DISPATCH_PROPERTYGET, {}), "R8:2.5");
  // Without the named argument the value is the one argument.
  EXPECT_EQ(Result(value, DISPATCH_PROPERTYPUT, {I4(7)}), "EMPTY");
  // Combining METHOD with PROPERTYGET still reaches the getter, and the 7 that was put as an
  // integer was converted to a double.
  EXPECT_EQ(Result(value, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}), "R8:7");
  // Typed through an alias of VT_I4: the text "12" arrives as 12.
  const DISPID level = IdOf(u"Level");
  EXPECT_EQ(Result(level, DISPATCH_PROPERTYPUT, {Text("12")}, true), "EMPTY");
  EXPECT_EQ(Result(level, DISPATCH_PROPERTYGET, {}), "I4:12");
}

TEST_F(DispatchCalls, InterfacesAndReferencesPassThrough) {
  VARIANT font;
  VariantInit(&font);
  // get_Font's IFontDisp comes back as VT_DISPATCH, and the font's name is then read through the
  // font's own IDispatch.
  ASSERT_EQ(Call(IdOf(u"Font"), DISPATCH_PROPERTYGET, {}, &font), S_OK);
  ASSERT_EQ(font.vt, VT_DISPATCH);
  VARIANT name;
  VariantInit(&name);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(font.pdispVal->Invoke(DISPID_FONT_NAME, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &name, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(Describe(name), "BSTR:Arial");
  VariantClear(&name);
  VariantClear(&font);

  double number = 1.25;
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_R8;
  reference.pdblVal = &number;
  EXPECT_EQ(Result(IdOf(u"Scale"), DISPATCH_METHOD, {reference}), "EMPTY");
  EXPECT_EQ(number, 2.5);  // written back through the caller's pointer
}

TEST_F(DispatchCalls, FailuresAreReported) {
  VARIANT result;
  VariantInit(&result);
  const DISPID add = IdOf(u"Add");
  UINT argumentError = 0;
  // A caller passes two arguments to Add because sum is the return value, so three or one are
  // wrong counts.
  EXPECT_EQ(Call(add, DISPATCH_METHOD, {I4(1), I4(2), I4(3)}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(add, DISPATCH_METHOD, {I4(1)}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(add, DISPATCH_METHOD, {I4(1), Text("abc")}, &result, false, &argumentError), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argumentError, 0u);  // rgvarg[0], the last argument
  // Add is a method, not a property.
  EXPECT_EQ(Call(add, DISPATCH_PROPERTYGET, {}, &result), DISP_E_MEMBERNOTFOUND);
  // No member has ID 4711.
  EXPECT_EQ(Call(4711, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(IdOf(u"Fail"), DISPATCH_METHOD, {}, &result), E_FAIL);
  // 9 names no parameter of Add, so the named argument cannot be placed and the result is left
  // empty.
  DISPID unknownName = 9;
  std::vector<VARIANT> named{I4(1)};
  DISPPARAMS params{named.data(), &unknownName, 1, 1};
  EXPECT_EQ(mDispatch->Invoke(add, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, &argumentError),
            DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(Describe(result), "EMPTY");
}

// First and Second alias each other and SaveAllChanges accepts the loop; the test then passes a
// VARIANT to a parameter typed through it.
TEST(DispatchAliases, AliasLoopsAreRefusedNotFollowed) {
  ComPtr<ICreateTypeLib2> library;
  ASSERT_EQ(CreateTypeLib2(SYS_WIN64, nullptr, library.Receive()), S_OK);
  const auto first = NewType(*library.Get(), u"First", TKIND_ALIAS);
  const auto second = NewType(*library.Get(), u"Second", TKIND_ALIAS);
  TYPEDESC toSecond{};
  toSecond.vt = VT_USERDEFINED;
  toSecond.hreftype = Reference(*first.Get(), second.As<ITypeInfo>().Get());
  TYPEDESC toFirst{};
  toFirst.vt = VT_USERDEFINED;
  toFirst.hreftype = Reference(*second.Get(), first.As<ITypeInfo>().Get());
  EXPECT_EQ(first->SetTypeDescAlias(&toSecond), S_OK);
  EXPECT_EQ(second->SetTypeDescAlias(&toFirst), S_OK);
  const auto type = NewType(*library.Get(), u"ILoop", TKIND_INTERFACE);
  const HREFTYPE loop = Reference(*type.Get(), first.As<ITypeInfo>().Get());
  EXPECT_EQ(AddFunction(*type.Get(), 0, u"Take", 1, INVOKE_FUNC, {{u"value", {VT_USERDEFINED, 0, loop}}}), S_OK);
  EXPECT_EQ(library->SaveAllChanges(), S_OK);

  // The object holds only a null vtable pointer, so the expectation holds only if DispInvoke
  // refuses the parameter type before calling any method.
  struct Dummy {
    void* vtable = nullptr;
  } object;
  VARIANT argument;
  VariantInit(&argument);
  DISPPARAMS params{&argument, nullptr, 1, 0};
  EXPECT_EQ(DispInvoke(&object, type.As<ITypeInfo>().Get(), 1, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            DISP_E_BADVARTYPE);
}

}  // namespace
