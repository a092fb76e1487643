// A control library that never says it may be unloaded: it exports
// DllGetClassObject (a factory that makes nothing) and no DllCanUnloadNow.
#include "prtwin/com.h"

namespace {

class Factory final : public prtwin::ComObject<IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown*, REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID, REFIID iid, void** object) {
  auto* factory = new Factory;
  const HRESULT hr = factory->QueryInterface(iid, object);
  factory->Release();
  return hr;
}
