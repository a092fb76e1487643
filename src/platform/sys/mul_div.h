// MulDiv: a * b / c with a 64-bit intermediate, rounded half away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
#pragma once

#include <cstdint>
#include <limits>

inline int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t product = int64_t(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const uint64_t magnitude = uint64_t(product < 0 ? -product : product);
  const uint64_t divisor = uint64_t(c < 0 ? -int64_t(c) : int64_t(c));
  const uint64_t rounded = (magnitude + divisor / 2) / divisor;
  if (rounded > uint64_t(std::numeric_limits<int>::max())) return -1;
  return negative ? -int(rounded) : int(rounded);
}
