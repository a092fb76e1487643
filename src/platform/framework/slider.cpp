/*
 * Turns mouse, key and capture messages into scroll codes, keeps a position clamped to the range
 * (and snapped to ticks when asked), and draws a channel, a tick ruler and a thumb from that
 * position. Geometry runs one way: ThumbLength sets Travel, Travel and the range place the thumb
 * in ThumbRect, and PositionAt maps a dragged edge back to a position. Every user move goes
 * through Scroll, which runs the virtual EvScroll before telling the parent. mDragging and mPaging
 * mark a held button, so button-up or lost capture can end the gesture with SB_ENDSCROLL.
 */
#include "platform/framework/slider.h"

#include <algorithm>

namespace {

constexpr int kMargin = 2;        // around the thumb, across the channel
constexpr int kChannelWidth = 4;  // across
constexpr int kTickLength = 3;
constexpr int kTickArea = 4;       // beside the thumb, for windows wide enough across
constexpr int kMinAcrossForTicks = 24;
constexpr int kMaxThumbLength = 11;
constexpr int kMinThumbLength = 4;
constexpr int kMinTickSpacing = 2;  // pixels; denser rulers are not drawn

}  // namespace

TSlider::TSlider(TWindow* parent, int id, int x, int y, int w, int h, bool vertical)
    : TControl(parent, id, nullptr, x, y, w, h), mVertical(vertical) {
  Attr.Style |= WS_TABSTOP;
}

void TSlider::GetWindowClass(WNDCLASSA& wc) const {
  TControl::GetWindowClass(wc);
  // Replaces any class style the base set; with CS_DBLCLKS a quick second press arrives as
  // WM_LBUTTONDBLCLK.
  wc.style = CS_DBLCLKS;
}

void TSlider::SetRange(int minimum, int maximum) {
  mMinimum = std::min(minimum, maximum);
  mMaximum = std::max(minimum, maximum);
  mPosition = Constrained(mPosition);
  Invalidate(false);
}

// Clamps first, then rounds to the nearest tick by adding half a gap before dividing: range
// 0..100, gap 10, 47 gives (47+5)/10 = 5, so 50. The second clamp covers a rounded tick past the
// maximum: range 0..95, 95 rounds to 100 and comes back to 95.
int TSlider::Constrained(long long position) const {
  long long kept = std::clamp<long long>(position, mMinimum, mMaximum);
  if (mSnap && mTicGap > 0) {
    const long long ticks = (kept - mMinimum + mTicGap / 2) / mTicGap;
    kept = std::clamp<long long>(mMinimum + ticks * mTicGap, mMinimum, mMaximum);
  }
  return int(kept);
}

void TSlider::SetPosition(int position) {
  const int wanted = Constrained(position);
  if (wanted == mPosition) return;
  mPosition = wanted;
  Invalidate(false);
}

void TSlider::SetRuler(int ticGap, bool snap) {
  mTicGap = ticGap > 0 ? ticGap : 0;
  mSnap = snap;
  mPosition = Constrained(mPosition);
  Invalidate(false);
}

// Range 0..100 gives 10; 0..5 gives 0, raised to 1. The difference is taken in long long so a full
// int range cannot overflow.
int TSlider::PageMagnitude() const {
  if (mPageMagnitude > 0) return mPageMagnitude;
  return int(std::max<long long>(1, (static_cast<long long>(mMaximum) - mMinimum) / 10));
}

// Half the cross size, held to 4..11 pixels, but never longer than the channel: a 200×30
// horizontal slider gives 15, cut to 11.
int TSlider::ThumbLength() const {
  const TRect client = GetClientRect();
  const int along = mVertical ? client.Height() : client.Width();
  const int across = mVertical ? client.Width() : client.Height();
  return std::min(along, std::clamp(across / 2, kMinThumbLength, kMaxThumbLength));
}

int TSlider::Travel() const {
  const TRect client = GetClientRect();
  return std::max(0, (mVertical ? client.Height() : client.Width()) - ThumbLength());
}

