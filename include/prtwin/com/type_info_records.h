// Records that ITypeInfo hands out, held for a scope and given back with the
// matching Release call. Empty (false) when the call failed.
#pragma once

#include <utility>

#include "prtwin/com/type_info.h"

namespace prtwin {

// Put is the ITypeInfo member that frees this kind of record, and the aliases below bind each
// record to its matching Release call. Copying is deleted, so exactly one object releases a given
// record.
template <class Record, void (ITypeInfo::*Put)(Record*)>
class TypeInfoRecord {
 public:
  TypeInfoRecord(ITypeInfo* info, Record* record) : mInfo(info), mRecord(record) {}
  ~TypeInfoRecord() {
    // An empty object calls nothing, so a failed Get with a null `info` never dereferences it.
    if (mRecord) (mInfo->*Put)(mRecord);
  }
  // Taking the pointer and leaving null behind makes the moved-from object's destructor a no-op.
  TypeInfoRecord(TypeInfoRecord&& other) noexcept
      : mInfo(other.mInfo), mRecord(std::exchange(other.mRecord, nullptr)) {}
  TypeInfoRecord(const TypeInfoRecord&) = delete;
  TypeInfoRecord& operator=(const TypeInfoRecord&) = delete;
  TypeInfoRecord& operator=(TypeInfoRecord&&) = delete;

  explicit operator bool() const { return mRecord != nullptr; }
  const Record* operator->() const { return mRecord; }
  const Record& operator*() const { return *mRecord; }

 private:
  ITypeInfo* mInfo;
  Record* mRecord;
};

using TypeAttrRecord = TypeInfoRecord<TYPEATTR, &ITypeInfo::ReleaseTypeAttr>;
using FuncDescRecord = TypeInfoRecord<FUNCDESC, &ITypeInfo::ReleaseFuncDesc>;
using VarDescRecord = TypeInfoRecord<VARDESC, &ITypeInfo::ReleaseVarDesc>;

inline TypeAttrRecord GetTypeAttrRecord(ITypeInfo* info) {
  TYPEATTR* record = nullptr;
  // A null `info` and a failed call both yield an empty record. The pointer is forced back to null
  // so that the destructor never releases whatever a failed call left in it.
  if (info == nullptr || FAILED(info->GetTypeAttr(&record))) record = nullptr;
  return TypeAttrRecord(info, record);
}

inline FuncDescRecord GetFuncDescRecord(ITypeInfo* info, UINT index) {
  FUNCDESC* record = nullptr;
  if (info == nullptr || FAILED(info->GetFuncDesc(index, &record))) record = nullptr;
  return FuncDescRecord(info, record);
}

inline VarDescRecord GetVarDescRecord(ITypeInfo* info, UINT index) {
  VARDESC* record = nullptr;
  if (info == nullptr || FAILED(info->GetVarDesc(index, &record))) record = nullptr;
  return VarDescRecord(info, record);
}

}  // namespace prtwin
