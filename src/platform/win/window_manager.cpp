#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "platform/sys/ascii_case.h"
#include "platform/win/window.h"

namespace prtwin {
namespace {

// Handles start above the small values that HWND_TOP/BOTTOM/TOPMOST use and
// step by 2 like real handles; they are never handed out twice.
constexpr uintptr_t kFirstHandle = 0x10010;
constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 1024;

// The pixels of all framebuffers; the user-interface thread's alone, as the
// windows are.
long long framebufferPixels = 0;

}  // namespace

// A window larger than any screen keeps the pixels of its top-left part: a
// panel file that asks for an absurd size must not exhaust memory.
SIZE Framebuffer::SizeFor(int width, int height, long long budget) {
  const int side = std::clamp(width, 1, kMaxSide);
  const long long rows = std::max(budget / side, 1LL);
  return SIZE{side, int(std::min<long long>(std::clamp(height, 1, kMaxSide), rows))};
}

Framebuffer::Framebuffer(int width, int height) {
  const SIZE size = SizeFor(width, height, kMaxTotalPixels - framebufferPixels);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.cx, size.cy);
  framebufferPixels += Pixels();
}

Framebuffer::~Framebuffer() {
  framebufferPixels -= Pixels();
  cairo_surface_destroy(surface);
}

bool Framebuffer::Fits(int width, int height) const {
  const SIZE size = SizeFor(width, height, kMaxTotalPixels - framebufferPixels + Pixels());
  return size.cx == cairo_image_surface_get_width(surface) && size.cy == cairo_image_surface_get_height(surface);
}

// The first paint writes every pixel: mapping the pages in one call costs
// about half of faulting them in one by one as the paint reaches them. A
// window that is never drawn on keeps its memory untouched.
cairo_surface_t* Framebuffer::DrawingSurface() {
  if (!mPagesMapped) {
    mPagesMapped = true;
    MapPages();
  }
  return surface;
}

void Framebuffer::MapPages() const {
#ifdef MADV_POPULATE_WRITE  // older kernels fault the pages in as painted
  unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return;
  const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<uintptr_t>(data) + pageSize - 1) / pageSize * pageSize;
  const auto end = reinterpret_cast<uintptr_t>(data) +
                   static_cast<uintptr_t>(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

long long Framebuffer::Pixels() const {
  return static_cast<long long>(cairo_image_surface_get_width(surface)) * cairo_image_surface_get_height(surface);
}

WindowManager& WindowManager::Instance() {
  static WindowManager* manager = new WindowManager();  // lives as long as the process
  return *manager;
}

WindowManager::WindowManager() : mDesktop(std::make_unique<Window>()), mHandles(kFirstHandle) {
  mDesktop->style = WS_VISIBLE;
  mDesktop->rect = RECT{0, 0, kDefaultScreenWidth, kDefaultScreenHeight};
  mDesktop->handle = NewHandle(mDesktop.get());
}

Window* WindowManager::Find(HWND handle) const { return mHandles.Find(handle); }

HWND WindowManager::NewHandle(Window* window) {
  const std::lock_guard lock(mHandlesLock);
  return mHandles.Add(window);
}

void WindowManager::ForgetHandle(HWND handle) {
  const std::lock_guard lock(mHandlesLock);
  mHandles.Remove(handle);
}

bool WindowManager::IsLive(HWND handle) const {
  const std::lock_guard lock(mHandlesLock);
  return mHandles.Find(handle) != nullptr;
}

const WindowClass* WindowManager::FindClass(const std::string& name) const {
  auto it = mClasses.find(ToLowerAscii(name));
  return it == mClasses.end() ? nullptr : it->second.get();
}

ATOM WindowManager::RegisterClass(const WNDCLASSA& wc) {
  if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
  const std::string key = ToLowerAscii(wc.lpszClassName);
  if (mClasses.count(key)) return 0;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->background = wc.hbrBackground;
  cls->cursor = wc.hCursor;
  cls->instance = wc.hInstance;
  mClasses[key] = std::move(cls);
  return static_cast<ATOM>(0xC000 + mClasses.size());
}

bool WindowManager::UnregisterClass(const std::string& name) { return mClasses.erase(ToLowerAscii(name)) > 0; }

}  // namespace prtwin
