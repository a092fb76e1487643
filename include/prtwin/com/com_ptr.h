// An owning interface pointer: releases what it holds, adds a reference when
// copied. Attach takes over a reference the caller already owns (as handed
// out by a creating call); the address-of form receives an out-parameter.
#pragma once

#include <utility>

#include "prtwin/com/com_base.h"

namespace prtwin {

template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Adds a reference of its own.
  explicit ComPtr(Interface* pointer) : mPointer(pointer) {
    if (mPointer) mPointer->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.mPointer) {}
  ComPtr(ComPtr&& other) noexcept : mPointer(std::exchange(other.mPointer, nullptr)) {}
  ~ComPtr() { Reset(); }
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(mPointer, other.mPointer);
    return *this;
  }

  static ComPtr Attach(Interface* owned) {
    ComPtr result;
    result.mPointer = owned;
    return result;
  }
  Interface* Detach() { return std::exchange(mPointer, nullptr); }
  void Reset() {
    if (Interface* pointer = std::exchange(mPointer, nullptr)) pointer->Release();
  }

  // For out-parameters: releases what is held first.
  Interface** Receive() {
    Reset();
    return &mPointer;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

  // QueryInterface into another pointer kind; null when not offered.
  template <class Other>
  ComPtr<Other> As() const {
    ComPtr<Other> result;
    if (mPointer) mPointer->QueryInterface(Other::kIid, result.ReceiveVoid());
    return result;
  }

  Interface* Get() const { return mPointer; }
  Interface* operator->() const { return mPointer; }
  explicit operator bool() const { return mPointer != nullptr; }

 private:
  Interface* mPointer = nullptr;
};

}  // namespace prtwin
