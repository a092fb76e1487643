// Helpers shared by the COM layer's tests.
#pragma once

#include <string>

#include "prtwin/com/com_object.h"
#include "prtwin/com/dispatch.h"

namespace comtest {

// Counts live objects of the test classes, so a test can see that every
// reference it took was given back.
extern int gLiveObjects;

// "I4:12", "BSTR:abc", "R8:2.5", "BOOL:-1", "CY:12345", "DEC:-1.25", ... read
// straight from the record, without the conversions under test.
std::string Describe(const VARIANT& value);

// An object whose value property (DISPID_VALUE) is `value`.
class ValueObject final : public prtwin::ComObject<IDispatch> {
 public:
  explicit ValueObject(LONG value) : mValue(value) { ++gLiveObjects; }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 UINT*) override;

 private:
  ~ValueObject() override { --gLiveObjects; }
  LONG mValue;
};

}  // namespace comtest
