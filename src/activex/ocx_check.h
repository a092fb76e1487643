// Checking a created control against its description: which described
// calls the control really has, with the described parameter and result
// types, and so may be used.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "activex/disp_interface_info.h"
#include "activex/ocx_data.h"

// One described call bound to the control's member.
struct VOCXFunctionBinding {
  DISPID mDispatchId = DISPID_UNKNOWN;
  bool mUsable = false;
  bool mIsMethod = false;
  bool mIsByRef = false;  // a property put by reference
};

struct VOCXControlCheck {
  // Problem bits found (VOCXProblem).
  uint32_t mProblems = 0;
  std::shared_ptr<VDispInterfaceInfo> mMethods;
  std::shared_ptr<VDispInterfaceInfo> mEvents;
  VOCXFunctionBinding mSetPropFunc;
  VOCXFunctionBinding mGetPropFunc;
  VOCXFunctionBinding mChangeEvent;
  std::vector<VOCXFunctionBinding> mUpperLimitExceeded;
  std::vector<VOCXFunctionBinding> mLowerLimitExceeded;
  std::vector<VOCXFunctionBinding> mResetAlarmState;
  bool mLimitFunctionsUsable = false;

  // The control fits its description: it has a dispatch interface with type
  // information and every described call, with the described types.
  bool Passed() const;

  static VOCXControlCheck Run(const VOCXDataStruct_t& description, IUnknown* control);
};
