// A wrapper library: it describes the sample bar gauge in code through a
// wrapper object instead of a description file, and counts its live
// objects so a test can see the runtime let its object go.
#include "prt/ocx_wrapper_object.h"
#include "prtwin/com.h"

namespace {

int gLiveObjects = 0;

constexpr const char16_t* kDescription =
    u"[general]\nLibraryName=SampleControls.so\nNumberOfStandardControls=1\n"
    u"[control1]\nName=WrappedGauge\nVersion=2.1\nCLSID=3E803E85-804C-4B1C-8B4E-8EDCABA840A4\nTransparent=1\n"
    u"[control1_SetPropFunc]\nName=Value\nNumberOfParameters=1\nparameter1_type=VT_R8\nValExchangeParameter=1\n"
    u"[control1_GetPropFunc]\nName=Value\nNumberOfParameters=0\nRetVal_type=VT_R8\n"
    u"[control1_ChangeEvent]\nName=Change\nNumberOfRetVals=1\nRetVal1_type=VT_R8\nUseRetVal=1\n"
    u"[control1_UpperLimitExceededFunction_1]\nName=SetAlarm\nNumberOfParameters=1\nparameter1_type=VT_BOOL\n"
    u"parameter1_value=1\n";

class WrapperObject final : public prtwin::ComObject<IOCXWrapperObject> {
 public:
  WrapperObject() { ++gLiveObjects; }
  ~WrapperObject() { --gLiveObjects; }
  HRESULT GetDescription(BSTR* description) override {
    if (description == nullptr) return E_POINTER;
    *description = SysAllocString(kDescription);
    return *description ? S_OK : E_OUTOFMEMORY;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IUnknown* DllCreateWrapperObject() {
  return static_cast<IOCXWrapperObject*>(new WrapperObject);
}

extern "C" __attribute__((visibility("default"))) int WrapperObjectsAlive() { return gLiveObjects; }
