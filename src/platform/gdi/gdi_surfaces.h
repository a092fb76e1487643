// Where the drawing calls meet cairo. For the platform's own use (painting,
// screens, presenters); hosts and the runtime see only the handles.
#pragma once

#include <cairo.h>

#include "prtwin/wingdi.h"

// The pixels of a bitmap as a cairo image surface owned by the bitmap (RGB24;
// a 1 bit-per-pixel bitmap holds only black and white).
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap);

// A device context that draws into `surface` (a cairo image surface, RGB24 or
// ARGB32): logical (0,0) maps to `origin` in surface pixels, and nothing
// outside `clip` (surface pixels) is touched. Released with DeleteDC, which
// does not destroy the surface.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT& clip);
