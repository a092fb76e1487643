// Device contexts: a drawing target (a window's surface or a memory DC's
// selected bitmap) plus the drawing state Windows keeps per DC.
//
// Three coordinate spaces: logical coordinates are what the program passes;
// device coordinates add the viewport origin; surface pixels add the DC's
// origin on its surface (zero for memory DCs).
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"

namespace prtwin::gdi {

struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Bitmap> bitmap;  // memory DCs only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  POINT position{0, 0};
  POINT viewportOrg{0, 0};
  std::optional<Region> clip;  // device coordinates; none means the whole target
};

class DeviceContext {
 public:
  // A memory DC with the default 1x1 monochrome bitmap selected.
  DeviceContext();
  // A DC on `surface` (referenced until the DC is deleted).
  DeviceContext(cairo_surface_t* surface, POINT origin, const RECT& clip);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  DcState& state() { return mState; }
  const DcState& state() const { return mState; }
  bool isMemory() const { return !mSurface; }
  cairo_surface_t* surface() const { return mSurface ? mSurface : mState.bitmap->surface(); }
  bool monochrome() const { return isMemory() && mState.bitmap->monochrome(); }

  // Logical coordinates plus this offset are surface pixels.
  POINT surfaceOffset() const;
  // The pixels this DC may touch, in surface pixels.
  Region surfaceClip() const;
  // The clip in device coordinates: the user clip, or the whole target.
  Region deviceClip() const;

  int save();
  bool restore(int savedState);

 private:
  RECT targetBounds() const;  // surface pixels

  DcState mState;
  std::vector<DcState> mSaved;
  cairo_surface_t* mSurface = nullptr;
  POINT mOrigin{0, 0};
  RECT mSurfaceClip{0, 0, 0, 0};
};

DeviceContext* FindDC(HDC handle);

}  // namespace prtwin::gdi