// lead = Travel × (position − minimum) / span: travel 189, range 0..100, position 50 gives 94. The
// far edge leaves the margin, plus room for ticks when the window is at least 24 across.
TRect TSlider::ThumbRect() const {
  const TRect client = GetClientRect();
  const int across = mVertical ? client.Width() : client.Height();
  const long long span = static_cast<long long>(mMaximum) - mMinimum;
  const int lead = span > 0 ? int(Travel() * (static_cast<long long>(mPosition) - mMinimum) / span) : 0;
  const int acrossEnd = across - kMargin - (across >= kMinAcrossForTicks ? kTickArea : 0);
  const int length = ThumbLength();
  return mVertical ? TRect(kMargin, lead, acrossEnd, lead + length) : TRect(lead, kMargin, lead + length, acrossEnd);
}

// Inverse of ThumbRect's mapping, rounded by adding half the travel: edge 94, travel 189, span 100
// gives (9400+94)/189 = 50. No travel gives the minimum.
int TSlider::PositionAt(int leadingEdge) const {
  const int travel = Travel();
  if (travel <= 0) return mMinimum;
  const long long span = static_cast<long long>(mMaximum) - mMinimum;
  const long long edge = std::clamp(leadingEdge, 0, travel);
  return Constrained(mMinimum + (edge * span + travel / 2) / travel);
}

LRESULT TSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // lParam names the window taking capture; when another window takes it mid-gesture, the flags
  // are cleared and the parent still gets SB_ENDSCROLL.
  if (message == WM_CAPTURECHANGED && (mDragging || mPaging) && reinterpret_cast<HWND>(lParam) != HWindow) {
    mDragging = mPaging = false;  // another window took the mouse
    EndScroll();
    return 0;
  }
  return TControl::WindowProc(message, wParam, lParam);
}

void TSlider::EvScroll(UINT scrollCode, int thumbPosition) {
  // Widened so adding or subtracting a magnitude near the ends of int cannot overflow before
  // Constrained clamps it.
  const long long position = mPosition;
  switch (scrollCode) {
    case SB_LINEUP: SetPosition(Constrained(position - mLineMagnitude)); break;
    case SB_LINEDOWN: SetPosition(Constrained(position + mLineMagnitude)); break;
    case SB_PAGEUP: SetPosition(Constrained(position - PageMagnitude())); break;
    case SB_PAGEDOWN: SetPosition(Constrained(position + PageMagnitude())); break;
    case SB_TOP: SetPosition(mMinimum); break;
    case SB_BOTTOM: SetPosition(mMaximum); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetPosition(thumbPosition); break;
    default: break;
  }
}

void TSlider::Scroll(UINT scrollCode, int thumbPosition) {
  // EvScroll runs first, so the parent reads the new position; the position travels in the high
  // word only for thumb codes, cut to 16 bits.
  EvScroll(scrollCode, thumbPosition);
  const bool carriesPosition = scrollCode == SB_THUMBTRACK || scrollCode == SB_THUMBPOSITION;
  if (HWND parent = ::GetParent(HWindow))
    ::SendMessageA(parent, mVertical ? WM_VSCROLL : WM_HSCROLL,
                   MAKEWPARAM(WORD(scrollCode), WORD(carriesPosition ? thumbPosition : 0)),
                   reinterpret_cast<LPARAM>(HWindow));
}

void TSlider::EndScroll() { Scroll(SB_ENDSCROLL); }

void TSlider::EvLButtonDown(UINT, const TPoint& point) {
  SetFocus();
  // Capture is taken for drags and page clicks alike, so button-up reaches the slider even outside
  // it.
  SetCapture();
  const TRect thumb = ThumbRect();
  const int lead = mVertical ? thumb.top : thumb.left;
  if (thumb.Contains(point)) {
    mDragging = true;
    // Keeping the pointer's offset from the leading edge stops the thumb jumping to the pointer
    // when a drag starts.
    mGrabOffset = Along(point) - lead;
    return;
  }
  mPaging = true;
  Scroll(Along(point) < lead ? SB_PAGEUP : SB_PAGEDOWN);
}

