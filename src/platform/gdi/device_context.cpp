/*
 * Implements GDI device contexts over cairo image surfaces. Registered DCs are owned by a
 * process-wide table under a mutex, and each one's address is its HDC. Calls that take an HDC look
 * it up in the table, so a handle that was never registered or was deleted is rejected, except
 * that CreateCompatibleDC accepts null. A DC either draws onto a caller's surface at an origin
 * within a clip, or is a memory DC that draws into its selected bitmap. SaveDC and RestoreDC push
 * and pop DcState; the user clip is stored relative to the DC origin and shifted by that origin
 * into surface pixels.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/gdi/gdi_surfaces.h"
#include "platform/gdi/pixels.h"
#include "platform/sys/rect_math.h"

namespace prtwin::gdi {

namespace {

// Each key is the address of the DC it owns, which is also the HDC value handed out.
struct DcTable {
  std::mutex mutex;
  std::unordered_map<const DeviceContext*, std::unique_ptr<DeviceContext>> contexts;
};

// Never destroyed: other modules' statics may still release DCs at exit.
DcTable& Dcs() {
  static auto* table = new DcTable;
  return *table;
}

HDC Register(std::unique_ptr<DeviceContext> context) {
  DcTable& table = Dcs();
  const std::lock_guard lock(table.mutex);
  // The handle is read before ownership moves into the map.
  HDC handle = reinterpret_cast<HDC>(context.get());
  table.contexts.emplace(context.get(), std::move(context));
  return handle;
}

// A new DC starts with the stock black pen, white brush and system font; every other field keeps
// DcState's own default.
DcState DefaultState() {
  DcState state;
  state.pen = StockObjectAs<Pen>(BLACK_PEN);
  state.brush = StockObjectAs<Brush>(WHITE_BRUSH);
  state.font = StockObjectAs<Font>(SYSTEM_FONT);
  return state;
}

// Rejects null surfaces, failed surfaces, surfaces that are not images, and formats other than
// RGB24 and ARGB32.
bool IsDrawableImage(cairo_surface_t* surface) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  return format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32;
}

// Replaces the selected object `current` with `replacement`; returns the
// handle of the object it replaced.
template <typename T>
HGDIOBJ Swap(std::shared_ptr<T>& current, std::shared_ptr<T> replacement) {
  HGDIOBJ previous = HandleOf(current.get());
  current = std::move(replacement);
  return previous;
}

}  // namespace

// A memory DC has no surface and draws into mState.bitmap, which starts as DefaultBitmap().
DeviceContext::DeviceContext() : mState(DefaultState()) { mState.bitmap = DefaultBitmap(); }

// Takes its own reference on the surface, released by the destructor. The clip is limited to the
// surface: (-5,-5,50,50) on a 40x30 surface becomes (0,0,40,30).
DeviceContext::DeviceContext(cairo_surface_t* surface, POINT origin, const RECT& clip)
    : mState(DefaultState()), mSurface(cairo_surface_reference(surface)), mOrigin(origin) {
  const RECT whole{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  mSurfaceClip = Intersect(clip, whole);
}

DeviceContext::~DeviceContext() {
  if (mSurface) cairo_surface_destroy(mSurface);
}

// Logical (0,0) lands at the DC origin plus the viewport origin. The sums are formed in 64 bits
// before ClampCoordinate: origin (10,20) with viewport (5,-3) gives (15,17).
POINT DeviceContext::surfaceOffset() const {
  return {ClampCoordinate(static_cast<long long>(mOrigin.x) + mState.viewportOrg.x),
          ClampCoordinate(static_cast<long long>(mOrigin.y) + mState.viewportOrg.y)};
}

// A surface DC is bounded by its limited clip, and a memory DC by the full size of its selected
// bitmap.
RECT DeviceContext::targetBounds() const {
  if (mSurface) return mSurfaceClip;
  return {0, 0, mState.bitmap->width(), mState.bitmap->height()};
}

// The user clip is shifted by mOrigin only. The viewport origin was already added when
// IntersectClipRect or ExcludeClipRect stored it.
Region DeviceContext::surfaceClip() const {
  Region clip(targetBounds());
  if (mState.clip) {
    Region user = *mState.clip;
    user.translate(mOrigin.x, mOrigin.y);
    clip.intersect(user);
  }
  return clip;
}

// With no user clip, this is the whole target moved back by the origin, so the clip calls have a
// region to narrow.
Region DeviceContext::deviceClip() const {
  if (mState.clip) return *mState.clip;
  Region whole(targetBounds());
  whole.translate(-mOrigin.x, -mOrigin.y);
  return whole;
}

// Returns the new depth, 1 for the first save; RestoreDC takes that depth as a level.
int DeviceContext::save() {
  mSaved.push_back(mState);
  return static_cast<int>(mSaved.size());
}

// A negative argument counts back from the newest save: with 3 saved, -1 gives level 3 and -3
// gives level 1. Restoring level n discards it and every later save, so after restore(2) only
// level 1 remains. Level 0, or -4 with 3 saved, fails.
bool DeviceContext::restore(int savedState) {
  const int count = static_cast<int>(mSaved.size());
  const int level = savedState < 0 ? count + 1 + savedState : savedState;
  if (level < 1 || level > count) return false;
  mState = std::move(mSaved[level - 1]);
  mSaved.resize(level - 1);
  return true;
}

// The pointer is used after the lock is released and is valid only until DeleteDC removes the
// entry.
DeviceContext* FindDC(HDC handle) {
  DcTable& table = Dcs();
  const std::lock_guard lock(table.mutex);
  const auto it = table.contexts.find(reinterpret_cast<const DeviceContext*>(handle));
  return it == table.contexts.end() ? nullptr : it->second.get();
}

}  // namespace prtwin::gdi

using namespace prtwin::gdi;

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT& clip) {
  if (!IsDrawableImage(surface)) return nullptr;
  return Register(std::make_unique<DeviceContext>(surface, origin, clip));
}

// The source DC is only checked, never read, so every valid source gives the same fresh memory DC.
HDC CreateCompatibleDC(HDC dc) {
  if (dc && !FindDC(dc)) return nullptr;
  return Register(std::make_unique<DeviceContext>());
}

BOOL DeleteDC(HDC dc) {
  std::unique_ptr<DeviceContext> context;  // destroyed outside the lock
  DcTable& table = Dcs();
  // Declared after `context`, so the lock is released before `context` destroys the DC.
  const std::lock_guard lock(table.mutex);
  const auto it = table.contexts.find(reinterpret_cast<const DeviceContext*>(dc));
  if (it == table.contexts.end()) return FALSE;
  context = std::move(it->second);
  table.contexts.erase(it);
  return TRUE;
}

// The object's kind chooses the slot, and bitmaps go only into memory DCs. Returns the replaced
// object's handle, or null on any failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = FindDC(dc);
  const std::shared_ptr<GdiObject> found = FindObject(object);
  if (!context || !found) return nullptr;
  DcState& state = context->state();
  switch (found->kind()) {
    case ObjectKind::Pen: return Swap(state.pen, std::static_pointer_cast<Pen>(found));
    case ObjectKind::Brush: return Swap(state.brush, std::static_pointer_cast<Brush>(found));
    case ObjectKind::Font: return Swap(state.font, std::static_pointer_cast<Font>(found));
    case ObjectKind::Bitmap:
      if (!context->isMemory()) return nullptr;
      return Swap(state.bitmap, std::static_pointer_cast<Bitmap>(found));
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return nullptr;
  const DcState& state = context->state();
  switch (type) {
    case OBJ_PEN: return HandleOf(state.pen.get());
    case OBJ_BRUSH: return HandleOf(state.brush.get());
    case OBJ_FONT: return HandleOf(state.font.get());
    case OBJ_BITMAP: return HandleOf(state.bitmap.get());
    default: return nullptr;
  }
}

// Sizes come from the DC's surface at a fixed 96 pixels per inch: a surface 960 pixels wide
// reports 960 * 25.4 / 96 = 254 mm.
int GetDeviceCaps(HDC dc, int index) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  cairo_surface_t* surface = context->surface();
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  constexpr double kMillimetresPerPixel = 25.4 / 96;
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return static_cast<int>(width * kMillimetresPerPixel + 0.5);
    case VERTSIZE: return static_cast<int>(height * kMillimetresPerPixel + 0.5);
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}

// 0 marks failure and never collides with a real level, which starts at 1.
int SaveDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context ? context->save() : 0;
}

BOOL RestoreDC(HDC dc, int savedState) {
  DeviceContext* context = FindDC(dc);
  return context && context->restore(savedState);
}

namespace {

// Sets one field of a DC's state when `valid` accepts the value; returns the
// previous value, or `failure`.
template <typename T, typename Valid>
T Exchange(HDC dc, T DcState::*field, T value, T failure, Valid valid) {
  // An unknown DC or a rejected value leaves the state unchanged and returns `failure`.
  DeviceContext* context = FindDC(dc);
  if (!context || !valid(value)) return failure;
  return std::exchange(context->state().*field, value);
}

template <typename T>
T Read(HDC dc, T DcState::*field, T failure) {
  const DeviceContext* context = FindDC(dc);
  return context ? context->state().*field : failure;
}

// Accepts every value, for fields that have no range check.
constexpr auto kAny = [](auto) { return true; };

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Exchange(dc, &DcState::textColor, color, CLR_INVALID, kAny);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
  return Exchange(dc, &DcState::bkColor, color, CLR_INVALID, kAny);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  return Exchange(dc, &DcState::bkMode, mode, 0, [](int m) { return m == OPAQUE || m == TRANSPARENT; });
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DcState::textAlign, align, GDI_ERROR, kAny); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::textAlign, GDI_ERROR); }
int SetROP2(HDC dc, int rop2) {
  return Exchange(dc, &DcState::rop2, rop2, 0, [](int r) { return r >= R2_BLACK && r <= R2_WHITE; });
}
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2, 0); }
int SetPolyFillMode(HDC dc, int mode) {
  return Exchange(dc, &DcState::polyFillMode, mode, 0, [](int m) { return m == ALTERNATE || m == WINDING; });
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcState::polyFillMode, 0); }

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  if (previous) *previous = context->state().viewportOrg;
  // The previous origin is written out before the new one, passed through ClampCoordinate,
  // replaces it.
  context->state().viewportOrg = {ClampCoordinate(x), ClampCoordinate(y)};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !origin) return FALSE;
  *origin = context->state().viewportOrg;
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const POINT org = context->state().viewportOrg;
  // The sum is formed in 64 bits and passed through ClampCoordinate, so it cannot overflow int.
  return SetViewportOrgEx(dc, static_cast<int>(ClampCoordinate(static_cast<long long>(org.x) + dx)),
                          static_cast<int>(ClampCoordinate(static_cast<long long>(org.y) + dy)), previous);
}

namespace {

// The logical rectangle in device coordinates.
RECT ToDevice(const DeviceContext& context, int left, int top, int right, int bottom) {
  // Adds only the viewport origin; surfaceClip applies the DC origin when the stored clip becomes
  // surface pixels.
  const POINT org = context.state().viewportOrg;
  return {ClampCoordinate(static_cast<long long>(left) + org.x),
          ClampCoordinate(static_cast<long long>(top) + org.y),
          ClampCoordinate(static_cast<long long>(right) + org.x),
          ClampCoordinate(static_cast<long long>(bottom) + org.y)};
}

}  // namespace

// Narrows the current clip, or the whole target when none is set, and stores the result as the
// user clip; returns the new region's kind.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return RGN_ERROR;
  Region clip = context->deviceClip();
  clip.intersect(Region(ToDevice(*context, left, top, right, bottom)));
  context->state().clip = clip;
  return clip.kind();
}

// Starts from the same region as IntersectClipRect. Excluding with no clip set therefore removes
// the rectangle from the whole target.
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return RGN_ERROR;
  Region clip = context->deviceClip();
  clip.subtract(ToDevice(*context, left, top, right, bottom));
  context->state().clip = clip;
  return clip.kind();
}

// Reports the effective clip, bounds and user clip together, in logical coordinates. A surface
// clip of (10,10,50,50) with offset (10,10) gives (0,0,40,40).
int GetClipBox(HDC dc, RECT* rect) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !rect) return RGN_ERROR;
  Region clip = context->surfaceClip();
  if (clip.empty()) {
    *rect = {0, 0, 0, 0};
    return NULLREGION;
  }
  const POINT offset = context->surfaceOffset();
  clip.translate(-offset.x, -offset.y);
  *rect = clip.bounds();
  return clip.kind();
}

namespace {

// The surface pixel under logical (x, y), if the DC's clip lets it through.
std::optional<POINT> ClippedPixel(const DeviceContext& context, int x, int y) {
  // Converts with the full offset and tests against the effective clip, so a pixel off the target
  // fails even when no user clip is set.
  const POINT offset = context.surfaceOffset();
  const POINT p{ClampCoordinate(static_cast<long long>(x) + offset.x),
                ClampCoordinate(static_cast<long long>(y) + offset.y)};
  if (!context.surfaceClip().contains(p.x, p.y)) return std::nullopt;
  return p;
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  const std::optional<POINT> p = ClippedPixel(*context, x, y);
  if (!p) return CLR_INVALID;
  const SurfacePixels pixels(context->surface(), SurfacePixels::Access::Read);
  return ColorFromPixel(pixels.at(p->x, p->y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  const DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  const std::optional<POINT> p = ClippedPixel(*context, x, y);
  if (!p) return CLR_INVALID;
  // On a monochrome DC the color is reduced first, and the color actually stored is the one
  // returned.
  const COLORREF actual = context->monochrome() ? NearestMonochrome(color) : color;
  const SurfacePixels pixels(context->surface(), SurfacePixels::Access::Write);
  pixels.at(p->x, p->y) = PixelFromColor(actual);
  return actual;
}
