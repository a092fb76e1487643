// What a wrapper library gives the panel runtime: a control library that
// describes its control in code rather than in a description file. It
// exports, with C linkage,
//
//   IUnknown* DllCreateWrapperObject();
//
// which returns a new object (one reference, the caller's) that answers
// QueryInterface for IOCXWrapperObject. The runtime asks it for its
// description once and releases it; the library is freed without asking it
// once nothing of it is in use.
#pragma once

#include "prtwin/com/bstr.h"
#include "prtwin/com/com_base.h"

inline constexpr IID IID_IOCXWrapperObject = {0x4d28fa83, 0x49d7, 0x4bbe, {0x90, 0xdc, 0x25, 0x8f, 0x78, 0x93, 0xf0, 0x95}};

struct IOCXWrapperObject : IUnknown {
  static constexpr const IID& kIid = IID_IOCXWrapperObject;
  using Base = IUnknown;

  // The control's description as the text of a description file that
  // describes this one control: its "general" section and the sections of
  // control1. The caller frees the string.
  virtual HRESULT GetDescription(BSTR* description) = 0;
};

typedef IUnknown* (*LPFNCREATEWRAPPEROBJECT)();
