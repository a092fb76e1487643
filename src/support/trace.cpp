/*
 * Writes printf-style text to standard error in debug builds; with NDEBUG defined, it does
 * nothing.
 */
#include "support/trace.h"

#include <cstdarg>
#include <cstdio>

namespace prt {

void Trace([[maybe_unused]] const char* format, ...) {
#ifndef NDEBUG
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
#endif
}

}  // namespace prt
