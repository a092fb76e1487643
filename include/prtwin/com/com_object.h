// Reference counting and QueryInterface for objects that implement one or
// more interfaces: derive from ComObject<IFoo, IBar> and implement the
// interfaces' own methods. A new object holds one reference, its creator's;
// the last Release deletes it.
#pragma once

#include <atomic>
#include <type_traits>

#include "prtwin/com/com_base.h"

namespace prtwin {

template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = FindInterface(iid);
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++mRefCount; }
  ULONG Release() override {
    const ULONG count = --mRefCount;
    if (count == 0) delete this;
    return count;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // The interface pointer for `iid`, without a reference, or null. Derived
  // classes extend it for interfaces they hand out otherwise.
  virtual void* FindInterface(REFIID iid) {
    if (IsEqualIID(iid, IID_IUnknown)) return Unknown();
    void* found = nullptr;
    ((found = found ? found : Match<Interfaces>(iid)), ...);
    return found;
  }

  // The object's identity: its first interface.
  IUnknown* Unknown() { return static_cast<IUnknown*>(static_cast<typename First<Interfaces...>::type*>(this)); }

 private:
  template <class Head, class...>
  struct First {
    using type = Head;
  };

  // The interface itself or any interface it extends.
  template <class Interface, class Level = Interface>
  void* Match(REFIID iid) {
    if (IsEqualIID(iid, Level::kIid)) return static_cast<Level*>(static_cast<Interface*>(this));
    if constexpr (!std::is_same_v<typename Level::Base, void>)
      return Match<Interface, typename Level::Base>(iid);
    return nullptr;
  }

  std::atomic<ULONG> mRefCount{1};
};

}  // namespace prtwin
