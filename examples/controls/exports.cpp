// The library's entry points: DllGetClassObject hands out a class factory
// for each of its controls, DllCanUnloadNow says whether anything of it is
// still in use.
#include "bar_gauge.h"
#include "class_factory.h"
#include "indicator.h"
#include "module_state.h"

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid,
                                                                          void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (IsEqualCLSID(clsid, CLSID_BarGauge)) return sample::HandOutFactory<sample::BarGauge>(iid, object);
  if (IsEqualCLSID(clsid, CLSID_Indicator)) return sample::HandOutFactory<sample::Indicator>(iid, object);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return sample::CanUnloadNow();
}
