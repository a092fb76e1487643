/*
 * Implements the indicator control on top of DispatchingControl: put_Level validates a level and
 * calls Changed, Paint draws the lamp in the level's colour, a left click steps the level and
 * fires LevelChanged, and SaveState and LoadState keep the level as a four-byte field behind the
 * mark and version.
 */
#include "indicator.h"

#include "state_stream.h"

namespace sample {

namespace {

constexpr char kStateMark[5] = "PRTI";
constexpr uint16_t kStateVersion = 1;
// Four bytes of mark, two of version and four of level make 10, so LoadState reads exactly one
// saved state.
constexpr size_t kStateBytes = 10;

// Guards every assignment to mLevel, which also keeps the kLevelColors index in Paint within
// bounds.
bool IsLevel(LONG level) { return level >= 0 && level < kIndicatorLevels; }

}  // namespace

Indicator::Indicator() : DispatchingControl(CLSID_Indicator, DIID_IndicatorEvents, kWindowClass) {}

HRESULT Indicator::get_Level(LONG* level) {
  if (level == nullptr) return E_POINTER;
  *level = mLevel;
  return S_OK;
}

HRESULT Indicator::put_Level(LONG level) {
  if (!IsLevel(level)) return E_INVALIDARG;
  // Changed runs only on a real change, so putting the same level twice notifies once.
  if (level != mLevel) {
    mLevel = level;
    Changed();
  }
  return S_OK;
}

void Indicator::Paint(HDC dc, const RECT& bounds) {
  HBRUSH face = CreateSolidBrush(kFaceColor);
  FillRect(dc, &bounds, face);
  DeleteObject(face);
  HBRUSH lamp = CreateSolidBrush(kLevelColors[mLevel]);
  HGDIOBJ previousBrush = SelectObject(dc, lamp);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Ellipse(dc, bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1);
  // The stock pen and the old brush are put back before the lamp brush is deleted, since GDI must
  // not delete a brush still selected into a DC.
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(lamp);
}

void Indicator::OnMouse(UINT message, POINT) {
  if (message != WM_LBUTTONDOWN) return;
  // The level wraps: 3 + 1 = 4, and 4 % 4 = 0, so red goes back to off.
  put_Level((mLevel + 1) % kIndicatorLevels);
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_I4;
  // Read after put_Level, so sinks get the new level.
  argument.lVal = mLevel;
  Fire(kIndicatorLevelChanged, {argument});
}

HRESULT Indicator::SaveState(IStream& stream) const {
  StateWriter writer(kStateMark, kStateVersion);
  writer.Put(static_cast<uint32_t>(mLevel), 4);
  return writer.WriteTo(stream);
}

HRESULT Indicator::LoadState(IStream& stream) {
  StateReader reader(stream, kStateMark, kStateVersion, kStateBytes);
  const auto level = static_cast<LONG>(reader.Get(4));
  // A failed reader returns 0, which is a valid level, so Failed must be checked too; on either
  // failure mLevel stays as it was.
  if (reader.Failed() || !IsLevel(level)) return E_FAIL;
  mLevel = level;
  return S_OK;
}

}  // namespace sample
