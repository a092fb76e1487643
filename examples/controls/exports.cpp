// The library's entry points: DllGetClassObject hands out a class factory
// for each of its controls, DllCanUnloadNow says whether anything of it is
// still in use.
#include "bar_gauge.h"
#include "indicator.h"
#include "module_state.h"

namespace sample {

namespace {

template <class Control>
class ClassFactory final : public prtwin::ComObject<IClassFactory> {
 public:
  ClassFactory() { ++gLiveObjects; }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new Control;
    const HRESULT hr = control->Ready() ? control->QueryInterface(iid, object) : E_FAIL;
    control->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    gServerLocks += lock ? 1 : -1;
    return S_OK;
  }

 private:
  ~ClassFactory() override { --gLiveObjects; }
};

template <class Control>
HRESULT HandOutFactory(REFIID iid, void** object) {
  auto* factory = new ClassFactory<Control>;
  const HRESULT hr = factory->QueryInterface(iid, object);
  factory->Release();
  return hr;
}

}  // namespace

HINSTANCE ModuleInstance() { return prtwin::GetModuleFromAddress(reinterpret_cast<const void*>(&ModuleInstance)); }

}  // namespace sample

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid,
                                                                          void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (IsEqualCLSID(clsid, CLSID_BarGauge)) return sample::HandOutFactory<sample::BarGauge>(iid, object);
  if (IsEqualCLSID(clsid, CLSID_Indicator)) return sample::HandOutFactory<sample::Indicator>(iid, object);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return sample::gLiveObjects == 0 && sample::gServerLocks == 0 ? S_OK : S_FALSE;
}
