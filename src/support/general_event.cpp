#include "prt/general_event.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr int64_t kNanosecondsPerTick = 10000;
constexpr int64_t kRoundingStep = 10;  // ticks: 100 microseconds

}  // namespace

VIGeneralEvent::VIGeneralEvent() : mType(kEventTypeNone), mTime(0) {}

VIGeneralEvent::VIGeneralEvent(VEventTypeTags type) : mType(type), mTime(0) {}

VIGeneralEvent::VIGeneralEvent(const VIGeneralEvent& other) : mType(other.mType), mTime(other.mTime) {}

// Wraps on overflow instead of leaving it undefined.
int64_t VIGeneralEvent::GetTimeNS() const { return int64_t(uint64_t(mTime) * uint64_t(kNanosecondsPerTick)); }

int64_t VIGeneralEvent::GetRoundedTime() const { return GetRoundedTime(mTime); }

int64_t VIGeneralEvent::SetTime(int64_t ticks) {
  mTime = ticks;
  return ticks;
}

int64_t VIGeneralEvent::SetTimeNS(int64_t nanoseconds) {
  // Extended precision keeps every 64-bit count exact; nearbyint rounds ties
  // to even under the default rounding mode.
  mTime = int64_t(std::nearbyint(static_cast<long double>(nanoseconds) / static_cast<long double>(kNanosecondsPerTick)));
  return nanoseconds;
}

// Non-negative times round half-up to a multiple of 10 ticks, negative times
// toward zero.
int64_t VIGeneralEvent::GetRoundedTime(int64_t ticks) {
  const int64_t remainder = ticks % kRoundingStep;
  const int64_t truncated = ticks - remainder;
  if (remainder < kRoundingStep / 2) return truncated;  // also every negative remainder
  // The last multiples of 10 below the maximum cannot round up.
  if (truncated > std::numeric_limits<int64_t>::max() - kRoundingStep) return truncated;
  return truncated + kRoundingStep;
}

// The record is never smaller than the class itself, whatever length the
// caller passes.
void* VIGeneralEvent::operator new(size_t size, size_t recordLength) {
  return ::operator new(std::max(size, recordLength));
}

void* VIGeneralEvent::operator new(size_t, void* place) { return place; }

void VIGeneralEvent::operator delete(void* p) { ::operator delete(p); }