// Handled as a second press, so a quick double click pages twice.
void TSlider::EvLButtonDblClk(UINT modKeys, const TPoint& point) { TSlider::EvLButtonDown(modKeys, point); }

void TSlider::EvMouseMove(UINT, const TPoint& point) {
  if (!mDragging) return;
  const int position = PositionAt(Along(point) - mGrabOffset);
  // PositionAt already constrains, so a move that stays within the same snapped position sends
  // nothing.
  if (position != mPosition) Scroll(SB_THUMBTRACK, position);
}

void TSlider::EvLButtonUp(UINT, const TPoint&) {
  if (!mDragging && !mPaging) return;
  const bool dragged = mDragging;
  // Flags are cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes does not send a
  // second SB_ENDSCROLL.
  mDragging = mPaging = false;
  ReleaseCapture();
  if (dragged) Scroll(SB_THUMBPOSITION, mPosition);
  EndScroll();
}

namespace {

// The scroll code of a key, or SB_ENDSCROLL for keys the slider ignores.
UINT ScrollCodeOfKey(UINT key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    // No key maps to SB_ENDSCROLL, so it doubles as the marker for keys the slider ignores.
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

void TSlider::EvKeyDown(UINT key, UINT, UINT) {
  const UINT code = ScrollCodeOfKey(key);
  if (code != SB_ENDSCROLL) Scroll(code);
}

void TSlider::EvKeyUp(UINT key, UINT, UINT) {
  if (ScrollCodeOfKey(key) != SB_ENDSCROLL) EndScroll();
}

// Repaint so Paint adds or drops the focus rectangle.
void TSlider::EvSetFocus(HWND) { Invalidate(false); }

void TSlider::EvKillFocus(HWND) { Invalidate(false); }

void TSlider::DrawChannel(HDC dc, const TRect& client) const {
  const TRect thumb = ThumbRect();
  const int half = ThumbLength() / 2;
  const int centre = mVertical ? (thumb.left + thumb.right) / 2 : (thumb.top + thumb.bottom) / 2;
  const int along = mVertical ? client.Height() : client.Width();
  const int start = centre - kChannelWidth / 2;
  // Centred across on the thumb and inset by half a thumb at each end, so it spans where the
  // thumb's centre travels.
  RECT channel = mVertical ? RECT{start, half, start + kChannelWidth, along - half}
                           : RECT{half, start, along - half, start + kChannelWidth};
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
}

// One short line per tick, beside the thumb's far side.
void TSlider::DrawTicks(HDC dc, const TRect& client) const {
  const long long span = static_cast<long long>(mMaximum) - mMinimum;
  const int travel = Travel();
  if (mTicGap <= 0 || span <= 0 || (mVertical ? client.Width() : client.Height()) < kMinAcrossForTicks) return;
  // Skipped when ticks would crowd: travel 189, span 100, gap 1 needs 200 pixels and is not drawn;
  // gap 10 needs 20.
  if (travel < kMinTickSpacing * (span / mTicGap)) return;
  const TRect thumb = ThumbRect();
  const int across = (mVertical ? thumb.right : thumb.bottom) + 1;
  const int half = ThumbLength() / 2;
  HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
  for (long long offset = 0; offset <= span; offset += mTicGap) {
    // Same mapping as ThumbRect shifted by half a thumb, so each tick lies under the thumb's
    // centre at that position.
    const int at = half + int(travel * offset / span);
    const RECT tick = mVertical ? RECT{across, at, across + kTickLength, at + 1}
                                : RECT{at, across, at + 1, across + kTickLength};
    FillRect(dc, &tick, brush);
  }
  DeleteObject(brush);
}

void TSlider::Paint(HDC dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  // Background first, then channel and ticks, the thumb last on top; a disabled thumb is drawn
  // flat.
  FillRect(dc, &client, ParentColors(dc, WM_CTLCOLORSTATIC));
  DrawChannel(dc, client);
  DrawTicks(dc, client);
  RECT thumb = ThumbRect();
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | (IsWindowEnabled() ? 0 : BF_FLAT));
  if (GetFocus() == HWindow) {
    RECT focus = client;
    DrawFocusRect(dc, &focus);
  }
}
