// The non-client parts the platform draws itself: borders, edges, caption.
#pragma once

#include "platform/win/window.h"

namespace prtwin {

// Draws the frame of `w` into its top-level's framebuffer, clipped to `clipFb`.
void PaintWindowFrame(Window& w, const RECT& clipFb);
// Draws the frame into any device context whose origin is the window's corner.
void DrawWindowFrame(const Window& w, HDC dc);

}  // namespace prtwin
