/*
 * Keeps the table that maps each live handle, the address of its object, to one owning reference,
 * and builds the stock objects the first time any of them is looked up or asked for. Creation
 * functions make an object, register it and hand back its address. Lookups take the shared
 * reference under the table's mutex, so a caller keeps the object alive even if another thread
 * deletes its handle meanwhile. Stock objects are flagged when inserted, and deleting them reports
 * success but leaves them in place.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"

namespace prtwin::gdi {

namespace {

// `objects` owns one reference per registered address; `stock` lists the addresses that
// UnregisterObject must never remove.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<const GdiObject*, std::shared_ptr<GdiObject>> objects;
  std::unordered_set<const GdiObject*> stock;
};

// Never destroyed: other modules' statics may still release objects at exit.
HandleTable& Handles() {
  static auto* table = new HandleTable;
  return *table;
}

// The key is the object's own address, so the returned handle equals HandleOf(object.get());
// emplace leaves an existing entry for the same address untouched.
HGDIOBJ Insert(std::shared_ptr<GdiObject> object, bool stock) {
  HandleTable& table = Handles();
  const std::lock_guard lock(table.mutex);
  const GdiObject* key = object.get();
  if (stock) table.stock.insert(key);
  table.objects.emplace(key, std::move(object));
  return HandleOf(key);
}

// LOGFONTA is zero-initialised and at most LF_FACESIZE - 1 bytes are copied, so the face name
// always keeps a terminating zero.
std::shared_ptr<GdiObject> StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
  LOGFONTA logFont{};
  logFont.lfHeight = height;
  logFont.lfWeight = weight;
  logFont.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
  return std::make_shared<Font>(logFont);
}

// DEFAULT_GUI_FONT is the highest index filled below; indices in range that get no object stay
// null.
constexpr int kStockObjectCount = DEFAULT_GUI_FONT + 1;

std::array<std::shared_ptr<GdiObject>, kStockObjectCount> MakeStockObjects() {
  std::array<std::shared_ptr<GdiObject>, kStockObjectCount> stock;
  stock[WHITE_BRUSH] = std::make_shared<Brush>(BS_SOLID, RGB(255, 255, 255));
  stock[LTGRAY_BRUSH] = std::make_shared<Brush>(BS_SOLID, RGB(192, 192, 192));
  stock[GRAY_BRUSH] = std::make_shared<Brush>(BS_SOLID, RGB(128, 128, 128));
  stock[DKGRAY_BRUSH] = std::make_shared<Brush>(BS_SOLID, RGB(64, 64, 64));
  stock[BLACK_BRUSH] = std::make_shared<Brush>(BS_SOLID, RGB(0, 0, 0));
  stock[NULL_BRUSH] = std::make_shared<Brush>(BS_NULL, RGB(0, 0, 0));
  stock[WHITE_PEN] = std::make_shared<Pen>(PS_SOLID, 0, RGB(255, 255, 255));
  stock[BLACK_PEN] = std::make_shared<Pen>(PS_SOLID, 0, RGB(0, 0, 0));
  stock[NULL_PEN] = std::make_shared<Pen>(PS_NULL, 0, RGB(0, 0, 0));
  stock[OEM_FIXED_FONT] = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
  stock[ANSI_FIXED_FONT] = StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
  stock[ANSI_VAR_FONT] = StockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  stock[SYSTEM_FONT] = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  stock[DEVICE_DEFAULT_FONT] = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  stock[SYSTEM_FIXED_FONT] = StockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
  stock[DEFAULT_GUI_FONT] = StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
  // Null slots are skipped, so GetStockObject on such an index finds nothing in the table.
  for (const auto& object : stock)
    if (object) Insert(object, true);
  return stock;
}

const std::array<std::shared_ptr<GdiObject>, kStockObjectCount>& StockObjects() {
  // A function-local static is initialised once even under concurrent first calls, so the stock
  // objects are built and registered exactly once.
  static const auto stock = MakeStockObjects();
  return stock;
}

}  // namespace

// With a 16-byte value: a null buffer returns 16; size 8 copies and returns 8; size -1 copies
// nothing and returns 0.
int DescribeAs(const void* value, int valueSize, int size, void* buffer) {
  if (!buffer) return valueSize;
  const int copied = std::clamp(size, 0, valueSize);
  std::memcpy(buffer, value, static_cast<size_t>(copied));
  return copied;
}

// Wider pens would only cover whole surfaces more slowly.
constexpr int kMaxPenWidth = 1 << 14;

// Width is clamped into [0, kMaxPenWidth]: -3 becomes 0 and 20000 becomes 16384.
Pen::Pen(int style, int width, COLORREF color)
    : GdiObject(Kind), mStyle(style), mWidth(std::clamp(width, 0, kMaxPenWidth)), mColor(color) {}

int Pen::describe(int size, void* buffer) const {
  const LOGPEN info{static_cast<UINT>(mStyle), {mWidth, 0}, mColor};
  return DescribeAs(&info, sizeof info, size, buffer);
}

int Brush::describe(int size, void* buffer) const {
  const LOGBRUSH info{mStyle, mColor, 0};
  return DescribeAs(&info, sizeof info, size, buffer);
}

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) { return Insert(std::move(object), false); }

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
  StockObjects();  // stock handles are valid before anyone asks for them
  HandleTable& table = Handles();
  const std::lock_guard lock(table.mutex);
  const auto it = table.objects.find(reinterpret_cast<const GdiObject*>(handle));
  return it == table.objects.end() ? nullptr : it->second;
}

bool UnregisterObject(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> released;  // destroyed outside the lock
  HandleTable& table = Handles();
  const std::lock_guard lock(table.mutex);
  const auto key = reinterpret_cast<const GdiObject*>(handle);
  const auto it = table.objects.find(key);
  if (it == table.objects.end()) return false;
  // A stock handle still returns true, so DeleteObject on it succeeds without removing anything.
  if (!table.stock.count(key)) {
    released = std::move(it->second);
    table.objects.erase(it);
  }
  return true;
}

HGDIOBJ HandleOf(const GdiObject* object) {
  return reinterpret_cast<HGDIOBJ>(const_cast<GdiObject*>(object));
}

// The range check guards the array access; an in-range index with no object returns null.
std::shared_ptr<GdiObject> StockObject(int index) {
  if (index < 0 || index >= kStockObjectCount) return nullptr;
  return StockObjects()[index];
}

std::shared_ptr<Bitmap> DefaultBitmap() {
  // Registered as stock, so DeleteObject can never drop the bitmap every memory device context
  // starts with.
  static const std::shared_ptr<Bitmap> bitmap = [] {
    std::shared_ptr<Bitmap> created = Bitmap::Create(1, 1, 1);
    Insert(created, true);
    return created;
  }();
  return bitmap;
}

}  // namespace prtwin::gdi

using namespace prtwin::gdi;

// An unknown index yields HandleOf(nullptr), a null handle.
HGDIOBJ GetStockObject(int index) { return HandleOf(StockObject(index).get()); }

HPEN CreatePen(int style, int width, COLORREF color) {
  // Styles outside PS_SOLID..PS_INSIDEFRAME are refused with a null handle instead of being
  // registered.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  return reinterpret_cast<HPEN>(RegisterObject(std::make_shared<Pen>(style, width, color)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return reinterpret_cast<HBRUSH>(RegisterObject(std::make_shared<Brush>(BS_SOLID, color)));
}

BOOL DeleteObject(HGDIOBJ object) { return UnregisterObject(object); }

// An unknown or already deleted handle returns 0 and leaves `buffer` untouched.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  const std::shared_ptr<GdiObject> found = FindObject(object);
  return found ? found->describe(size, buffer) : 0;
}

DWORD GetObjectType(HGDIOBJ object) {
  // Device contexts are not kept in this table, so they are checked first.
  if (const DeviceContext* context = FindDC(reinterpret_cast<HDC>(object)))
    return context->isMemory() ? OBJ_MEMDC : OBJ_DC;
  const std::shared_ptr<GdiObject> found = FindObject(object);
  if (!found) return 0;
  switch (found->kind()) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
  }
  // Reached only for a kind value outside the enumerators handled above.
  return 0;
}
