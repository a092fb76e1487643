#include "prtwin/x11_presenter.h"

#include <poll.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/framebuffer.h"
#include "prtwin/clock.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"

// Xlib last: its macros (None, True, Status...) must not reach our headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace prtwin {
namespace {

constexpr Time kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

struct KeyMapping {
  KeySym sym;
  UINT virtualKey;
};

constexpr KeyMapping kNamedKeys[] = {
    {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN},   {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},       {XK_ISO_Left_Tab, VK_TAB},  {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},   {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},   {XK_Down, VK_DOWN},         {XK_Delete, VK_DELETE},
    {XK_Insert, VK_INSERT}, {XK_Home, VK_HOME},         {XK_End, VK_END},
    {XK_Prior, VK_PRIOR},   {XK_Next, VK_NEXT},         {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
};

// The virtual key of an unshifted key symbol, or 0 for keys we do not map.
UINT VirtualKeyFor(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return UINT('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return UINT('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return UINT('0' + (sym - XK_0));
  if (sym >= XK_F1 && sym <= XK_F12) return UINT(VK_F1 + (sym - XK_F1));
  for (const KeyMapping& key : kNamedKeys)
    if (key.sym == sym) return key.virtualKey;
  return 0;
}

std::optional<MouseButton> MouseButtonFor(unsigned int xButton) {
  switch (xButton) {
    case Button1: return MouseButton::Left;
    case Button2: return MouseButton::Middle;
    case Button3: return MouseButton::Right;
    default: return std::nullopt;  // wheel and extra buttons
  }
}

WPARAM ModifiersFrom(unsigned int state) {
  WPARAM modifiers = 0;
  if (state & ShiftMask) modifiers |= MK_SHIFT;
  if (state & ControlMask) modifiers |= MK_CONTROL;
  return modifiers;
}

std::string WindowText(HWND hwnd) {
  std::string text(size_t(std::max(0, GetWindowTextLengthA(hwnd))) + 1, '\0');
  text.resize(size_t(std::max(0, GetWindowTextA(hwnd, text.data(), int(text.size())))));
  return text;
}

}  // namespace

// The display connection every presenter shares: opened by the first
// presenter, closed with the last. It installs the message loop's event
// waiter, which shows every presented window and hands each display event to
// the window it belongs to.
class X11Presenter::SharedDisplay {
 public:
  static std::shared_ptr<SharedDisplay> Acquire() {
    static std::weak_ptr<SharedDisplay> current;
    if (std::shared_ptr<SharedDisplay> shared = current.lock()) return shared;
    std::shared_ptr<SharedDisplay> opened(new SharedDisplay);
    if (!opened->Open()) return nullptr;
    current = opened;
    return opened;
  }

  ~SharedDisplay() {
    if (mWaiterInstalled) SetEventWaiter(nullptr);
    if (mColormap) XFreeColormap(mDisplay, mColormap);
    if (mDisplay) XCloseDisplay(mDisplay);
  }
  SharedDisplay(const SharedDisplay&) = delete;
  SharedDisplay& operator=(const SharedDisplay&) = delete;

  ::Display* Connection() const { return mDisplay; }
  Visual* TrueColorVisual() const { return mVisual; }
  Colormap ColorMap() const { return mColormap; }
  Atom WmProtocols() const { return mWmProtocols; }
  Atom WmDeleteWindow() const { return mWmDeleteWindow; }

  void Add(PresentedWindow* window) { mWindows.push_back(window); }
  void Remove(PresentedWindow* window) { std::erase(mWindows, window); }

  // Handles every event that has arrived, each by the window it belongs to;
  // events of windows no longer presented are dropped.
  void ProcessPendingEvents();

  void PollDisplay(int timeoutMs) {
    XFlush(mDisplay);
    pollfd watch{ConnectionNumber(mDisplay), POLLIN, 0};
    poll(&watch, 1, timeoutMs);  // an interruption just ends this wait early
  }

 private:
  SharedDisplay() = default;

  bool Open() {
    if (!(mDisplay = XOpenDisplay(nullptr))) return false;
    // Cairo's RGB24 pixels go out unchanged, so the visual must use the same layout.
    XVisualInfo info;
    if (!XMatchVisualInfo(mDisplay, DefaultScreen(mDisplay), 24, TrueColor, &info) ||
        info.red_mask != 0xFF0000 || info.green_mask != 0xFF00 || info.blue_mask != 0xFF)
      return false;
    mVisual = info.visual;
    mColormap = XCreateColormap(mDisplay, RootWindow(mDisplay, DefaultScreen(mDisplay)), mVisual, AllocNone);
    mWmProtocols = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    mWmDeleteWindow = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
    // Held keys then repeat as presses only, as Windows repeats WM_KEYDOWN.
    XkbSetDetectableAutoRepeat(mDisplay, True, nullptr);
    SetEventWaiter([this](int timeoutMs) { return WaitForEvents(timeoutMs); });
    mWaiterInstalled = true;
    return true;
  }

  // The message loop's event waiter: called with the queue drained, so every
  // frame is complete; shows them, then waits for the display or the timeout.
  bool WaitForEvents(int timeoutMs);

  bool IsPresented(const PresentedWindow* window) const {
    return std::find(mWindows.begin(), mWindows.end(), window) != mWindows.end();
  }

  ::Display* mDisplay = nullptr;
  Visual* mVisual = nullptr;
  Colormap mColormap = 0;
  Atom mWmProtocols = 0;
  Atom mWmDeleteWindow = 0;
  bool mWaiterInstalled = false;
  std::vector<PresentedWindow*> mWindows;
};

// The X window that shows one top-level window.
class X11Presenter::PresentedWindow {
 public:
  explicit PresentedWindow(HWND topLevel) : mTop(topLevel), mDisplay(SharedDisplay::Acquire()) {
    if (!mDisplay || !Open()) {
      Close();
      return;
    }
    mDisplay->Add(this);
  }
  ~PresentedWindow() { Close(); }
  PresentedWindow(const PresentedWindow&) = delete;
  PresentedWindow& operator=(const PresentedWindow&) = delete;

  HWND TopLevel() const { return mTop; }
  bool IsOpen() const { return mWindow != 0; }
  ::Window NativeWindow() const { return mWindow; }

  bool WaitUntilShown(int timeoutMs) {
    if (!IsOpen()) return false;
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    for (;;) {
      mDisplay->ProcessPendingEvents();
      Present();
      if (mFrameShown) {
        XSync(XDisplay(), False);  // the server has drawn it once this returns
        return true;
      }
      const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
      if (left <= 0) return false;
      mDisplay->PollDisplay(int(left));
    }
  }

  void Present() {
    if (!IsOpen()) return;
    cairo_surface_t* frame = WindowFramebuffer(mTop);
    if (!frame) return;
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    if (width != mWidth || height != mHeight) ResizeTo(width, height);
    SyncTitle();
    SyncVisibility();
    if (!mMapped) return;
    auto [first, last] = CopyChangedRows(frame);
    if (mNeedsFullFrame) {
      first = 0;
      last = mHeight;
      mNeedsFullFrame = false;
    }
    if (first < last) PutRows(first, last - first);
    mFrameShown = mExposed;
  }

  // Shows the current frame; false once the top-level window is gone (its X
  // window is unmapped then).
  bool ShowFrame() {
    if (!IsWindow(mTop)) {
      SyncVisibility();
      return false;
    }
    Present();
    return true;
  }

  void Handle(XEvent& event) {
    switch (event.type) {
      case Expose:
        mExposed = true;
        mNeedsFullFrame = true;
        break;
      case MapNotify:
        mMapped = true;
        mNeedsFullFrame = true;
        break;
      case UnmapNotify: mMapped = mExposed = mFrameShown = false; break;
      case ButtonPress: OnButton(event.xbutton, true); break;
      case ButtonRelease: OnButton(event.xbutton, false); break;
      case MotionNotify:
        if (auto screen = ToScreen(event.xmotion.x, event.xmotion.y))
          InjectMouseMove(*screen, ModifiersFrom(event.xmotion.state));
        break;
      case KeyPress: OnKey(event.xkey, true); break;
      case KeyRelease: OnKey(event.xkey, false); break;
      case ClientMessage:
        if (event.xclient.message_type == mDisplay->WmProtocols() &&
            Atom(event.xclient.data.l[0]) == mDisplay->WmDeleteWindow())
          PostMessageA(mTop, WM_CLOSE, 0, 0);
        break;
      default: break;
    }
  }

 private:
  ::Display* XDisplay() const { return mDisplay->Connection(); }

  bool Open() {
    cairo_surface_t* frame = WindowFramebuffer(mTop);
    if (!frame) return false;
    mWidth = cairo_image_surface_get_width(frame);
    mHeight = cairo_image_surface_get_height(frame);
    mShown.assign(size_t(mWidth) * size_t(mHeight), 0);
    RECT rect{};
    GetWindowRect(mTop, &rect);

    ::Display* display = XDisplay();
    XSetWindowAttributes attributes{};
    attributes.colormap = mDisplay->ColorMap();
    attributes.border_pixel = 0;
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | KeyPressMask | KeyReleaseMask;
    mWindow = XCreateWindow(display, RootWindow(display, DefaultScreen(display)), rect.left, rect.top,
                            unsigned(std::max(1, mWidth)), unsigned(std::max(1, mHeight)), 0, 24, InputOutput,
                            mDisplay->TrueColorVisual(), CWColormap | CWBorderPixel | CWEventMask, &attributes);
    if (!mWindow) return false;
    mGc = XCreateGC(display, mWindow, 0, nullptr);
    Atom deleteWindow = mDisplay->WmDeleteWindow();
    XSetWMProtocols(display, mWindow, &deleteWindow, 1);
    SetSizeHints(rect.left, rect.top);
    SyncTitle();
    SyncVisibility();
    XFlush(display);
    return true;
  }

  void Close() {
    if (!mDisplay) return;
    mDisplay->Remove(this);
    if (mGc) XFreeGC(XDisplay(), mGc);
    if (mWindow) XDestroyWindow(XDisplay(), mWindow);
    XFlush(XDisplay());  // the display may stay open for other windows
    mGc = nullptr;
    mWindow = 0;
    mDisplay.reset();
  }

  // The framebuffer fixes the size; the window manager should not change it.
  void SetSizeHints(int x, int y) {
    XSizeHints hints{};
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    hints.min_width = hints.max_width = std::max(1, mWidth);
    hints.min_height = hints.max_height = std::max(1, mHeight);
    XSetWMNormalHints(XDisplay(), mWindow, &hints);
  }

  void ResizeTo(int width, int height) {
    mWidth = width;
    mHeight = height;
    mShown.assign(size_t(mWidth) * size_t(mHeight), 0);
    mNeedsFullFrame = true;
    RECT rect{};
    GetWindowRect(mTop, &rect);
    SetSizeHints(rect.left, rect.top);
    XResizeWindow(XDisplay(), mWindow, unsigned(std::max(1, mWidth)), unsigned(std::max(1, mHeight)));
  }

  void SyncTitle() {
    std::string title = WindowText(mTop);
    if (title == mTitle) return;
    mTitle = std::move(title);
    XStoreName(XDisplay(), mWindow, mTitle.c_str());
  }

  // The X window is mapped while the top-level window is visible.
  void SyncVisibility() {
    const bool visible = IsWindowVisible(mTop) != FALSE;
    if (visible == mMapRequested) return;
    mMapRequested = visible;
    if (visible)
      XMapWindow(XDisplay(), mWindow);
    else
      XUnmapWindow(XDisplay(), mWindow);
  }

  // Copies the framebuffer rows that differ from what the display shows and
  // returns the changed band [first, last).
  std::pair<int, int> CopyChangedRows(cairo_surface_t* frame) {
    if (mWidth == 0 || mHeight == 0) return {0, 0};
    const unsigned char* pixels = cairo_image_surface_get_data(frame);
    const size_t stride = size_t(cairo_image_surface_get_stride(frame));
    const size_t rowBytes = size_t(mWidth) * sizeof(uint32_t);
    int first = mHeight, last = 0;
    for (int y = 0; y < mHeight; ++y) {
      uint32_t* shownRow = mShown.data() + size_t(y) * size_t(mWidth);
      const unsigned char* frameRow = pixels + size_t(y) * stride;
      if (std::memcmp(shownRow, frameRow, rowBytes) == 0) continue;
      std::memcpy(shownRow, frameRow, rowBytes);
      first = std::min(first, y);
      last = y + 1;
    }
    return {first, last};
  }

  void PutRows(int first, int count) {
    if (mWidth == 0) return;
    char* rows = reinterpret_cast<char*>(mShown.data() + size_t(first) * size_t(mWidth));
    XImage* image = XCreateImage(XDisplay(), mDisplay->TrueColorVisual(), 24, ZPixmap, 0, rows, unsigned(mWidth),
                                 unsigned(count), 32, mWidth * int(sizeof(uint32_t)));
    if (!image) return;
    // Our pixels are 32-bit words in host order; Xlib swaps if the server differs.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    XPutImage(XDisplay(), mWindow, mGc, image, 0, 0, 0, first, unsigned(mWidth), unsigned(count));
    image->data = nullptr;  // the pixels belong to mShown
    XDestroyImage(image);
  }

  void OnButton(const XButtonEvent& event, bool press) {
    const std::optional<MouseButton> button = MouseButtonFor(event.button);
    const std::optional<POINT> screen = ToScreen(event.x, event.y);
    if (!button || !screen) return;
    const WPARAM modifiers = ModifiersFrom(event.state);
    if (!press) {
      InjectMouseUp(*button, *screen, modifiers);
    } else if (IsSecondPress(event)) {
      mLastPress.reset();  // a third press starts a new click
      InjectDoubleClick(*button, *screen, modifiers);
    } else {
      mLastPress = Press{event.button, event.time, event.x, event.y};
      InjectMouseDown(*button, *screen, modifiers);
    }
  }

  bool IsSecondPress(const XButtonEvent& event) const {
    return mLastPress && mLastPress->button == event.button && event.time - mLastPress->time <= kDoubleClickMs &&
           std::abs(event.x - mLastPress->x) <= kDoubleClickDistance &&
           std::abs(event.y - mLastPress->y) <= kDoubleClickDistance;
  }

  void OnKey(XKeyEvent& event, bool press) {
    if (const UINT virtualKey = VirtualKeyFor(XLookupKeysym(&event, 0))) {
      // TranslateMessage makes the WM_CHAR of mapped keys; injecting the text
      // here as well would type it twice.
      press ? InjectKeyDown(virtualKey) : InjectKeyUp(virtualKey);
      return;
    }
    if (!press) return;
    char text[16];
    KeySym sym = 0;
    const int length = XLookupString(&event, text, int(sizeof text), &sym, nullptr);
    for (int i = 0; i < std::min(length, int(sizeof text)); ++i) InjectChar(text[i]);
  }

  std::optional<POINT> ToScreen(int x, int y) const {
    RECT rect{};
    if (!GetWindowRect(mTop, &rect)) return std::nullopt;
    return POINT{rect.left + x, rect.top + y};
  }

  struct Press {
    unsigned int button;
    Time time;
    int x, y;
  };

  HWND mTop;
  std::shared_ptr<SharedDisplay> mDisplay;  // null once closed
  ::Window mWindow = 0;
  GC mGc = nullptr;
  int mWidth = 0;  // the framebuffer's size; the X window is at least 1x1
  int mHeight = 0;
  std::vector<uint32_t> mShown;  // the pixels last sent to the display
  std::string mTitle;
  bool mMapRequested = false;
  bool mMapped = false;
  bool mExposed = false;
  bool mNeedsFullFrame = true;
  bool mFrameShown = false;
  std::optional<Press> mLastPress;
};

void X11Presenter::SharedDisplay::ProcessPendingEvents() {
  while (XPending(mDisplay) > 0) {
    XEvent event;
    XNextEvent(mDisplay, &event);
    const auto it = std::find_if(mWindows.begin(), mWindows.end(), [&](const PresentedWindow* window) {
      return window->NativeWindow() == event.xany.window;
    });
    if (it != mWindows.end()) (*it)->Handle(event);
  }
}

bool X11Presenter::SharedDisplay::WaitForEvents(int timeoutMs) {
  bool anyShown = false;
  // A copy: showing a frame runs window code, which may end a presenter.
  const std::vector<PresentedWindow*> windows = mWindows;
  for (PresentedWindow* window : windows)
    if (IsPresented(window) && window->ShowFrame()) anyShown = true;
  XFlush(mDisplay);
  if (!anyShown) return false;  // nothing left to show or to feed
  if (XPending(mDisplay) == 0) PollDisplay(timeoutMs);
  ProcessPendingEvents();
  return true;
}

bool X11Presenter::DisplayAvailable() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

X11Presenter::X11Presenter(HWND topLevel) : mWindow(std::make_unique<PresentedWindow>(topLevel)) {}

X11Presenter::~X11Presenter() = default;

bool X11Presenter::IsOpen() const { return mWindow->IsOpen(); }

unsigned long X11Presenter::NativeWindow() const { return mWindow->NativeWindow(); }

bool X11Presenter::WaitUntilShown(int timeoutMs) { return mWindow->WaitUntilShown(timeoutMs); }

void X11Presenter::Present() { mWindow->Present(); }

int X11Presenter::RunMessageLoop() {
  const HWND top = mWindow->TopLevel();
  MSG msg;
  while (IsWindow(top)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) return int(msg.wParam);
    if (got < 0) return IsWindow(top) ? -1 : 0;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

std::shared_ptr<void> X11DialogResponder::PresentDialog(HWND dialog) {
  auto presenter = std::make_shared<X11Presenter>(dialog);
  return presenter->IsOpen() ? presenter : nullptr;
}

}  // namespace prtwin
