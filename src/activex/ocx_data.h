// The description record of one ActiveX control, as a description file
// gives it (VOCXInit reads it), the control manager keeps it and each
// wrapper copies it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "activex/variant_wrapper.h"
#include "prtwin/com/com_base.h"

enum VOCXFuncState : int32_t {
  Valid = 0,
  NotPresent = 1,
  Invalid = 2,
};

// A dispatch call the description names, with its parameters' types and
// the values passed in them.
struct VOCXCallDescription {
  std::string mName;
  int32_t mNumberOfParameters = 0;
  std::vector<VARTYPE> mParameterTypes;
  std::vector<VVariantWrapper> mParameterValues;
};

// Pushes a symbol value into the control.
struct VOCXSetPropFunc : VOCXCallDescription {
  int32_t mValExchangeParameter = 0;  // 1-based; 0: none
  VOCXFuncState mState = NotPresent;
};

// Reads the control's value back.
struct VOCXGetPropFunc : VOCXCallDescription {
  VARTYPE mReturnType = VT_EMPTY;
  VOCXFuncState mState = NotPresent;
};

// The event through which the control reports a new value.
struct VOCXChangeEvent {
  std::string mName;
  int32_t mNumberOfRetVals = 0;
  std::vector<VARTYPE> mRetValTypes;
  int32_t mUseRetVal = 0;  // 1-based; 0: read the value with the get-property function
  VOCXFuncState mState = NotPresent;
};

// Called when the value leaves or re-enters its limits.
struct LimitFunctionInfo : VOCXCallDescription {
  int32_t mValExchangeParameter = 0;
};

struct VOCXDataStruct_int_t {
  std::string mName;
  std::string mVersion;
  CLSID mClassId{};
  std::string mLibraryName;
  bool mInitStorage = false;
  VOCXFuncState mState = Invalid;  // Valid when name and library name are given
  VOCXSetPropFunc mSetPropFunc;
  VOCXGetPropFunc mGetPropFunc;
  VOCXChangeEvent mChangeEvent;
  bool mDescribedAndChecked = false;
  int32_t mToolboxBitmapID = -1;
  int32_t mIniFileFormatVersion = 3;
  std::vector<LimitFunctionInfo> mUpperLimitExceeded;
  bool mUpperLimitExceededEmpty = true;
  std::vector<LimitFunctionInfo> mLowerLimitExceeded;
  bool mLowerLimitExceededEmpty = true;
  std::vector<LimitFunctionInfo> mResetAlarmState;
  bool mResetAlarmStateEmpty = true;
  bool mTransparent = false;
};

struct VOCXDataStruct_t : VOCXDataStruct_int_t {};
