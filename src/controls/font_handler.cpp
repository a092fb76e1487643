/*
 * Caches fonts in a ring of entries, each holding a created font, the point size it was made for
 * (0 if none), its full description and a reference count. A GetFont call either finds a matching
 * entry and adds a reference, or creates the font and an entry with one reference. ReleaseFont
 * drops one reference and destroys the font when none remain, while Unload destroys every entry at
 * once. Lookups by point size match only entries made for that size, and lookups by description
 * compare every field. The file also reads and writes the text font record of panel files.
 */
#include "controls/font_handler.h"

#include <cstring>

#include "platform/sys/mul_div.h"
#include "support/error_report.h"
#include "support/intrusive_ring.h"

namespace {

constexpr const char* kSourceUnit = "vmubmwin";
constexpr int kScreenPixelsPerInch = 96;
constexpr int kBold = 700;
constexpr BYTE kDefaultCharSet = 1;
// Keeps one byte of lfFaceName for the terminating zero, so at most 31 characters are stored.
constexpr size_t kMaxFaceName = LF_FACESIZE - 1;

bool SameDescription(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// Reads the quoted face name: everything up to the next quote is skipped,
// the name runs to the closing quote on the same line.
bool ReadFaceName(std::istream& in, char (&face)[LF_FACESIZE]) {
  std::memset(face, 0, sizeof face);
  for (int c = in.get(); c != '"'; c = in.get())
    if (c == std::char_traits<char>::eof() || c == '\n') return false;
  size_t length = 0;
  for (int c = in.get(); c != '"'; c = in.get()) {
    if (c == std::char_traits<char>::eof() || c == '\n') return false;
    if (length < kMaxFaceName) face[length++] = char(c);
  }
  return true;
}

}  // namespace

VFontHandler gFontHandler;

VFontHandler::~VFontHandler() { Unload(); }

LOGFONTA VFontHandler::DescriptionForPointSize(int pointSize) {
  LOGFONTA d{};
  // A negative height asks GDI for the character height: 10 points gives -MulDiv(10, 96, 72) =
  // -13.
  d.lfHeight = -MulDiv(pointSize, kScreenPixelsPerInch, 72);
  d.lfWeight = kBold;
  d.lfCharSet = kDefaultCharSet;
  std::strcpy(d.lfFaceName, "Courier New");
  return d;
}

VFontHandler::Entry* VFontHandler::Find(auto&& matches) const { return prt::FindInRing(mRing, matches); }

HFONT VFontHandler::Share(Entry* entry) {
  ++entry->references;
  return entry->font;
}

HFONT VFontHandler::Add(const LOGFONTA& description, int pointSize) {
  HFONT font = CreateFontIndirectA(&description);
  // If font creation fails, null is returned and nothing is cached.
  if (!font) return nullptr;
  // The count starts at 0, and Share raises it to the caller's one reference.
  auto* entry = new Entry{nullptr, nullptr, font, pointSize, description, 0};
  Link(entry);
  return Share(entry);
}

HFONT VFontHandler::GetFont(int pointSize) {
  // A point size of 0 never matches, so GetFont(0) creates a new entry every time.
  if (Entry* e = Find([&](const Entry& x) { return x.pointSize == pointSize && pointSize != 0; })) return Share(e);
  return Add(DescriptionForPointSize(pointSize), pointSize);
}

HFONT VFontHandler::GetFont(const LOGFONTA& description) {
  // Entries made for a point size keep their description, so a matching description shares them
  // too.
  if (Entry* e = Find([&](const Entry& x) { return SameDescription(x.description, description); })) return Share(e);
  return Add(description, 0);
}

HFONT VFontHandler::GetFont(HFONT existing) {
  LOGFONTA description{};
  // Only the description of `existing` is used; the handle itself is neither cached nor
  // referenced.
  if (!existing || !GetObjectA(existing, sizeof description, &description)) return nullptr;
  return GetFont(description);
}

void VFontHandler::ReleaseFont(int pointSize) {
  // Point size 0, an unknown size or an unknown font finds nothing, and Drop ignores the null.
  Drop(Find([&](const Entry& x) { return x.pointSize == pointSize && pointSize != 0; }));
}

void VFontHandler::ReleaseFont(HFONT font) {
  Drop(Find([&](const Entry& x) { return x.font == font; }));
}

void VFontHandler::Drop(Entry* entry) {
  if (!entry || --entry->references > 0) return;
  Unlink(entry);
  DeleteObject(entry->font);
  delete entry;
}

void VFontHandler::Link(Entry* f) {
  PRT_ASSERT(f != NULL);
  prt::LinkAtEnd(mRing, f);
}

void VFontHandler::Unlink(Entry* f) {
  PRT_ASSERT(f != NULL);
  prt::Unlink(mRing, f);
}

void VFontHandler::Unload() {
  // The loop relies on Unlink moving mRing off the removed entry until the ring is empty.
  while (Entry* e = mRing) {
    Unlink(e);
    DeleteObject(e->font);
    delete e;
  }
}

size_t VFontHandler::Count() const {
  size_t n = 0;
  // The predicate never matches, so every entry is visited and counted.
  Find([&](const Entry&) {
    ++n;
    return false;
  });
  return n;
}

bool ReadFontRecord(std::istream& in, LOGFONTA& d) {
  int bytes[8] = {};
  in >> d.lfHeight >> d.lfWidth >> d.lfEscapement >> d.lfOrientation >> d.lfWeight;
  for (int& b : bytes) in >> b;
  if (!in) return false;
  BYTE* fields[] = {&d.lfItalic,       &d.lfUnderline,     &d.lfStrikeOut, &d.lfCharSet,
                    &d.lfOutPrecision, &d.lfClipPrecision, &d.lfQuality,   &d.lfPitchAndFamily};
  // Each byte field keeps only the low 8 bits of its number, so 300 is stored as 44.
  for (int i = 0; i < 8; ++i) *fields[i] = BYTE(bytes[i] & 0xFF);
  if (!ReadFaceName(in, d.lfFaceName)) {
    // Failing the stream lets the caller see a bad face name, even though the numbers parsed.
    in.setstate(std::ios::failbit);
    return false;
  }
  return true;
}

void WriteFontRecord(std::ostream& out, const LOGFONTA& d) {
  // No space comes before the opening quote; the reader skips to the first quote anyway.
  out << d.lfHeight << ' ' << d.lfWidth << ' ' << d.lfEscapement << ' ' << d.lfOrientation << ' ' << d.lfWeight
      << ' ' << int(d.lfItalic) << ' ' << int(d.lfUnderline) << ' ' << int(d.lfStrikeOut) << ' '
      << int(d.lfCharSet) << ' ' << int(d.lfOutPrecision) << ' ' << int(d.lfClipPrecision) << ' '
      << int(d.lfQuality) << ' ' << int(d.lfPitchAndFamily) << '"' << d.lfFaceName << '"';
}
