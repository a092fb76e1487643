// One load in a fresh process, as a host's operator meets it: loads the
// module as a host does, then times PRTLoadPanel and the first paint of the
// panel, start-up costs that fall on the first panel included.
//
//   first_load MODULE PANEL.tvp
//
// Prints "load+paint: WALL ms wall, CPU ms cpu, THREAD ms thread, FAULTS
// faults": the processor time of the process (threads of the libraries
// included) and of the calling thread alone are the figures to compare on a
// machine that other work keeps busy; the page faults of the calling thread
// show memory touched for the first time.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>

#include "prt/host_interfaces.h"
#include "prt/prtapi.h"
#include "prtwin/prtwin.h"

namespace {

constexpr int kApiVersion = 17;
constexpr int kHostWidth = 1200;
constexpr int kHostHeight = 900;

class NoSymbols : public VPRTClientControl {
 public:
  VSymbIO* ConnectSymbol(VSymbIOClient*, const char*, HWND) override { return nullptr; }
};

template <typename Function>
Function Find(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

double Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

HWND CreateHostWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = "FirstLoadHost";
  RegisterClassA(&wc);
  const HWND host = CreateWindowExA(0, "FirstLoadHost", "", WS_POPUP | WS_VISIBLE, 0, 0, kHostWidth, kHostHeight,
                                    nullptr, nullptr, nullptr, nullptr);
  prtwin::FramebufferPixel(host, 0, 0);  // the host's own pixels are not the panel's cost
  return host;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: first_load MODULE PANEL.tvp\n");
    return 2;
  }
  const HMODULE module = LoadLibraryA(argv[1]);
  const auto getModuleParameters = Find<PRTAPIGetModuleParametersFn>(module, "PRTAPIGetModuleParameters");
  const auto mainInit = Find<PRTMainInitFn>(module, "PRTMainInit");
  const auto loadPanel = Find<PRTLoadPanelFn>(module, "PRTLoadPanel");
  char fileName[4096] = {}, versionText[32] = {};
  if (!module || !getModuleParameters || !mainInit || !loadPanel ||
      !getModuleParameters(fileName, sizeof fileName, versionText, sizeof versionText, kApiVersion)) {
    std::fprintf(stderr, "first_load: %s is not a panel runtime\n", argv[1]);
    return 1;
  }
  NoSymbols symbols;
  mainInit(&symbols);
  const HWND host = CreateHostWindow();

  const double wallStart = Milliseconds(CLOCK_MONOTONIC), cpuStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
  const double threadStart = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
  rusage usageStart{};
  getrusage(RUSAGE_THREAD, &usageStart);
  const HWND panel = loadPanel(argv[2], host, nullptr);
  prtwin::FramebufferPixel(host, 0, 0);  // paints what is due: the first paint
  const double wall = Milliseconds(CLOCK_MONOTONIC) - wallStart;
  const double cpu = Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  const double thread = Milliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
  if (!panel) {
    std::fprintf(stderr, "first_load: cannot load %s\n", argv[2]);
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  std::printf("load+paint: %.2f ms wall, %.2f ms cpu, %.2f ms thread, %ld faults\n", wall, cpu, thread,
              usage.ru_minflt - usageStart.ru_minflt);
  return 0;
}
