/*
 * Drives one ActiveX control on a panel. Create makes a host window and the control inside it.
 * CheckCreatedControl then checks the control, takes its IDispatch and tells the site which event
 * is the change event, and PrepareCalls binds the described set, get and limit functions to
 * dispatch ids. Afterwards SetValue, GetValue, OnEvent and the limit functions all pass through
 * Dispatch, and every one of them is gated by mCreated. mLastValue and mHeldValue link SetValue to
 * the limit calls and to the hold-value replay in OnEvent.
 */
#include "activex/ocx_wrapper.h"

#include "activex/ocx_host_window.h"
#include "activex/ocx_manager.h"
#include "activex/ocx_value_conversion.h"
#include "activex/ole_control_site.h"
#include "model/elem.h"
#include "platform/framework/mem_file.h"
#include "support/trace.h"

namespace {

// Traced when a set-property call fails; GetValue passes no trace, so its failures stay silent.
constexpr const char* kSetPropFailure = "--- error invoking OCX ---\n";
constexpr const char* kLimitFunctionFailure = "--- VOCXWrapper::ExecuteFunction :    error invoking OCX ---\n";

// How a member is called to hand it a value.
WORD PutFlags(bool isMethod, bool isByRef) {
  // A method called by reference is sent as DISPATCH_PROPERTYPUTREF, unlike PutKind, which gives
  // every method INVOKE_FUNC.
  if (isMethod && !isByRef) return DISPATCH_METHOD;
  return isByRef ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
}

INVOKEKIND PutKind(const VOCXFunctionBinding& binding) {
  if (binding.mIsMethod) return INVOKE_FUNC;
  return binding.mIsByRef ? INVOKE_PROPERTYPUTREF : INVOKE_PROPERTYPUT;
}

INVOKEKIND GetKind(const VOCXFunctionBinding& binding) {
  return binding.mIsMethod ? INVOKE_FUNC : INVOKE_PROPERTYGET;
}

}  // namespace

VOCXWrapper::VOCXWrapper(const VOCXDataStruct_t& description)
    : CWnd(static_cast<TWindow*>(nullptr)), mDescription(description), mLocale(GetUserDefaultLCID()) {}

VOCXWrapper::~VOCXWrapper() {
  // The library reference is released last, after the host window, the dispatch pointer and the
  // check have all been dropped.
  mHostWindow.reset();  // the container goes with it, and the control
  mDispatch.Reset();
  mCheck = VOCXControlCheck();
  if (mLibraryReferenced) VOCXManager::Instance().ReleaseReference(mDescription.mName);
}

HWND VOCXWrapper::GetHostWindow() const { return mHostWindow ? mHostWindow->GetHandle() : nullptr; }

