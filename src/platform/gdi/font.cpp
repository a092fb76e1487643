/*
 * Creates Font objects from a LOGFONTA, given whole or assembled from CreateFontA's arguments, and
 * registers each one to get its handle. A Font asks FontRealization::For for its shared
 * realisation only on first use of its family, metrics or glyphs.
 */
#include "platform/gdi/font.h"

#include <cstring>

#include "platform/sys/ascii_case.h"

namespace prtwin::gdi {

Font::Font(const LOGFONTA& logFont) : GdiObject(Kind), mLogFont(logFont) {}

int Font::describe(int size, void* buffer) const {
  return DescribeAs(&mLogFont, sizeof mLogFont, size, buffer);
}

std::string Font::faceName() {
  const FontRealization& realized = realization();
  const std::string requested = RequestedFace(mLogFont);
  if (!requested.empty() && (realized.standIn() || EqualsIgnoreCase(requested, realized.family())))
    return requested;
  return realized.family();
}

FontRealization& Font::realization() {
  // Fonts with equal LOGFONTAs may share one realisation through For.
  if (!mRealization) mRealization = FontRealization::For(mLogFont);
  return *mRealization;
}

}  // namespace prtwin::gdi

using namespace prtwin::gdi;

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (!logFont) return nullptr;
  return reinterpret_cast<HFONT>(RegisterObject(std::make_shared<Font>(*logFont)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA logFont{};
  logFont.lfHeight = height;
  logFont.lfWidth = width;
  logFont.lfEscapement = escapement;
  logFont.lfOrientation = orientation;
  logFont.lfWeight = weight;
  // Any non-zero flag is stored as 1.
  logFont.lfItalic = static_cast<BYTE>(italic != 0);
  logFont.lfUnderline = static_cast<BYTE>(underline != 0);
  logFont.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  logFont.lfCharSet = static_cast<BYTE>(charSet);
  logFont.lfOutPrecision = static_cast<BYTE>(outPrecision);
  logFont.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  logFont.lfQuality = static_cast<BYTE>(quality);
  logFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // At most LF_FACESIZE - 1 bytes are copied, and the zeroed struct keeps the last byte zero, so a
  // long name is cut and stays terminated.
  if (faceName) std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logFont);
}
