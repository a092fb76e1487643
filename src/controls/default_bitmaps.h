// The built-in pictures that bitmap controls fall back on when their own
// picture file is missing. Their .bmp files are linked into the module and
// read with the platform's .bmp reader when first wanted.
#pragma once

#include <cstdint>
#include <span>

#include "prtwin/wingdi.h"

namespace prt {

// The resource id of the default bitmap with index `defaultIndex` (0 to 4,
// 11 and 12); 0 for an index without a default bitmap.
int DefaultBitmapResourceId(int defaultIndex);

// The .bmp file of a resource id (6 to 12, 11505) as linked in; empty for
// any other id.
std::span<const uint8_t> DefaultBitmapFile(int resourceId);

// A new bitmap of the module's picture `resourceId` (the caller deletes
// it); null for an id without one.
HBITMAP LoadModuleBitmap(int resourceId);

}  // namespace prt
