/*
 * Creates the control through the control manager's class object for the wrapper's described
 * library, and keeps its stored state in a compound file built in memory. Events pass to the
 * wrapper only when their dispatch id has been registered through SetEventDispid.
 */
#include "activex/ole_control_site.h"

#include "activex/ocx_manager.h"
#include "activex/ocx_wrapper.h"

namespace {

// Opening an existing storage and creating a new one both use this mode.
constexpr DWORD kStorageMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

}  // namespace

void VOleControlSite::SetEventDispid(DISPID id) {
  mEventDispid = id;
  // Every id ever set stays registered; mEventDispid holds the latest.
  mEventDispids.insert(id);
}

void VOleControlSite::OnEvent(DISPID id, DISPPARAMS* params) {
  VOCXWrapper* wrapper = Wrapper();
  if (wrapper && (id == mEventDispid || mEventDispids.contains(id))) wrapper->OnEvent(id, params);
}

VOCXWrapper* VOleControlSite::Wrapper() const { return dynamic_cast<VOCXWrapper*>(GetWndCtrl()); }

HRESULT VOleControlSite::CreateObject(REFCLSID clsid, IUnknown** object) {
  *object = nullptr;
  VOCXWrapper* wrapper = Wrapper();
  // Without a wrapper or a class object, the result is REGDB_E_CLASSNOTREG.
  IClassFactory* factory =
      wrapper ? VOCXManager::Instance().CreateClassObject(wrapper->Description().mName, clsid) : nullptr;
  if (factory == nullptr) return REGDB_E_CLASSNOTREG;
  // The reference is noted before CreateInstance, so the wrapper's destructor releases it even if
  // creation fails.
  wrapper->NoteLibraryReference();
  const HRESULT hr = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(object));
  factory->Release();
  return hr;
}

HRESULT VOleControlSite::CreateOrLoadState(CFile* persist, bool storage) {
  return storage ? CreateOrLoadStorage(persist) : COleControlSite::CreateOrLoadState(persist, false);
}

HRESULT VOleControlSite::CreateOrLoadStorage(CFile* persist) {
  const auto persistStorage = mObject.As<IPersistStorage>();
  if (!persistStorage) return E_NOINTERFACE;
  HGLOBAL memory = nullptr;
  HRESULT hr = persist ? CopyToGlobalMemory(*persist, memory) : S_OK;
  // Only copied stored state yields memory; with no file the lock bytes get fresh memory of their
  // own, and the control starts through InitNew.
  const bool stored = memory != nullptr;
  prtwin::ComPtr<ILockBytes> bytes;
  // TRUE hands the memory to the lock bytes, which free it on release, so only a failure before
  // that point frees it here.
  if (SUCCEEDED(hr)) hr = CreateILockBytesOnHGlobal(memory, TRUE, bytes.Receive());
  if (FAILED(hr)) {
    if (memory) GlobalFree(memory);
    return hr;
  }
  prtwin::ComPtr<IStorage> storage;
  if (stored) {
    hr = StgOpenStorageOnILockBytes(bytes.Get(), nullptr, kStorageMode, nullptr, 0, storage.Receive());
    return SUCCEEDED(hr) ? persistStorage->Load(storage.Get()) : hr;
  }
  hr = StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | kStorageMode, 0, storage.Receive());
  return SUCCEEDED(hr) ? persistStorage->InitNew(storage.Get()) : hr;
}
