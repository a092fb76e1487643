/*
 * Finds an object's default event interface through its class information. The coclass must be
 * obtainable, and the first implemented type flagged both source and default is returned.
 */
#include "prtwin/com/connection_point.h"

#include "prtwin/com/type_info_records.h"

namespace prtwin {

ComPtr<ITypeInfo> DefaultEventTypeInfo(IUnknown* object) {
  ComPtr<IProvideClassInfo> classInfo;
  ComPtr<ITypeInfo> coclass;
  if (object == nullptr || FAILED(object->QueryInterface(IID_IProvideClassInfo, classInfo.ReceiveVoid())) ||
      FAILED(classInfo->GetClassInfo(coclass.Receive())) || !coclass)
    return {};
  const TypeAttrRecord attributes = GetTypeAttrRecord(coclass.Get());
  constexpr INT kDefaultSource = IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FDEFAULT;
  // If the type attributes cannot be fetched, the loop is skipped.
  for (UINT i = 0; attributes && i < attributes->cImplTypes; ++i) {
    INT flags = 0;
    HREFTYPE reference = 0;
    ComPtr<ITypeInfo> events;
    if (SUCCEEDED(coclass->GetImplTypeFlags(i, &flags)) && (flags & kDefaultSource) == kDefaultSource &&
        SUCCEEDED(coclass->GetRefTypeOfImplType(i, &reference)) &&
        SUCCEEDED(coclass->GetRefTypeInfo(reference, events.Receive())))
      return events;
  }
  return {};
}

}  // namespace prtwin
