// VOCXWrapper: the window object around one ActiveX control on a panel. It
// creates the control from its description in a host window of its own,
// checks it against the control's type information, pushes symbol values
// into it through the described set-property function, turns its change
// event into values for its owner, and calls the described limit functions.
// Every call goes through the control's IDispatch and fails quietly.
// VGeneralWrapper is the kind the control manager makes for every control.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activex/ocx_check.h"
#include "activex/ocx_data.h"
#include "activex/ocx_prepared_call.h"
#include "platform/framework/cwnd.h"
#include "prt/symbol_value.h"

class VElem;
class VOCXHostWindow;

class VOCXWrapper : public CWnd {
 public:
  // Bound value types: 0 integer, 1 floating point, 2 text, 4 none.
  static constexpr int kNoValueType = 4;

  explicit VOCXWrapper(const VOCXDataStruct_t& description);
  // Destroys the host window and with it the control, then gives the
  // control's library back the reference its class object took.
  ~VOCXWrapper() override;

  // The wrapper's own operations, in their order after those of CWnd.
  // The control's value through the get-property function, as a value of
  // the bound type; nothing when the control cannot say.
  virtual std::optional<VSymbValue> GetValue();
  // Pushes a value into the control through the set-property function.
  virtual bool SetValue(const VSymbValue& value);
  // With hold value set, every event of the control pushes the last value
  // back, undoing the control's own change. Returns the new setting.
  virtual bool SetHoldValue(bool hold);
  virtual bool GetStateFlag() const { return mStateFlag; }
  virtual void SetStateFlag(bool flag) { mStateFlag = flag; }
  // Makes the host window (child `id` + 1 of `parent` at `rect`) and the
  // control in it; `storage` holds its stored state. False, with the failure
  // display and the manager's error box, when the control cannot be made
  // or fails its check.
  virtual bool Create(VElem* owner, const char* windowName, DWORD style, const RECT& rect, HWND parent, UINT id,
                      CFile* storage);

  void SetValueType(int valueType) { mValueType = valueType; }
  // The stored state could not be read: the control is not made at all.
  void SetStoredStateUnreadable() { mStoredStateUnreadable = true; }
  // The class object the control was made from counted on its library.
  void NoteLibraryReference() { mLibraryReferenced = true; }

  // An event the control fired (its site calls this).
  void OnEvent(DISPID id, const DISPPARAMS* params);
  // Each calls every function of its list, even after one failed; true
  // when all succeeded.
  bool UpperLimitExceeded();
  bool LowerLimitExceeded();
  bool ResetAlarmState();
  bool ExecuteFunction(DISPID id, VARIANT* arguments, UINT count, bool isMethod, bool isByRef);

  // The host window and the control's window together.
  void Enable(bool enabled);
  // Puts the host window into or out of its failure display (the control's
  // window hides behind it); a failure also clears the state flag.
  void ShowFailure(bool failed, bool redraw);
  // The control draws its content into `dc` within `bounds`.
  bool DrawContent(HDC dc, const RECT& bounds) const;

  bool IsCreated() const { return mCreated; }
  const VOCXDataStruct_t& Description() const { return mDescription; }
  HWND GetHostWindow() const;

 private:
  // The control exists: check it and bind the described calls.
  bool CheckCreatedControl();
  void PrepareCalls();
  // One IDispatch::Invoke; a put names its value DISPID_PROPERTYPUT.
  bool Dispatch(DISPID id, WORD flags, VARIANT* arguments, UINT count, VARIANT* result, const char* failureTrace);
  bool CallLimitFunctions(const std::vector<LimitFunctionInfo>& described, std::vector<VOCXPreparedCall>& calls,
                          const std::vector<VOCXFunctionBinding>& bindings);
  std::optional<VSymbValue> EventValue(const DISPPARAMS& params) const;

  VOCXDataStruct_t mDescription;
  VOCXControlCheck mCheck;
  bool mCreated = false;
  bool mStateFlag = false;
  bool mLibraryReferenced = false;
  bool mStoredStateUnreadable = false;
  prtwin::ComPtr<IDispatch> mDispatch;
  LCID mLocale;
  int mValueType = kNoValueType;
  bool mHoldValue = false;
  std::optional<VSymbValue> mHeldValue;
  std::optional<VSymbValue> mLastValue;  // for the limit functions' value parameter
  VOCXPreparedCall mSetPropCall;
  VOCXPreparedCall mGetPropCall;
  std::unique_ptr<VSpecialOLEType_> mGetPropResultType;
  std::vector<std::unique_ptr<VSpecialOLEType_>> mEventTypes;
  std::vector<VOCXPreparedCall> mUpperLimitCalls;
  std::vector<VOCXPreparedCall> mLowerLimitCalls;
  std::vector<VOCXPreparedCall> mResetCalls;
  std::unique_ptr<VOCXHostWindow> mHostWindow;
  VElem* mOwner = nullptr;
};

class VGeneralWrapper final : public VOCXWrapper {
 public:
  using VOCXWrapper::VOCXWrapper;
  ~VGeneralWrapper() override = default;
};
