/*
 * Takes a picture strip from the shared picture cache, falling back on the default bitmap when the
 * file's picture is missing or too narrow, and hands the picture back to the cache on release.
 */
#include "controls/cel_strip.h"

#include "controls/bitmap_handler.h"

namespace {

// Each cel needs one pixel column, so 8 cels want a width of 8 or more; a bitmap that GetObjectA
// cannot describe counts as too narrow.
bool HasRoomFor(HBITMAP bitmap, int celCount) {
  BITMAP info{};
  return GetObjectA(bitmap, sizeof info, &info) != 0 && info.bmWidth >= celCount;
}

// The cache's picture if it has room for the cels, else nothing (and the
// picture is given back).
HBITMAP TakeIfRoomy(HBITMAP bitmap, int celCount) {
  if (!bitmap || HasRoomFor(bitmap, celCount)) return bitmap;
  gBitmapHandler.ReleaseBitmap(bitmap);
  return nullptr;
}

}  // namespace

void VCelStrip::Load(const char* fileName, int celCount, int defaultIndex) {
  const HINSTANCE instance = VBitmapHandler::ModuleInstance();
  HBITMAP bitmap = TakeIfRoomy(gBitmapHandler.GetBitmap(instance, fileName, defaultIndex), celCount);
  if (!bitmap) bitmap = TakeIfRoomy(gBitmapHandler.GetBitmap(instance, "", defaultIndex), celCount);
  Release();
  if (bitmap) mCels = std::make_unique<TCelArray>(bitmap, celCount, TCelArray::Ownership::Borrow);
}

void VCelStrip::Release() {
  if (!mCels) return;
  HBITMAP bitmap = mCels->GetBitmap();
  mCels.reset();
  gBitmapHandler.ReleaseBitmap(bitmap);
}
