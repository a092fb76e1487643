// The look of the standard controls: 3D edges, the frame-control glyphs
// (push buttons, check boxes, radio buttons, scroll arrows) and the dotted
// focus rectangle, in the classic flat-3D colours of GetSysColor. Every
// control draws its bevels through these, so all of them look alike.
#pragma once

#include "prtwin/wingdi.h"

// --- DrawEdge -------------------------------------------------------------------
// Border kinds: an outer and an inner ring, each raised or sunken.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
constexpr UINT BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Which sides, and how.
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;  // fill the inside with the face colour
constexpr UINT BF_SOFT = 0x1000;    // the softer shading of push buttons
constexpr UINT BF_ADJUST = 0x2000;  // shrink the rectangle by what was drawn
constexpr UINT BF_FLAT = 0x4000;    // shadow outside, face inside: no 3D
constexpr UINT BF_MONO = 0x8000;    // one dark line

// Draws the rings of `edge` on the `flags` sides of `rect`: the top and left
// sides of a ring in its light colour, the bottom and right in its dark one
// (the other way round when sunken), the top-right and bottom-left corner
// pixels belonging to the bottom and right sides.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

// --- DrawFrameControl -------------------------------------------------------------
constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_MENU = 2;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;

constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONRADIO = 0x0004;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;

constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;

constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_ADJUSTRECT = 0x2000;  // push buttons: the rectangle becomes the face inside the bevel

// Draws a push button's bevel and face, a check box (13 x 13, ticked when
// DFCS_CHECKED), a radio button (12 x 12, dotted when DFCS_CHECKED) or a
// scroll arrow button. Check and radio boxes are centred in `rect`; pushed
// or inactive ones have a face-coloured inside, inactive marks are grey.
// FALSE for a type or state it does not draw.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

// --- DrawFocusRect ------------------------------------------------------------------
// Inverts every other pixel of the rectangle's one-pixel border, so drawing
// it a second time takes it away again.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
