// File times, shared by the file calls and by structured storage.
#pragma once

#include "prt/wintypes.h"

// 100-nanosecond intervals since 1 January 1601 (UTC).
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
