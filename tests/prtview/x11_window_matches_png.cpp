// Compares what an X window shows with a PNG picture of the same size: reads
// the window's pixels back from the X server and counts the pixels that
// differ. Exit 0 when none do, 1 when some do, 2 on errors.
//   x11_window_matches_png WINDOW-ID PICTURE.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned PngPixel(cairo_surface_t* png, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
  return reinterpret_cast<const unsigned*>(row)[x] & 0xFFFFFF;
}

unsigned ScreenPixel(XImage* image, int x, int y) {
  const unsigned long p = XGetPixel(image, x, y);
  const auto channel = [&](unsigned long mask) {
    unsigned long v = p & mask;
    while (mask && !(mask & 1)) mask >>= 1, v >>= 1;
    return unsigned(v & 0xFF);
  };
  return (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) | channel(image->blue_mask);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WINDOW-ID PICTURE.png\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  cairo_surface_t* png = cairo_image_surface_create_from_png(argv[2]);
  if (!display || cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot open the display or %s\n", argv[2]);
    return 2;
  }
  const Window window = Window(std::strtoul(argv[1], nullptr, 0));
  const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
  XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "cannot read window %s\n", argv[1]);
    return 2;
  }
  long differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) differing += ScreenPixel(image, x, y) != PngPixel(png, x, y);
  std::printf("%ld of %d pixels differ\n", differing, width * height);
  XDestroyImage(image);
  cairo_surface_destroy(png);
  XCloseDisplay(display);
  return differing == 0 ? 0 : 1;
}
