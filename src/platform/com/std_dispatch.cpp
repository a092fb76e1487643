// Table-driven dispatch: an IDispatch that answers from type information and
// calls the object's vtable.
#include "prtwin/com/com_ptr.h"
#include "prtwin/com/type_info.h"

namespace {

// The IDispatch that CreateStdDispatch hands out. It is aggregated into its
// object: its IDispatch delegates identity and counting to the outer object,
// its own IUnknown (kept by the object) controls its life.
class StdDispatch final : public IDispatch {
 public:
  // With no outer object, mOuter points at this object's own inner IUnknown. Only mInner's address
  // is taken here, before it is constructed.
  StdDispatch(IUnknown* outer, void* object, ITypeInfo* typeInfo)
      : mOuter(outer ? outer : &mInner), mObject(object), mTypeInfo(typeInfo), mInner(*this) {}

  IUnknown* Inner() { return &mInner; }

  // Every IUnknown call made on the IDispatch face goes to mOuter. The count therefore lives in
  // the outer object when aggregated, or in mInner otherwise.
  HRESULT QueryInterface(REFIID iid, void** object) override { return mOuter->QueryInterface(iid, object); }
  ULONG AddRef() override { return mOuter->AddRef(); }
  ULONG Release() override { return mOuter->Release(); }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) override {
    if (typeInfo == nullptr) return E_INVALIDARG;
    *typeInfo = nullptr;
    // Only index 0 exists, matching the count of 1 above. The caller receives its own reference.
    if (index != 0) return DISP_E_BADINDEX;
    *typeInfo = mTypeInfo.Get();
    (*typeInfo)->AddRef();
    return S_OK;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return DispGetIDsOfNames(mTypeInfo.Get(), names, count, ids);
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    // Member lookup and the vtable call through mObject are left entirely to the type information.
    // The riid and lcid arguments are ignored.
    return DispInvoke(mObject, mTypeInfo.Get(), member, flags, params, result, exception, argumentError);
  }

 private:
  class InnerUnknown final : public IUnknown {
   public:
    explicit InnerUnknown(StdDispatch& owner) : mOwner(owner) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
      if (object == nullptr) return E_POINTER;
      if (IsEqualIID(iid, IID_IUnknown)) {
        *object = this;
        AddRef();
      } else if (IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(&mOwner);
        // When not aggregated, this reaches mInner's AddRef through mOuter, so both interfaces
        // share mCount.
        mOwner.AddRef();
      } else {
        *object = nullptr;
        return E_NOINTERFACE;
      }
      return S_OK;
    }
    ULONG AddRef() override { return ++mCount; }
    ULONG Release() override {
      const ULONG count = --mCount;
      // Reaching zero deletes the whole StdDispatch, which contains this object, so nothing may
      // touch members afterwards.
      if (count == 0) delete &mOwner;
      return count;
    }

   private:
    StdDispatch& mOwner;
    // Starts at 1 for the reference that CreateStdDispatch hands out.
    ULONG mCount = 1;
  };

  IUnknown* mOuter;
  void* mObject;
  prtwin::ComPtr<ITypeInfo> mTypeInfo;
  InnerUnknown mInner;
};

}  // namespace

HRESULT DispGetIDsOfNames(ITypeInfo* typeInfo, OLECHAR** names, UINT count, DISPID* ids) {
  if (typeInfo == nullptr) return E_INVALIDARG;
  return typeInfo->GetIDsOfNames(names, count, ids);
}

HRESULT DispInvoke(void* object, ITypeInfo* typeInfo, DISPID member, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  if (typeInfo == nullptr) return E_INVALIDARG;
  return typeInfo->Invoke(object, member, flags, params, result, exception, argumentError);
}

HRESULT CreateStdDispatch(IUnknown* outer, void* object, ITypeInfo* typeInfo, IUnknown** stdDispatch) {
  if (object == nullptr || typeInfo == nullptr || stdDispatch == nullptr) return E_INVALIDARG;
  *stdDispatch = (new StdDispatch(outer, object, typeInfo))->Inner();
  return S_OK;
}

HRESULT DispGetParam(DISPPARAMS* params, UINT position, VARTYPE type, VARIANT* result, UINT* argumentError) {
  if (params == nullptr || result == nullptr) return E_INVALIDARG;
  // A named argument with the position as its identifier wins; otherwise
  // the positional arguments count from the end of rgvarg.
  int index = -1;
  // If several named arguments carry the same identifier, the last one wins.
  for (UINT i = 0; i < params->cNamedArgs; ++i)
    if (params->rgdispidNamedArgs[i] == static_cast<DISPID>(position)) index = static_cast<int>(i);
  const UINT positional = params->cArgs - params->cNamedArgs;
  // Positional arguments are stored in reverse order. With cArgs 3 and no named arguments,
  // position 0 is rgvarg[2] and position 2 is rgvarg[0].
  if (index < 0 && position < positional) index = static_cast<int>(params->cArgs - 1 - position);
  if (index < 0) return DISP_E_PARAMNOTFOUND;
  VariantInit(result);
  const HRESULT hr = VariantChangeType(result, &params->rgvarg[index], 0, type);
  // On failure, argumentError receives the rgvarg index, not the position.
  if (FAILED(hr) && argumentError) *argumentError = static_cast<UINT>(index);
  return hr;
}
