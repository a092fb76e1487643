/*
 * Tests the base event record VIGeneralEvent: its default type and time, copying, rounding ticks
 * to multiples of ten, converting between nanoseconds and ticks of 10000 ns, and its length-taking
 * operator new.
 */
#include "prt/general_event.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A host event kind: a typed record with a variable-length tail.
class TestEvent : public VIGeneralEvent {
 public:
  explicit TestEvent(VEventTypeTags type) : VIGeneralEvent(type) {}
  TestEvent(const TestEvent& other) = default;
  // Returns the bytes directly after the object, where a record allocated with extra length keeps
  // its tail.
  unsigned char* Tail() { return reinterpret_cast<unsigned char*>(this + 1); }
};

TEST(GeneralEvent, DefaultRecordHasNoTypeAndTimeZero) {
  VIGeneralEvent event;
  EXPECT_EQ(event.GetType(), 65535u);
  EXPECT_EQ(event.GetTime(), 0);
  // The events pointer of a lone record is the record itself.
  EXPECT_EQ(static_cast<void*>(event.GetEventsPtr()), static_cast<void*>(&event));
}

TEST(GeneralEvent, DerivedRecordsKeepTheirTypeAndCopyTypeAndTime) {
  TestEvent event(VEventTypeTags(7));
  EXPECT_EQ(event.GetType(), 7u);
  EXPECT_EQ(event.GetTime(), 0);
  event.SetTime(-1234);
  const TestEvent copy(event);
  EXPECT_EQ(copy.GetType(), 7u);
  EXPECT_EQ(copy.GetTime(), -1234);
}

struct Rounding {
  int64_t ticks;
  int64_t rounded;
};

TEST(GeneralEvent, RoundingHalfUpForPositiveTimesTowardZeroForNegative) {
  // Positive halves go up (15 → 20) and negative ones go toward zero (-15 → -10, -5 → 0). kMax
  // ends in 807, and rounding up to ...810 would overflow, so it goes down to ...800. kMax-12 ends
  // in 795 and rounds up to that same value. kMin ends in 808 and goes toward zero to ...800.
  const Rounding cases[] = {
      {14, 10},   {15, 20},   {-15, -10}, {-16, -10}, {0, 0},   {4, 0},   {5, 10},
      {19, 20},   {20, 20},   {-4, 0},    {-5, 0},    {-9, 0},  {-20, -20},
      {kMax, kMax - 7},  // cannot round up past the largest value
      {kMax - 12, kMax - 7},
      {kMin, kMin + 8},
  };
  for (const Rounding& c : cases) {
    // The static form and the member form must agree.
    EXPECT_EQ(VIGeneralEvent::GetRoundedTime(c.ticks), c.rounded) << c.ticks;
    VIGeneralEvent event;
    event.SetTime(c.ticks);
    EXPECT_EQ(event.GetRoundedTime(), c.rounded) << c.ticks;
  }
}

struct Nanoseconds {
  int64_t nanoseconds;
  int64_t ticks;
};

TEST(GeneralEvent, NanosecondsRoundToTheNearestTickTiesToEven) {
  // A tick is 10000 ns. 25000 ns is 2.5 ticks, a tie that goes to the even 2, while 35000 goes to
  // 4 and 5000 to 0. kMax ns is 922337203685477.58 ticks, so it rounds to ...478. The last case is
  // exactly ...099.5 ticks, which goes to the even ...100.
  const Nanoseconds cases[] = {
      {25000, 2},   {35000, 4},   {15000, 2},   {14999, 1},  {15001, 2},
      {-25000, -2}, {-35000, -4}, {-15001, -2}, {0, 0},      {4999, 0},
      {5000, 0},    {5001, 1},    {kMax, 922337203685478},   {kMin, -922337203685478},
      // Beyond double precision: extended precision keeps the tie exact.
      {9007199254740995000, 900719925474100},
  };
  for (const Nanoseconds& c : cases) {
    VIGeneralEvent event;
    // SetTimeNS returns the nanoseconds it was given, not the ticks.
    EXPECT_EQ(event.SetTimeNS(c.nanoseconds), c.nanoseconds);
    EXPECT_EQ(event.GetTime(), c.ticks) << c.nanoseconds;
  }
}

TEST(GeneralEvent, TicksConvertToNanoseconds) {
  VIGeneralEvent event;
  EXPECT_EQ(event.SetTime(3), 3);
  EXPECT_EQ(event.GetTime(), 3);
  EXPECT_EQ(event.GetTimeNS(), 30000);
  event.SetTime(-922337203685477);
  // -922337203685477 ticks times 10000 still fits in int64, just above kMin.
  EXPECT_EQ(event.GetTimeNS(), -9223372036854770000);
}

TEST(GeneralEvent, RecordLengthDecidesTheAllocation) {
  // AddressSanitizer reports a write past the allocation if the length the
  // caller passes were ignored.
  constexpr size_t kTail = 64;
  // The size argument is the total record length: the object plus its tail.
  TestEvent* event = new (sizeof(TestEvent) + kTail) TestEvent(VEventTypeTags(3));
  std::memset(event->Tail(), 0xAB, kTail);
  EXPECT_EQ(event->GetType(), 3u);
  delete event;

  // A length shorter than the record still holds the record itself.
  TestEvent* shortRecord = new (size_t(1)) TestEvent(VEventTypeTags(4));
  // Writing the full time field shows that the record got at least its own size despite the
  // requested length of 1.
  shortRecord->SetTime(kMax);
  EXPECT_EQ(shortRecord->GetTime(), kMax);
  delete shortRecord;
}

TEST(GeneralEvent, PlacementNewBuildsTheRecordWhereItIsTold) {
  alignas(TestEvent) unsigned char storage[sizeof(TestEvent) + 16];
  TestEvent* event = new (static_cast<void*>(storage)) TestEvent(VEventTypeTags(9));
  EXPECT_EQ(static_cast<void*>(event), static_cast<void*>(storage));
  EXPECT_EQ(event->GetType(), 9u);
  // The storage is on the stack and must not be freed, so only the destructor is run.
  event->~TestEvent();
}

}  // namespace
