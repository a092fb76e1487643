// A minimal host of the panel runtime: loads the module, opens one panel in a
// frame window of its own and runs the message loop until the frame is
// closed. With --png FILE it needs no display: it delivers what is waiting,
// saves the frame as a picture and ends.
//
//   host PANEL.tvp [--png FILE]
#include <cstdio>
#include <cstring>

#include "prt/host_interfaces.h"
#include "prt/prtapi.h"
#include "prtwin/prtwin.h"

namespace {

constexpr char kFrameClass[] = "ExampleHostFrame";
// A frame of the panel's size, which the user moves but does not resize.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kApiVersion = 17;

// This host serves no symbols: every element stays unconnected.
class NoSymbols : public VPRTClientControl {
 public:
  VSymbIO* ConnectSymbol(VSymbIOClient*, const char*, HWND) override { return nullptr; }
};

// The module's functions, looked up by name as any host does.
struct Runtime {
  PRTAPIGetModuleParametersFn getModuleParameters;
  PRTMainInitFn mainInit;
  PRTLoadPanelFn loadPanel;
  PRTUnLoadPanelFn unloadPanel;
  PRTCloseFn close;
};

struct OpenPanel {
  const Runtime* runtime = nullptr;
  const char* file = nullptr;
  HWND window = nullptr;
};
OpenPanel gPanel;

// FARPROC goes through the generic function pointer type, which converts to
// any other without a warning.
template <typename Function>
Function Find(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

bool LoadRuntime(HMODULE module, Runtime& runtime) {
  runtime = Runtime{Find<PRTAPIGetModuleParametersFn>(module, "PRTAPIGetModuleParameters"),
                    Find<PRTMainInitFn>(module, "PRTMainInit"), Find<PRTLoadPanelFn>(module, "PRTLoadPanel"),
                    Find<PRTUnLoadPanelFn>(module, "PRTUnLoadPanel"), Find<PRTCloseFn>(module, "PRTClose")};
  if (!runtime.getModuleParameters || !runtime.mainInit || !runtime.loadPanel || !runtime.unloadPanel ||
      !runtime.close)
    return false;
  char fileName[4096] = {}, versionText[32] = {};
  return runtime.getModuleParameters(fileName, sizeof fileName, versionText, sizeof versionText, kApiVersion);
}

LRESULT FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The panel leaves through the runtime before its parent goes.
      if (gPanel.window) gPanel.runtime->unloadPanel(gPanel.file, gPanel.window);
      gPanel.window = nullptr;
      break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

// The frame's caption names the panel file without its folder.
HWND CreateFrame(const char* panelFile) {
  const char* slash = std::strrchr(panelFile, '/');
  const char* title = slash ? slash + 1 : panelFile;
  WNDCLASSA wc{};
  wc.lpfnWndProc = FrameProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kFrameClass;
  if (!RegisterClassA(&wc)) return nullptr;
  return CreateWindowExA(0, kFrameClass, title, kFrameStyle, 20, 20, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

// The frame's client area takes the panel's size.
void FitFrameToPanel(HWND frame, HWND panel) {
  RECT panelRect{};
  GetWindowRect(panel, &panelRect);
  RECT frameRect{0, 0, panelRect.right - panelRect.left, panelRect.bottom - panelRect.top};
  AdjustWindowRect(&frameRect, kFrameStyle, FALSE);
  SetWindowPos(frame, nullptr, 0, 0, frameRect.right - frameRect.left, frameRect.bottom - frameRect.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(frame, SW_SHOWNORMAL);
}

// The message loop of a host with a display: the presenter makes GetMessageA
// wait on it, and closing the frame ends the loop with WM_QUIT.
void RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Without a display: what is waiting is delivered, and saving the picture
// paints what is still due.
void DeliverWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool ShowPanel(HWND frame, const char* png) {
  if (png) {
    DeliverWaitingMessages();
    if (prtwin::SaveWindowPng(frame, png)) return true;
    std::fprintf(stderr, "host: cannot write %s\n", png);
    return false;
  }
  prtwin::X11Presenter presenter(frame);
  if (!presenter.IsOpen()) {
    std::fprintf(stderr, "host: no X display; use --png FILE\n");
    return false;
  }
  RunMessageLoop();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool pngGiven = argc == 4 && std::strcmp(argv[2], "--png") == 0;
  if (argc != 2 && !pngGiven) {
    std::fprintf(stderr, "usage: host PANEL.tvp [--png FILE]\n");
    return 2;
  }
  const HMODULE module = LoadLibraryA(PRT_MODULE_PATH);
  Runtime runtime{};
  if (!module || !LoadRuntime(module, runtime)) {
    std::fprintf(stderr, "host: %s is not a panel runtime of interface version %d\n", PRT_MODULE_PATH, kApiVersion);
    return 1;
  }
  NoSymbols symbols;
  runtime.mainInit(&symbols);
  const HWND frame = CreateFrame(argv[1]);
  gPanel = OpenPanel{&runtime, argv[1], frame ? runtime.loadPanel(argv[1], frame, nullptr) : nullptr};
  bool shown = false;
  if (gPanel.window) {
    FitFrameToPanel(frame, gPanel.window);
    shown = ShowPanel(frame, pngGiven ? argv[3] : nullptr);
  } else {
    std::fprintf(stderr, "host: cannot open %s\n", argv[1]);
  }
  if (IsWindow(frame)) SendMessageA(frame, WM_CLOSE, 0, 0);
  runtime.close();
  return shown ? 0 : 1;
}
