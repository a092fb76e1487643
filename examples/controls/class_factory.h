// The class factory of a control kind: it makes controls of that kind and
// counts among the library's live objects, so the library stays while a
// host holds it.
#pragma once

#include "module_state.h"

namespace sample {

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

}  // namespace sample
