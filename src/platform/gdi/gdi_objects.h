// The objects behind HGDIOBJ handles, and the table that tells live handles
// from stale ones. A handle is the address of its object; the table holds one
// reference and every device context state that selects the object holds
// another, so an object deleted while selected lives until it is deselected.
#pragma once

#include <memory>

#include "prtwin/wingdi.h"

namespace prtwin::gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap };

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind) : mKind(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind kind() const { return mKind; }
  // Copies the object's LOGPEN, LOGBRUSH, LOGFONTA or BITMAP into `buffer`
  // (at most `size` bytes); returns the bytes copied, or the full size when
  // `buffer` is null.
  virtual int describe(int size, void* buffer) const = 0;

 private:
  ObjectKind mKind;
};

// Copies `value` into `buffer` as GetObject does.
int DescribeAs(const void* value, int valueSize, int size, void* buffer);

class Pen : public GdiObject {
 public:
  static constexpr ObjectKind Kind = ObjectKind::Pen;
  Pen(int style, int width, COLORREF color);

  int style() const { return mStyle; }
  int width() const { return mWidth; }
  COLORREF color() const { return mColor; }
  bool isNull() const { return mStyle == PS_NULL; }
  int describe(int size, void* buffer) const override;

 private:
  int mStyle;
  int mWidth;
  COLORREF mColor;
};

class Brush : public GdiObject {
 public:
  static constexpr ObjectKind Kind = ObjectKind::Brush;
  Brush(UINT style, COLORREF color) : GdiObject(Kind), mStyle(style), mColor(color) {}

  bool isNull() const { return mStyle == BS_NULL; }
  COLORREF color() const { return mColor; }
  int describe(int size, void* buffer) const override;

 private:
  UINT mStyle;
  COLORREF mColor;
};

// --- handle table -------------------------------------------------------------
HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
// Drops the table's reference; stock objects stay. False for unknown handles.
bool UnregisterObject(HGDIOBJ handle);
HGDIOBJ HandleOf(const GdiObject* object);

template <typename T>
std::shared_ptr<T> FindObjectAs(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> object = FindObject(handle);
  if (!object || object->kind() != T::Kind) return nullptr;
  return std::static_pointer_cast<T>(std::move(object));
}

// Stock objects by GetStockObject index (null for unknown indices), and the
// 1x1 monochrome bitmap every memory device context starts with.
std::shared_ptr<GdiObject> StockObject(int index);
template <typename T>
std::shared_ptr<T> StockObjectAs(int index) {
  std::shared_ptr<GdiObject> object = StockObject(index);
  if (!object || object->kind() != T::Kind) return nullptr;
  return std::static_pointer_cast<T>(std::move(object));
}
std::shared_ptr<class Bitmap> DefaultBitmap();

}  // namespace prtwin::gdi
