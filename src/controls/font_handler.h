// The shared fonts of the text-bearing controls: one process-wide cache of
// reference-counted fonts, made for a point size (bold "Courier New", the
// form of old panel files) or from a whole font description, and the text
// form in which panel files store a font.
#pragma once

#include <istream>
#include <ostream>

#include "prtwin/wingdi.h"

class VFontHandler {
 public:
  VFontHandler() = default;
  ~VFontHandler();
  VFontHandler(const VFontHandler&) = delete;
  VFontHandler& operator=(const VFontHandler&) = delete;

  // Each GetFont adds a reference to the shared font it returns.
  HFONT GetFont(int pointSize);
  HFONT GetFont(const LOGFONTA& description);
  HFONT GetFont(HFONT existing);
  void ReleaseFont(int pointSize);
  void ReleaseFont(HFONT font);

  // Destroys every font, whatever its references.
  void Unload();
  size_t Count() const;

  // The description of the font made for a point size.
  static LOGFONTA DescriptionForPointSize(int pointSize);

 private:
  struct Entry {
    Entry* mPrev;
    Entry* mNext;
    HFONT font;
    int pointSize;  // 0 for fonts made from a description
    LOGFONTA description;
    int references;
  };
  Entry* Find(auto&& matches) const;
  HFONT Share(Entry* entry);
  HFONT Add(const LOGFONTA& description, int pointSize);
  void Drop(Entry* entry);
  void Link(Entry* f);
  void Unlink(Entry* f);

  Entry* mRing = nullptr;
};

extern VFontHandler gFontHandler;

// The font record of panel files: thirteen numbers in font-description
// order, then the face name in double quotes (31 characters kept).
bool ReadFontRecord(std::istream& in, LOGFONTA& description);
void WriteFontRecord(std::ostream& out, const LOGFONTA& description);