bool VOCXWrapper::Create(VElem* owner, const char* windowName, DWORD style, const RECT& rect, HWND parent, UINT id,
                         CFile* storage) {
  if (mHostWindow) return mCreated;  // a control is made once
  mOwner = owner;
  // The host window takes `id` + 1, and the control keeps `id` when it is created below.
  mHostWindow = std::make_unique<VOCXHostWindow>(parent, rect, id + 1, mDescription.mName, mDescription.mTransparent);
  mHostWindow->Create();
  // An undescribed or unchecked control gets only the failure display; PrepareCalls and the
  // problem report are skipped, so mCreated stays false.
  if (!mDescription.mDescribedAndChecked) {
    ShowFailure(true, true);
    Enable(false);
    return false;
  }
  // The stored state is read from its start.
  if (storage) storage->SeekToBegin();
  // The control sits at the host's origin with the rect's size: a rect of (10,20,110,70) gives
  // (0,0,100,50).
  const RECT inHost{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  VOCXManager& manager = VOCXManager::Instance();
  // With an unreadable stored state, no control is made, and the failure path below reports
  // kOCXWindowNotCreated.
  if (!mStoredStateUnreadable && CreateControl(mDescription.mClassId, windowName, style, inHost, mHostWindow.get(),
                                               id, storage, mDescription.mInitStorage)) {
    // The control window is reparented into the host, so hiding or disabling the host covers it.
    SetParent(GetControlWindow(), mHostWindow->GetHandle());
    mCreated = CheckCreatedControl();
  }
  if (mCreated) {
    ShowFailure(false, true);
  } else {
    manager.AddProblem(mDescription.mName, kOCXWindowNotCreated);
    ShowFailure(true, true);
    Enable(false);
  }
  // This also runs after a failure, but with a default check, and the mCreated gates keep those
  // calls from being used.
  PrepareCalls();
  // The owner's name goes with the report, or an empty name when there is no owner.
  if (!mCreated) manager.ReportProblems(mDescription.mName, GetHostWindow(), owner ? owner->GetName() : std::string());
  return mCreated;
}

bool VOCXWrapper::CheckCreatedControl() {
  VOCXManager& manager = VOCXManager::Instance();
  mCheck = manager.CheckControl(mDescription.mName, GetControlUnknown());
  if (!mCheck.Passed()) {
    DestroyControl();  // a control that does not fit its description is not shown
    return false;
  }
  // Only a control that passed its check is marked checked with the manager.
  manager.SetWrapperChecked(this, true);
  mDispatch = prtwin::ComPtr<IUnknown>(GetControlUnknown()).As<IDispatch>();
  if (auto* site = dynamic_cast<VOleControlSite*>(GetControlSite()))
    site->SetEventDispid(mCheck.mChangeEvent.mDispatchId);
  // A control without IDispatch counts as not created, although it is not destroyed here.
  return static_cast<bool>(mDispatch);
}

void VOCXWrapper::PrepareCalls() {
  const VDispInterfaceInfo* methods = mCheck.mMethods.get();
  const VOCXFunctionBinding& set = mCheck.mSetPropFunc;
  const VOCXFunctionBinding& get = mCheck.mGetPropFunc;
  mSetPropCall = VOCXPreparedCall(mDescription.mSetPropFunc, methods, set.mDispatchId, PutKind(set));
  mGetPropCall = VOCXPreparedCall(mDescription.mGetPropFunc, methods, get.mDispatchId, GetKind(get));
  // A special result handler exists only for a described VT_USERDEFINED return when type
  // information is available; otherwise GetValue converts plainly.
  if (mDescription.mGetPropFunc.mReturnType == VT_USERDEFINED && methods)
    mGetPropResultType = methods->SpecialType(get.mDispatchId, GetKind(get), -1);
  mEventTypes = SpecialTypesOf(mDescription.mChangeEvent.mRetValTypes, mCheck.mEvents.get(),
                               mCheck.mChangeEvent.mDispatchId, INVOKE_FUNC);
  const auto prepare = [methods](const std::vector<LimitFunctionInfo>& described,
                                 const std::vector<VOCXFunctionBinding>& bindings) {
    std::vector<VOCXPreparedCall> calls;
    // Described functions and bindings are paired by index and stop at the shorter list, so extra
    // entries on either side get no call.
    for (size_t i = 0; i < described.size() && i < bindings.size(); ++i)
      calls.emplace_back(described[i], methods, bindings[i].mDispatchId, PutKind(bindings[i]));
    return calls;
  };
  mUpperLimitCalls = prepare(mDescription.mUpperLimitExceeded, mCheck.mUpperLimitExceeded);
  mLowerLimitCalls = prepare(mDescription.mLowerLimitExceeded, mCheck.mLowerLimitExceeded);
  mResetCalls = prepare(mDescription.mResetAlarmState, mCheck.mResetAlarmState);
}

bool VOCXWrapper::Dispatch(DISPID id, WORD flags, VARIANT* arguments, UINT count, VARIANT* result,
                           const char* failureTrace) {
  if (!mDispatch) return false;
  // IDispatch requires a property put to name its single value DISPID_PROPERTYPUT; methods and
  // gets name none.
  DISPID named = DISPID_PROPERTYPUT;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0 && count > 0;
  DISPPARAMS params{count ? arguments : nullptr, put ? &named : nullptr, count, put ? 1u : 0u};
  // When the caller wants no result, this variant receives it and is cleared so the control's
  // result is released.
  VARIANT ignored;
  VariantInit(&ignored);
  const HRESULT hr = mDispatch->Invoke(id, IID_NULL, mLocale, flags, &params, result ? result : &ignored, nullptr, nullptr);
  VariantClear(&ignored);
  if (FAILED(hr) && failureTrace) prt::Trace("%s", failureTrace);
  return SUCCEEDED(hr);
}

bool VOCXWrapper::SetValue(const VSymbValue& value) {
  if (!mCreated) return false;
  // The held and last values are recorded before any check, so they update even when no push
  // happens.
  if (mHoldValue) mHeldValue = value;
  mLastValue = value;
  const VOCXSetPropFunc& described = mDescription.mSetPropFunc;
  // An exchange parameter of 0 means the function has no place for the value, so nothing is
  // pushed.
  if (described.mState != Valid || described.mValExchangeParameter == 0 || !mCheck.mSetPropFunc.mUsable)
    return false;
  // The value is converted as mValueType says into the prepared argument list.
  if (!mSetPropCall.SetParameter(described.mValExchangeParameter, value, mValueType)) return false;
  std::vector<VARIANT> arguments = mSetPropCall.Arguments();
  return Dispatch(mCheck.mSetPropFunc.mDispatchId, PutFlags(mCheck.mSetPropFunc.mIsMethod, mCheck.mSetPropFunc.mIsByRef),
                  arguments.data(), mSetPropCall.Count(), nullptr, kSetPropFailure);
}

std::optional<VSymbValue> VOCXWrapper::GetValue() {
  if (!mCreated || mDescription.mGetPropFunc.mState != Valid || !mCheck.mGetPropFunc.mUsable) return std::nullopt;
  const WORD flags = mCheck.mGetPropFunc.mIsMethod ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
  std::vector<VARIANT> arguments = mGetPropCall.Arguments();
  VARIANT result;
  VariantInit(&result);
  std::optional<VSymbValue> value;
  if (Dispatch(mCheck.mGetPropFunc.mDispatchId, flags, arguments.data(), mGetPropCall.Count(), &result, nullptr))
    value = ValueFromVariant(result, mValueType, mGetPropResultType.get());
  VariantClear(&result);
  return value;
}

bool VOCXWrapper::SetHoldValue(bool hold) {
  mHoldValue = hold;
  // Releasing the hold drops the held value, so holding again waits for the next SetValue.
  if (!hold) mHeldValue.reset();
  return mHoldValue;
}

void VOCXWrapper::OnEvent(DISPID id, const DISPPARAMS* params) {
  if (!mCreated) return;
  // Every event that reaches the wrapper replays the held value, whether or not it is the change
  // event.
  if (mHoldValue && mHeldValue) SetValue(VSymbValue(*mHeldValue));
  const VOCXChangeEvent& described = mDescription.mChangeEvent;
  const UINT count = params ? params->cArgs : 0;
  // The event must be the checked change event with exactly the described number of arguments;
  // with 2 described, an event of 3 is ignored.
  if (described.mState != Valid || !mCheck.mChangeEvent.mUsable || id != mCheck.mChangeEvent.mDispatchId ||
      static_cast<int64_t>(count) != described.mNumberOfRetVals)
    return;
  // mUseRetVal 0 reads the value back through GetValue; otherwise it is the 1-based event argument
  // taken.
  const std::optional<VSymbValue> value = described.mUseRetVal != 0 ? EventValue(*params) : GetValue();
  if (value && mOwner) mOwner->SendValue(*value);
}

std::optional<VSymbValue> VOCXWrapper::EventValue(const DISPPARAMS& params) const {
  const int used = mDescription.mChangeEvent.mUseRetVal;
  if (used < 1 || static_cast<UINT>(used) > params.cArgs || params.rgvarg == nullptr) return std::nullopt;
  // The arguments arrive last first.
  const VARIANT& argument = params.rgvarg[params.cArgs - static_cast<UINT>(used)];
  const size_t parameter = static_cast<size_t>(used - 1);
  // Argument handlers are indexed from 0; an argument without one converts plainly.
  const VSpecialOLEType_* special = parameter < mEventTypes.size() ? mEventTypes[parameter].get() : nullptr;
  return ValueFromVariant(argument, mValueType, special);
}

bool VOCXWrapper::UpperLimitExceeded() {
  return CallLimitFunctions(mDescription.mUpperLimitExceeded, mUpperLimitCalls, mCheck.mUpperLimitExceeded);
}

bool VOCXWrapper::LowerLimitExceeded() {
  return CallLimitFunctions(mDescription.mLowerLimitExceeded, mLowerLimitCalls, mCheck.mLowerLimitExceeded);
}

bool VOCXWrapper::ResetAlarmState() {
  return CallLimitFunctions(mDescription.mResetAlarmState, mResetCalls, mCheck.mResetAlarmState);
}

bool VOCXWrapper::CallLimitFunctions(const std::vector<LimitFunctionInfo>& described,
                                     std::vector<VOCXPreparedCall>& calls,
                                     const std::vector<VOCXFunctionBinding>& bindings) {
  // No call is made before creation, or when the check found the limit functions unusable.
  if (!mCreated || !mCheck.mLimitFunctionsUsable) return false;
  bool allSucceeded = true;
  for (size_t i = 0; i < calls.size(); ++i) {
    // The value that left or re-entered the limits, where the function takes it.
    if (mLastValue) calls[i].SetParameter(described[i].mValExchangeParameter, *mLastValue, mValueType);
    std::vector<VARIANT> arguments = calls[i].Arguments();
    // An empty list passes no argument pointer, as Dispatch then sends none.
    const bool called = ExecuteFunction(bindings[i].mDispatchId, arguments.empty() ? nullptr : arguments.data(),
                                        calls[i].Count(), bindings[i].mIsMethod, bindings[i].mIsByRef);
    // A failure does not stop the loop; it only spoils the combined result.
    allSucceeded = allSucceeded && called;
  }
  return allSucceeded;
}

bool VOCXWrapper::ExecuteFunction(DISPID id, VARIANT* arguments, UINT count, bool isMethod, bool isByRef) {
  return Dispatch(id, PutFlags(isMethod, isByRef), arguments, count, nullptr, kLimitFunctionFailure);
}

void VOCXWrapper::Enable(bool enabled) {
  if (HWND host = GetHostWindow()) ::EnableWindow(host, enabled);
  if (HWND control = GetControlWindow()) ::EnableWindow(control, enabled);
}

void VOCXWrapper::ShowFailure(bool failed, bool redraw) {
  if (mHostWindow) mHostWindow->SetFailed(failed, redraw);
  // SW_SHOWNA shows the control again without activating it.
  if (HWND control = GetControlWindow()) ::ShowWindow(control, failed ? SW_HIDE : SW_SHOWNA);
  // Success leaves the state flag as it was.
  if (failed) mStateFlag = false;
}

bool VOCXWrapper::DrawContent(HDC dc, const RECT& bounds) const {
  const auto view = prtwin::ComPtr<IUnknown>(GetControlUnknown()).As<IViewObject>();
  const RECTL area = bounds;
  // False when the control has no IViewObject or its Draw fails.
  return view && SUCCEEDED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &area, nullptr, nullptr, 0));
}
