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

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

}  // namespace

// A window larger than any screen keeps the pixels of its top-left part:
// a panel file that asks for an absurd size must not exhaust memory.
int Framebuffer::Side(int requested) { return std::clamp(requested, 1, kMaxSide); }

Framebuffer::Framebuffer(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Side(width), Side(height))) {}

Framebuffer::~Framebuffer() { cairo_surface_destroy(surface); }

WindowManager& WindowManager::Instance() {
  static WindowManager* manager = new WindowManager();  // lives as long as the process
  return *manager;
}

WindowManager::WindowManager() : desktop_(std::make_unique<Window>()), nextHandle_(kFirstHandle) {
  desktop_->style = WS_VISIBLE;
  desktop_->rect = RECT{0, 0, kDefaultScreenWidth, kDefaultScreenHeight};
  desktop_->handle = NewHandle(desktop_.get());
}

Window* WindowManager::Find(HWND handle) const {
  auto it = windows_.find(reinterpret_cast<uintptr_t>(handle));
  return it == windows_.end() ? nullptr : it->second;
}

HWND WindowManager::NewHandle(Window* window) {
  const uintptr_t value = nextHandle_;
  nextHandle_ += 2;
  const std::lock_guard lock(handlesLock_);
  windows_[value] = window;
  return reinterpret_cast<HWND>(value);
}

void WindowManager::ForgetHandle(HWND handle) {
  const std::lock_guard lock(handlesLock_);
  windows_.erase(reinterpret_cast<uintptr_t>(handle));
}

bool WindowManager::IsLive(HWND handle) const {
  const std::lock_guard lock(handlesLock_);
  return windows_.count(reinterpret_cast<uintptr_t>(handle)) != 0;
}

const WindowClass* WindowManager::FindClass(const std::string& name) const {
  auto it = classes_.find(Lower(name));
  return it == classes_.end() ? nullptr : it->second.get();
}

ATOM WindowManager::RegisterClass(const WNDCLASSA& wc) {
  if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
  const std::string key = Lower(wc.lpszClassName);
  if (classes_.count(key)) return 0;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->background = wc.hbrBackground;
  cls->cursor = wc.hCursor;
  cls->instance = wc.hInstance;
  classes_[key] = std::move(cls);
  return static_cast<ATOM>(0xC000 + classes_.size());
}

bool WindowManager::UnregisterClass(const std::string& name) { return classes_.erase(Lower(name)) > 0; }

}  // namespace prtwin
