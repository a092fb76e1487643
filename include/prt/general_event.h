// A timestamped event record for the host's use. Time is kept in ticks of
// 10 microseconds; derived records of variable length follow the time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prt/export.h"

enum VEventTypeTags : uint32_t { kEventTypeNone = 0xFFFF };

union events;  // the union of all event kinds: the host's

class PRT_EXPORT VIGeneralEvent {
 public:
  VIGeneralEvent();

  VEventTypeTags GetType() const { return mType; }
  events* GetEventsPtr() { return reinterpret_cast<events*>(this); }
  int64_t GetTime() const { return mTime; }
  int64_t GetTimeNS() const;
  int64_t GetRoundedTime() const;
  int64_t SetTime(int64_t ticks);
  int64_t SetTimeNS(int64_t nanoseconds);
  static int64_t GetRoundedTime(int64_t ticks);

  // The caller passes the full length of the variable-length record as the
  // second argument; that is what is allocated, never less than the class.
  static void* operator new(size_t size, size_t recordLength);
  static void* operator new(size_t size, void* place);
  static void operator delete(void* p);

 protected:
  explicit VIGeneralEvent(VEventTypeTags type);
  VIGeneralEvent(const VIGeneralEvent& other);

 private:
  VEventTypeTags mType;
  int64_t mTime;
};
