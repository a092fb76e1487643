/*
 * Builds the sample controls' type library in memory on first request and keeps it in a
 * function-local static until ReleaseTypeLibrary drops it. Build creates the library, then
 * BuildBarGauge and BuildIndicator each make a dual interface based on stdole's IDispatch, an
 * event dispinterface and a class joining the two. The helpers thread one HRESULT through every
 * step, so the first failure skips all later steps, and any failure leaves the library null.
 */
#include "sample_types.h"

namespace sample {

namespace {

using prtwin::AddDispatchProperty;
using prtwin::AddFunction;
using prtwin::ComPtr;
using prtwin::PointerTo;
using prtwin::ElementType;

// Marks a getter's parameter as the out value it returns.
constexpr USHORT kRetval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;

ComPtr<ITypeLib>& Library() {
  static ComPtr<ITypeLib> library;
  return library;
}

// Returns a null pointer when CreateTypeInfo fails, which the Build functions check before use;
// the GUID is set only on success.
ComPtr<ICreateTypeInfo> NewType(ICreateTypeLib2& library, const OLECHAR* name, TYPEKIND kind, REFGUID guid) {
  ComPtr<ICreateTypeInfo> type;
  if (SUCCEEDED(library.CreateTypeInfo(const_cast<OLECHAR*>(name), kind, type.Receive()))) type->SetGuid(guid);
  return type;
}

// Searches the registered stdole 2.0 library by name for at most one match; the result is null
// when that library cannot be loaded or the name is not found.
ComPtr<ITypeInfo> StdOleType(const OLECHAR* name) {
  ComPtr<ITypeLib> stdOle;
  if (FAILED(LoadRegTypeLib(LIBID_StdOle, 2, 0, 0, stdOle.Receive()))) return {};
  ITypeInfo* found[1] = {};
  MEMBERID member = 0;
  USHORT count = 1;
  if (FAILED(stdOle->FindName(const_cast<OLECHAR*>(name), 0, found, &member, &count)) || count == 0) return {};
  return ComPtr<ITypeInfo>::Attach(found[0]);
}

// Does nothing once hr has failed, and turns a null target into E_FAIL, so a missing stdole type
// stops the whole build; the returned reference is meaningful only while hr succeeds.
HREFTYPE Reference(ICreateTypeInfo& from, ITypeInfo* to, HRESULT& hr) {
  HREFTYPE reference = 0;
  if (SUCCEEDED(hr)) hr = to ? from.AddRefTypeInfo(to, &reference) : E_FAIL;
  return reference;
}

ITypeInfo* InfoOf(const ComPtr<ICreateTypeInfo>& type) {
  ITypeInfo* info = nullptr;
  // The reference QueryInterface added is dropped at once, so callers get a borrowed pointer and
  // must not release it.
  if (type && SUCCEEDED(type->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(&info)))) info->Release();
  return info;  // the library keeps it alive
}

// A dual interface: IDispatch's functions, then the ones added.
HRESULT StartDual(ICreateTypeInfo& dual) {
  HRESULT hr = S_OK;
  // The temporary ComPtr from StdOleType lives to the end of this statement, which covers the
  // AddRefTypeInfo call inside Reference.
  const HREFTYPE dispatch = Reference(dual, StdOleType(u"IDispatch").Get(), hr);
  if (SUCCEEDED(hr)) hr = dual.AddImplType(0, dispatch);
  if (SUCCEEDED(hr)) hr = dual.SetTypeFlags(TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION);
  return hr;
}

// A class with its default interface and its default event interface.
HRESULT BuildClass(ICreateTypeInfo& coclass, ITypeInfo* dual, ITypeInfo* events) {
  HRESULT hr = S_OK;
  // Both references are taken before any AddImplType; if the first fails, the second is skipped.
  const HREFTYPE dualReference = Reference(coclass, dual, hr);
  const HREFTYPE eventReference = Reference(coclass, events, hr);
  if (SUCCEEDED(hr)) hr = coclass.AddImplType(0, dualReference);
  if (SUCCEEDED(hr)) hr = coclass.AddImplType(1, eventReference);
  if (SUCCEEDED(hr)) hr = coclass.SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT);
  // Slot 1 is flagged as the default source, which is how a container finds the event interface
  // the control fires.
  if (SUCCEEDED(hr)) hr = coclass.SetImplTypeFlags(1, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  if (SUCCEEDED(hr)) hr = coclass.SetTypeFlags(TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL);
  return SUCCEEDED(hr) ? coclass.LayOut() : hr;
}

HRESULT BuildBarGauge(ICreateTypeLib2& library) {
  const auto gauge = NewType(library, u"IBarGauge", TKIND_INTERFACE, IID_IBarGauge);
  const auto events = NewType(library, u"DBarGaugeEvents", TKIND_DISPATCH, DIID_BarGaugeEvents);
  const auto coclass = NewType(library, u"BarGauge", TKIND_COCLASS, CLSID_BarGauge);
  if (!gauge || !events || !coclass) return E_FAIL;
  ICreateTypeInfo& g = *gauge.Get();
  HRESULT hr = StartDual(g);
  // A failed IFontDisp reference leaves hr failed, and every later step is then skipped.
  const ElementType font{VT_USERDEFINED, 1, Reference(g, StdOleType(u"IFontDisp").Get(), hr)};
  const struct {
    const OLECHAR* name;
    DISPID id;
    ElementType type;
    INVOKEKIND put;
  } kProperties[] = {
      {u"Value", kGaugeValue, {VT_R8}, INVOKE_PROPERTYPUT},
      {u"Minimum", kGaugeMinimum, {VT_R8}, INVOKE_PROPERTYPUT},
      {u"Maximum", kGaugeMaximum, {VT_R8}, INVOKE_PROPERTYPUT},
  };
  // The index is each function's slot and must follow the order of IBarGauge's methods: Value
  // takes 0 and 1, Minimum 2 and 3, Maximum 4 and 5, SetAlarm 6, Alarm 7, the two colours 8 to 11,
  // and Font 12 and 13.
  UINT index = 0;
  for (const auto& p : kProperties) {
    // The getter and the putter share a name and a DISPID; the getter receives the value through a
    // retval pointer.
    if (SUCCEEDED(hr)) hr = AddFunction(g, index++, p.name, p.id, INVOKE_PROPERTYGET, {{u"value", PointerTo(p.type), kRetval}});
    if (SUCCEEDED(hr)) hr = AddFunction(g, index++, p.name, p.id, p.put, {{u"value", p.type}});
  }
  if (SUCCEEDED(hr)) hr = AddFunction(g, index++, u"SetAlarm", kGaugeSetAlarm, INVOKE_FUNC, {{u"on", {VT_BOOL}}});
  if (SUCCEEDED(hr))
    hr = AddFunction(g, index++, u"Alarm", kGaugeAlarm, INVOKE_PROPERTYGET, {{u"on", {VT_BOOL, 1}, kRetval}});
  const struct {
    const OLECHAR* name;
    DISPID id;
  } kColors[] = {{u"BarColor", kGaugeBarColor}, {u"AlarmColor", kGaugeAlarmColor}};
  for (const auto& c : kColors) {
    if (SUCCEEDED(hr)) hr = AddFunction(g, index++, c.name, c.id, INVOKE_PROPERTYGET, {{u"color", {VT_UI4, 1}, kRetval}});
    if (SUCCEEDED(hr)) hr = AddFunction(g, index++, c.name, c.id, INVOKE_PROPERTYPUT, {{u"color", {VT_UI4}}});
  }
  if (SUCCEEDED(hr))
    hr = AddFunction(g, index++, u"Font", DISPID_FONT, INVOKE_PROPERTYGET, {{u"font", PointerTo(font), kRetval}});
  // Font is assigned by reference, matching putref_Font, which takes an interface pointer.
  if (SUCCEEDED(hr)) hr = AddFunction(g, index++, u"Font", DISPID_FONT, INVOKE_PROPERTYPUTREF, {{u"font", font}});
  if (SUCCEEDED(hr)) hr = g.LayOut();

  // The event is a dispatch-only function returning void, so sinks receive it through Invoke under
  // kGaugeChange.
  if (SUCCEEDED(hr))
    hr = AddFunction(*events.Get(), 0, u"Change", kGaugeChange, INVOKE_FUNC, {{u"newValue", {VT_R8}}}, {VT_VOID},
                     FUNC_DISPATCH);
  if (SUCCEEDED(hr)) hr = events->LayOut();
  // The class is built only after both interfaces are laid out.
  return SUCCEEDED(hr) ? BuildClass(*coclass.Get(), InfoOf(gauge), InfoOf(events)) : hr;
}

HRESULT BuildIndicator(ICreateTypeLib2& library) {
  const auto level = NewType(library, u"IndicatorLevel", TKIND_ALIAS, GUID_NULL);
  const auto indicator = NewType(library, u"IIndicator", TKIND_INTERFACE, IID_IIndicator);
  const auto events = NewType(library, u"DIndicatorEvents", TKIND_DISPATCH, DIID_IndicatorEvents);
  const auto coclass = NewType(library, u"Indicator", TKIND_COCLASS, CLSID_Indicator);
  if (!level || !indicator || !events || !coclass) return E_FAIL;
  TYPEDESC longType{};
  longType.vt = VT_I4;
  // The alias stands for VT_I4, the LONG that get_Level and put_Level use.
  HRESULT hr = level->SetTypeDescAlias(&longType);
  if (SUCCEEDED(hr)) hr = level->SetDocString(const_cast<OLECHAR*>(u"0 off, 1 green, 2 yellow, 3 red"));
  if (SUCCEEDED(hr)) hr = level->LayOut();

  ICreateTypeInfo& i = *indicator.Get();
  if (SUCCEEDED(hr)) hr = StartDual(i);
  // The alias is laid out before it is referenced. References belong to one type info, so the
  // events interface takes its own reference further down.
  const ElementType levelType{VT_USERDEFINED, 0, Reference(i, InfoOf(level), hr)};
  if (SUCCEEDED(hr))
    hr = AddFunction(i, 0, u"Level", kIndicatorLevel, INVOKE_PROPERTYGET, {{u"level", PointerTo(levelType), kRetval}});
  // Slots 0 and 1 follow IIndicator's order of get_Level, then put_Level.
  if (SUCCEEDED(hr)) hr = AddFunction(i, 1, u"Level", kIndicatorLevel, INVOKE_PROPERTYPUT, {{u"level", levelType}});
  if (SUCCEEDED(hr)) hr = i.LayOut();

  const ElementType eventLevel{VT_USERDEFINED, 0, Reference(*events.Get(), InfoOf(level), hr)};
  if (SUCCEEDED(hr))
    hr = AddFunction(*events.Get(), 0, u"LevelChanged", kIndicatorLevelChanged, INVOKE_FUNC, {{u"level", eventLevel}},
                     {VT_VOID}, FUNC_DISPATCH);
  if (SUCCEEDED(hr)) hr = events->LayOut();
  return SUCCEEDED(hr) ? BuildClass(*coclass.Get(), InfoOf(indicator), InfoOf(events)) : hr;
}

ComPtr<ITypeLib> Build() {
  ComPtr<ICreateTypeLib2> library;
  // The library is built for 64-bit layout and stays in memory; nothing here saves it to the named
  // file.
  if (FAILED(CreateTypeLib2(SYS_WIN64, u"SampleControls.tlb", library.Receive()))) return {};
  library->SetName(const_cast<OLECHAR*>(u"SampleControls"));
  library->SetGuid(LIBID_SampleControls);
  library->SetVersion(1, 0);
  // BuildIndicator runs only if BuildBarGauge succeeded, and a failure of either discards the
  // partly built library.
  if (FAILED(BuildBarGauge(*library.Get())) || FAILED(BuildIndicator(*library.Get()))) return {};
  return library.As<ITypeLib>();
}

}  // namespace

ITypeLib* TypeLibrary() {
  ComPtr<ITypeLib>& library = Library();
  // A null result is not cached, so a failed build is tried again on the next call.
  if (!library) library = Build();
  return library.Get();
}

ComPtr<ITypeInfo> TypeInfoOf(REFGUID guid) {
  ComPtr<ITypeInfo> info;
  // info stays null when there is no library or the GUID is not in it.
  if (ITypeLib* library = TypeLibrary()) library->GetTypeInfoOfGuid(guid, info.Receive());
  return info;
}

// After the reset, the next TypeLibrary call builds the library anew.
void ReleaseTypeLibrary() { Library().Reset(); }

}  // namespace sample
