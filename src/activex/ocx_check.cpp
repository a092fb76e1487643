/*
 * Compares a created control's dispatch type information with its description record and records,
 * for each described call, whether and how it can be invoked. Run gets the control's IDispatch and
 * first type info, builds the method table and, if the control has a default event interface, an
 * event table. The get, set, change-event and limit checks then bind each described name through
 * Bind and test it with ParametersMatch and TypesMatch. Each failure ORs a problem bit into the
 * shared VOCXControlCheck, which Passed reads afterwards.
 */
#include "activex/ocx_check.h"

#include "activex/ocx_problem.h"
#include "prtwin/com/connection_point.h"

namespace {

using prtwin::ComPtr;

// A described VT_EMPTY accepts any type. Otherwise the types must be equal, or the control's type
// must be VT_USERDEFINED and resolve through the interface info to the described one.
bool TypesMatch(const VDispInterfaceInfo& info, VARTYPE described, const VParameterInfo& actual) {
  if (described == VT_EMPTY || described == actual.mType) return true;
  return actual.mType == VT_USERDEFINED && info.ResolvedType(actual) == described;
}

// The control's member takes no more parameters than described, each of the
// described type (unless that is not given).
bool ParametersMatch(const VDispInterfaceInfo& info, const std::vector<VARTYPE>& described,
                     const VFunctionInfo& member) {
  // A member with fewer parameters still matches: described {VT_I4, VT_BSTR} against a
  // one-parameter member compares only the first.
  if (member.mParameters.size() > described.size()) return false;
  for (size_t i = 0; i < member.mParameters.size(); ++i)
    if (!TypesMatch(info, described[i], member.mParameters[i])) return false;
  return true;
}

// The member a described call binds to, by name and the kinds of call it may be.
const VFunctionInfo* Bind(const VDispInterfaceInfo* info, const std::string& name,
                          std::initializer_list<INVOKEKIND> kinds, VOCXFunctionBinding& binding) {
  // A null interface info (no event table) or an unknown name binds nothing, and the binding stays
  // unusable.
  if (info == nullptr || !info->Lookup(name, binding.mDispatchId)) return nullptr;
  // The first kind in kinds that the dispatch id has wins, so list order is the preference, and
  // the flags record which kind it was.
  for (const INVOKEKIND kind : kinds) {
    if (const VFunctionInfo* member = info->Find(binding.mDispatchId, kind)) {
      binding.mIsMethod = kind == INVOKE_FUNC;
      binding.mIsByRef = kind == INVOKE_PROPERTYPUTREF;
      return member;
    }
  }
  return nullptr;
}

// A value is pushed as a property put first, then as a put by reference, then as a plain method.
constexpr std::initializer_list<INVOKEKIND> kPutKinds = {INVOKE_PROPERTYPUT, INVOKE_PROPERTYPUTREF, INVOKE_FUNC};

void CheckSetPropFunc(const VOCXSetPropFunc& described, VOCXControlCheck& check) {
  // A NotPresent or Invalid description is not checked and adds no problem bit.
  if (described.mState != Valid) return;
  const VFunctionInfo* member = Bind(check.mMethods.get(), described.mName, kPutKinds, check.mSetPropFunc);
  check.mSetPropFunc.mUsable = member && ParametersMatch(*check.mMethods, described.mParameterTypes, *member);
  if (!check.mSetPropFunc.mUsable) check.mProblems |= kOCXSetPropInvalid;
}

void CheckGetPropFunc(const VOCXGetPropFunc& described, VOCXControlCheck& check) {
  if (described.mState != Valid) return;
  const VFunctionInfo* member =
      Bind(check.mMethods.get(), described.mName, {INVOKE_PROPERTYGET, INVOKE_FUNC}, check.mGetPropFunc);
  // A getter must also return the described type.
  check.mGetPropFunc.mUsable = member && ParametersMatch(*check.mMethods, described.mParameterTypes, *member) &&
                               TypesMatch(*check.mMethods, described.mReturnType, member->mResult);
  if (!check.mGetPropFunc.mUsable) check.mProblems |= kOCXGetPropInvalid;
}

void CheckChangeEvent(const VOCXChangeEvent& described, VOCXControlCheck& check) {
  if (described.mState != Valid) return;
  // Events bind against mEvents, which is null when the control has no usable event interface, so
  // a described change event then fails.
  const VFunctionInfo* member = Bind(check.mEvents.get(), described.mName, {INVOKE_FUNC}, check.mChangeEvent);
  check.mChangeEvent.mUsable = member && ParametersMatch(*check.mEvents, described.mRetValTypes, *member);
  if (!check.mChangeEvent.mUsable) check.mProblems |= kOCXChangeEventInvalid;
}

// False when any function of the list does not match.
bool CheckLimitFunctions(const std::vector<LimitFunctionInfo>& described, VOCXControlCheck& check,
                         std::vector<VOCXFunctionBinding>& bindings) {
  bool allMatch = true;
  for (const LimitFunctionInfo& function : described) {
    // A binding is appended for every described function, matched or not, so each bindings vector
    // lines up index by index with its description list.
    VOCXFunctionBinding& binding = bindings.emplace_back();
    const VFunctionInfo* member = Bind(check.mMethods.get(), function.mName, kPutKinds, binding);
    binding.mUsable = member && ParametersMatch(*check.mMethods, function.mParameterTypes, *member);
    // The loop goes on after a mismatch so every function still gets its binding; an empty list
    // leaves allMatch true.
    allMatch = allMatch && binding.mUsable;
  }
  return allMatch;
}

}  // namespace

bool VOCXControlCheck::Passed() const { return (mProblems & (kOCXErrorMask | kOCXNoDispatch | kOCXTypeInfoNotAttached)) == 0; }

VOCXControlCheck VOCXControlCheck::Run(const VOCXDataStruct_t& description, IUnknown* control) {
  VOCXControlCheck check;
  ComPtr<IDispatch> dispatch;
  ComPtr<ITypeInfo> methods;
  // A null control, no IDispatch or no type info ends the check with kOCXNoDispatch alone; both
  // tables stay null and no call is bound.
  if (control == nullptr || FAILED(control->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid())) ||
      FAILED(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, methods.Receive())) || !methods) {
    check.mProblems |= kOCXNoDispatch;
    return check;
  }
  check.mMethods = std::make_shared<VDispInterfaceInfo>(description.mName, false);
  if (!check.mMethods->Build(methods.Get())) {
    check.mProblems |= kOCXTypeInfoNotAttached;
    return check;
  }
  if (const ComPtr<ITypeInfo> events = prtwin::DefaultEventTypeInfo(control)) {
    check.mEvents = std::make_shared<VDispInterfaceInfo>(description.mName, true);
    // An event table that does not build is dropped, as if the control had none.
    if (!check.mEvents->Build(events.Get())) check.mEvents.reset();
  }
  CheckGetPropFunc(description.mGetPropFunc, check);
  CheckSetPropFunc(description.mSetPropFunc, check);
  CheckChangeEvent(description.mChangeEvent, check);
  const bool upper = CheckLimitFunctions(description.mUpperLimitExceeded, check, check.mUpperLimitExceeded);
  const bool lower = CheckLimitFunctions(description.mLowerLimitExceeded, check, check.mLowerLimitExceeded);
  const bool reset = CheckLimitFunctions(description.mResetAlarmState, check, check.mResetAlarmState);
  check.mLimitFunctionsUsable = upper && lower && reset;
  if (!check.mLimitFunctionsUsable) check.mProblems |= kOCXLimitFunctionMismatch;
  return check;
}
