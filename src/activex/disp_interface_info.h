// VDispInterfaceInfo: the members of one dispatch interface of a control
// (its methods and properties, or its events), read from its type
// information, by name and by dispatch identifier.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "activex/function_info.h"
#include "activex/special_ole_type.h"
#include "prtwin/com/com_ptr.h"

class VDispInterfaceInfo {
 public:
  VDispInterfaceInfo(std::string controlName, bool events) : mControlName(std::move(controlName)), mEvents(events) {}

  // Reads every function and variable description of `typeInfo`; false
  // (with the trace "ERROR getting TYPEATTR structure") when its attributes
  // cannot be read.
  bool Build(ITypeInfo* typeInfo);

  const std::string& ControlName() const { return mControlName; }
  bool DescribesEvents() const { return mEvents; }
  ITypeInfo* TypeInfo() const { return mTypeInfo.Get(); }

  // Member names compare without regard to case, as Automation's do.
  bool Lookup(const std::string& name, DISPID& id) const;

  bool IsMethod(DISPID id) const { return Find(id, INVOKE_FUNC) != nullptr; }
  bool IsPropertyGet(DISPID id) const { return Find(id, INVOKE_PROPERTYGET) != nullptr; }
  bool IsPropertyPut(DISPID id) const { return Find(id, INVOKE_PROPERTYPUT) != nullptr; }
  bool IsPropertyPutRef(DISPID id) const { return Find(id, INVOKE_PROPERTYPUTREF) != nullptr; }

  // The member called as `kind`, or null.
  const VFunctionInfo* Find(DISPID id, INVOKEKIND kind) const;

  // The handler for a VT_USERDEFINED parameter (index) or result (-1) of a
  // member; null when it has none or its type is not supported.
  std::unique_ptr<VSpecialOLEType_> SpecialType(DISPID id, INVOKEKIND kind, int parameter) const;
  // `type` with a user-defined type of the member resolved to its alias's
  // base type; other types as they are.
  VARTYPE ResolvedType(const VParameterInfo& type) const;

 private:
  struct CaseBlindLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  // One slot per kind of call: method, property get, put, put by reference.
  using Members = std::array<std::optional<VFunctionInfo>, 4>;

  void Add(VFunctionInfo member);

  std::string mControlName;
  bool mEvents;
  prtwin::ComPtr<ITypeInfo> mTypeInfo;
  std::map<std::string, DISPID, CaseBlindLess> mIds;
  std::map<DISPID, Members> mMembers;
};
