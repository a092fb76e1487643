// The standard type library, built once in code: IUnknown and IDispatch to
// derive dual interfaces from, the font dispinterface "Font" with its alias
// IFontDisp, and the StdFont class.
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/ole_font.h"
#include "prtwin/com/type_builder.h"
#include "prtwin/com/type_info.h"

namespace {

using prtwin::AddDispatchProperty;
using prtwin::AddFunction;
using prtwin::ComPtr;
using prtwin::NamedParam;
using prtwin::PointerTo;
using prtwin::ElementType;

// Shared element type for the untyped pointer parameters below, such as riid, pdispparams and
// pexcepinfo.
constexpr ElementType kVoidPointer = {VT_VOID, 1};

ComPtr<ICreateTypeInfo> NewType(ICreateTypeLib2& library, const OLECHAR* name, TYPEKIND kind, REFGUID guid) {
  ComPtr<ICreateTypeInfo> type;
  // An empty result tells BuildStdOle that creating the type failed.
  if (FAILED(library.CreateTypeInfo(const_cast<OLECHAR*>(name), kind, type.Receive()))) return {};
  type->SetGuid(guid);
  return type;
}

// Makes `base` the first implemented interface of `type`; the reference.
HRESULT Derive(ICreateTypeInfo& type, ICreateTypeInfo& base, INT flags = 0) {
  // Takes the ITypeInfo face of the type under construction, which AddRefTypeInfo needs in order
  // to record a reference to it.
  const ComPtr<ITypeInfo> baseInfo = ComPtr<ICreateTypeInfo>(&base).As<ITypeInfo>();
  HREFTYPE reference = 0;
  HRESULT hr = type.AddRefTypeInfo(baseInfo.Get(), &reference);
  // Slot 0 becomes the first implemented interface. Any flags are set on that same slot.
  if (SUCCEEDED(hr)) hr = type.AddImplType(0, reference);
  if (SUCCEEDED(hr) && flags) hr = type.SetImplTypeFlags(0, flags);
  return hr;
}

HRESULT BuildUnknown(ICreateTypeInfo& unknown) {
  // The three functions go in at indexes 0 to 2. Each later step runs only while hr succeeds, so
  // the first failure is the one returned.
  HRESULT hr = AddFunction(unknown, 0, u"QueryInterface", 0x60000000, INVOKE_FUNC,
                           {{u"riid", kVoidPointer}, {u"ppvObj", PointerTo(kVoidPointer), PARAMFLAG_FOUT}});
  if (SUCCEEDED(hr)) hr = AddFunction(unknown, 1, u"AddRef", 0x60000001, INVOKE_FUNC, {}, {VT_UI4});
  if (SUCCEEDED(hr)) hr = AddFunction(unknown, 2, u"Release", 0x60000002, INVOKE_FUNC, {}, {VT_UI4});
  // The hidden flag keeps the type out of browsers. LayOut then fixes its layout, and no more
  // members may follow.
  if (SUCCEEDED(hr)) hr = unknown.SetTypeFlags(TYPEFLAG_FHIDDEN);
  return SUCCEEDED(hr) ? unknown.LayOut() : hr;
}

HRESULT BuildDispatch(ICreateTypeInfo& dispatch, ICreateTypeInfo& unknown) {
  // IDispatch is derived from the IUnknown built before it, so BuildUnknown must already have laid
  // that type out.
  HRESULT hr = Derive(dispatch, unknown);
  if (SUCCEEDED(hr))
    hr = AddFunction(dispatch, 0, u"GetTypeInfoCount", 0x60010000, INVOKE_FUNC,
                     {{u"pctinfo", {VT_UINT, 1}, PARAMFLAG_FOUT}});
  if (SUCCEEDED(hr))
    hr = AddFunction(dispatch, 1, u"GetTypeInfo", 0x60010001, INVOKE_FUNC,
                     {{u"itinfo", {VT_UINT}}, {u"lcid", {VT_UI4}}, {u"pptinfo", PointerTo(kVoidPointer), PARAMFLAG_FOUT}});
  if (SUCCEEDED(hr))
    hr = AddFunction(dispatch, 2, u"GetIDsOfNames", 0x60010002, INVOKE_FUNC,
                     {{u"riid", kVoidPointer},
                      {u"rgszNames", {VT_I1, 2}},
                      {u"cNames", {VT_UINT}},
                      {u"lcid", {VT_UI4}},
                      {u"rgdispid", {VT_I4, 1}, PARAMFLAG_FOUT}});
  if (SUCCEEDED(hr))
    hr = AddFunction(dispatch, 3, u"Invoke", 0x60010003, INVOKE_FUNC,
                     {{u"dispidMember", {VT_I4}},
                      {u"riid", kVoidPointer},
                      {u"lcid", {VT_UI4}},
                      {u"wFlags", {VT_UI2}},
                      {u"pdispparams", kVoidPointer},
                      {u"pvarResult", {VT_VARIANT, 1}, PARAMFLAG_FOUT},
                      {u"pexcepinfo", kVoidPointer, PARAMFLAG_FOUT},
                      {u"puArgErr", {VT_UINT, 1}, PARAMFLAG_FOUT}});
  if (SUCCEEDED(hr)) hr = dispatch.SetTypeFlags(TYPEFLAG_FHIDDEN);
  return SUCCEEDED(hr) ? dispatch.LayOut() : hr;
}

HRESULT BuildFont(ICreateTypeInfo& font, ICreateTypeInfo& dispatch) {
  struct Property {
    const OLECHAR* name;
    DISPID id;
    VARTYPE type;
  };
  // Each entry becomes one dispatch property, using the standard font DISPIDs.
  constexpr Property kProperties[] = {
      {u"Name", DISPID_FONT_NAME, VT_BSTR},           {u"Size", DISPID_FONT_SIZE, VT_CY},
      {u"Bold", DISPID_FONT_BOLD, VT_BOOL},           {u"Italic", DISPID_FONT_ITALIC, VT_BOOL},
      {u"Underline", DISPID_FONT_UNDER, VT_BOOL},     {u"Strikethrough", DISPID_FONT_STRIKE, VT_BOOL},
      {u"Weight", DISPID_FONT_WEIGHT, VT_I2},         {u"Charset", DISPID_FONT_CHARSET, VT_I2},
  };
  HRESULT hr = Derive(font, dispatch);
  UINT index = 0;
  for (const Property& property : kProperties)
    if (SUCCEEDED(hr)) hr = AddDispatchProperty(font, index++, property.name, property.id, {property.type});
  return SUCCEEDED(hr) ? font.LayOut() : hr;
}

HRESULT BuildAlias(ICreateTypeInfo& alias, ICreateTypeInfo& target) {
  const ComPtr<ITypeInfo> targetInfo = ComPtr<ICreateTypeInfo>(&target).As<ITypeInfo>();
  // The alias resolves to Font as a VT_USERDEFINED type, whose hreftype AddRefTypeInfo fills in.
  TYPEDESC type{};
  type.vt = VT_USERDEFINED;
  HRESULT hr = alias.AddRefTypeInfo(targetInfo.Get(), &type.hreftype);
  if (SUCCEEDED(hr)) hr = alias.SetTypeDescAlias(&type);
  return SUCCEEDED(hr) ? alias.LayOut() : hr;
}

ComPtr<ITypeLib> BuildStdOle() {
  ComPtr<ICreateTypeLib2> library;
  // The library is built for the 64-bit system kind. The file name is passed but no save happens
  // here.
  if (FAILED(CreateTypeLib2(SYS_WIN64, u"stdole2.tlb", library.Receive()))) return {};
  library->SetName(const_cast<OLECHAR*>(u"stdole"));
  library->SetGuid(LIBID_StdOle);
  library->SetVersion(2, 0);
  const ComPtr<ICreateTypeInfo> unknown = NewType(*library.Get(), u"IUnknown", TKIND_INTERFACE, IID_IUnknown);
  const ComPtr<ICreateTypeInfo> dispatch = NewType(*library.Get(), u"IDispatch", TKIND_INTERFACE, IID_IDispatch);
  const ComPtr<ICreateTypeInfo> font = NewType(*library.Get(), u"Font", TKIND_DISPATCH, IID_IFontDisp);
  const ComPtr<ICreateTypeInfo> fontAlias = NewType(*library.Get(), u"IFontDisp", TKIND_ALIAS, GUID_NULL);
  const ComPtr<ICreateTypeInfo> stdFont = NewType(*library.Get(), u"StdFont", TKIND_COCLASS, CLSID_StdFont);
  // All five types are created before any is filled, because the builders below link later types
  // to earlier ones.
  if (!unknown || !dispatch || !font || !fontAlias || !stdFont) return {};
  HRESULT hr = BuildUnknown(*unknown.Get());
  if (SUCCEEDED(hr)) hr = BuildDispatch(*dispatch.Get(), *unknown.Get());
  if (SUCCEEDED(hr)) hr = BuildFont(*font.Get(), *dispatch.Get());
  if (SUCCEEDED(hr)) hr = BuildAlias(*fontAlias.Get(), *font.Get());
  // Font becomes StdFont's default interface.
  if (SUCCEEDED(hr)) hr = Derive(*stdFont.Get(), *font.Get(), IMPLTYPEFLAG_FDEFAULT);
  if (SUCCEEDED(hr)) hr = stdFont->LayOut();
  if (FAILED(hr)) return {};
  // Any failure yields an empty pointer, which LoadRegTypeLib reports as E_OUTOFMEMORY.
  return library.As<ITypeLib>();
}

}  // namespace

HRESULT LoadRegTypeLib(REFGUID library, WORD major, WORD, LCID, ITypeLib** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  // Only stdole with major version 2 is known. The minor version and locale are ignored.
  if (!IsEqualGUID(library, LIBID_StdOle) || major != 2) return TYPE_E_LIBNOTREGISTERED;
  // Built on first use and kept for the process, so every caller sees the
  // same type information.
  static const ComPtr<ITypeLib> stdOle = BuildStdOle();
  // A failed build is cached as well, since the static is initialised only once, so every later
  // call also fails.
  if (!stdOle) return E_OUTOFMEMORY;
  *result = stdOle.Get();
  (*result)->AddRef();
  return S_OK;
}
