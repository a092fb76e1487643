/*
 * Keeps an element font as either a font record read from the panel file or a bare point size, and
 * holds at most one font handle from the shared font handler at a time.
 */
#include "controls/element_font.h"

#include "controls/font_handler.h"
#include "model/read_version.h"

void VElementFont::Read(std::istream& line) {
  // Files before version 10 store only a point size.
  if (gReadinVersion >= 10) return ReadRecord(line);
  mFromRecord = false;
  line >> mPointSize >> std::ws;
}

void VElementFont::ReadRecord(std::istream& line) {
  mFromRecord = true;
  ReadFontRecord(line, mDescription);
}

void VElementFont::SetPointSize(int pointSize) {
  mFromRecord = false;
  mPointSize = pointSize;
}

void VElementFont::SetSameAs(const VElementFont& other) {
  mFromRecord = other.mFromRecord;
  mPointSize = other.mPointSize;
  mDescription = other.mDescription;
}

HFONT VElementFont::Acquire() {
  // Releasing first keeps the element at one handle from the handler, however often this runs.
  Release();
  mFont = mFromRecord ? gFontHandler.GetFont(mDescription) : gFontHandler.GetFont(mPointSize);
  return mFont;
}

void VElementFont::Release() {
  if (mFont) gFontHandler.ReleaseFont(mFont);
  mFont = nullptr;
}

SIZE CharExtent(HFONT font) {
  SIZE extent{0, 0};
  // The width of "W" serves as the character size.
  HDC dc = CreateCompatibleDC(nullptr);  // measures as the screen would
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32A(dc, "W", 1, &extent);
  SelectObject(dc, old);
  DeleteDC(dc);
  return extent;
}
