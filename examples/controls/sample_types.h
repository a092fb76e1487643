// The sample library's interfaces, identifiers and type information: the
// bar gauge and the indicator, each a dual interface with its event
// dispinterface and its class.
#pragma once

#include "prtwin/com.h"

// Colours as Windows keeps them, 0x00BBGGRR.
typedef DWORD OLE_COLOR;

inline constexpr GUID LIBID_SampleControls = {
    0xF872F3B0, 0x4077, 0x4774, {0xAC, 0x41, 0x64, 0xF8, 0x40, 0x0E, 0x4C, 0x02}};
inline constexpr IID IID_IBarGauge = {0x7395BA7F, 0x1F5A, 0x4882, {0x84, 0xE9, 0x39, 0x29, 0x5A, 0x62, 0x5F, 0x85}};
inline constexpr IID DIID_BarGaugeEvents = {
    0x0F4079B5, 0x6B41, 0x47A6, {0x89, 0x98, 0x9C, 0x3D, 0x16, 0xB2, 0xA0, 0x7C}};
inline constexpr CLSID CLSID_BarGauge = {0x3E803E85, 0x804C, 0x4B1C, {0x8B, 0x4E, 0x8E, 0xDC, 0xAB, 0xA8, 0x40, 0xA4}};
inline constexpr IID IID_IIndicator = {0x85DCC50D, 0x2728, 0x4B5E, {0xAD, 0xE4, 0x22, 0x10, 0xD9, 0xCE, 0xC7, 0x34}};
inline constexpr IID DIID_IndicatorEvents = {
    0x523DA724, 0xFEFE, 0x4FC1, {0x9A, 0xBE, 0xBC, 0x18, 0x09, 0x11, 0xFD, 0x3F}};
inline constexpr CLSID CLSID_Indicator = {0xB4A83802, 0x4857, 0x4D13, {0xB9, 0x1F, 0x8B, 0xE5, 0x20, 0x87, 0xB0, 0x55}};

namespace sample {

// Dispatch identifiers of the bar gauge.
constexpr DISPID kGaugeValue = 1;
constexpr DISPID kGaugeMinimum = 2;
constexpr DISPID kGaugeMaximum = 3;
constexpr DISPID kGaugeSetAlarm = 4;
constexpr DISPID kGaugeAlarm = 5;
constexpr DISPID kGaugeBarColor = 6;
constexpr DISPID kGaugeAlarmColor = 7;
constexpr DISPID kGaugeChange = 1;  // the event

// Dispatch identifiers of the indicator.
constexpr DISPID kIndicatorLevel = 1;
constexpr DISPID kIndicatorLevelChanged = 1;  // the event
constexpr LONG kIndicatorLevels = 4;          // off, green, yellow, red

}  // namespace sample

struct IBarGauge : IDispatch {
  static constexpr const IID& kIid = IID_IBarGauge;
  using Base = IDispatch;

  virtual HRESULT get_Value(double* value) = 0;
  virtual HRESULT put_Value(double value) = 0;
  virtual HRESULT get_Minimum(double* value) = 0;
  virtual HRESULT put_Minimum(double value) = 0;
  virtual HRESULT get_Maximum(double* value) = 0;
  virtual HRESULT put_Maximum(double value) = 0;
  virtual HRESULT SetAlarm(VARIANT_BOOL on) = 0;
  virtual HRESULT get_Alarm(VARIANT_BOOL* on) = 0;
  virtual HRESULT get_BarColor(OLE_COLOR* color) = 0;
  virtual HRESULT put_BarColor(OLE_COLOR color) = 0;
  virtual HRESULT get_AlarmColor(OLE_COLOR* color) = 0;
  virtual HRESULT put_AlarmColor(OLE_COLOR color) = 0;
  virtual HRESULT get_Font(IFontDisp** font) = 0;
  virtual HRESULT putref_Font(IFontDisp* font) = 0;
};

// The indicator's level is typed through the alias IndicatorLevel (a long).
struct IIndicator : IDispatch {
  static constexpr const IID& kIid = IID_IIndicator;
  using Base = IDispatch;

  virtual HRESULT get_Level(LONG* level) = 0;
  virtual HRESULT put_Level(LONG level) = 0;
};

namespace sample {

// The library's type information, built on first use; null if it cannot
// be built.
ITypeLib* TypeLibrary();
// The type information of `guid` in the library (an added reference), or null.
prtwin::ComPtr<ITypeInfo> TypeInfoOf(REFGUID guid);
// Drops the type library; called when the library is unloaded.
void ReleaseTypeLibrary();

}  // namespace sample
