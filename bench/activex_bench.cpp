// Loading and unloading a panel with two hosted controls of the sample
// library, over and over: what one cycle costs, and whether the heap and
// the library's reference count come back each time.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "activex/occ_manager.h"
#include "activex/ocx_manager.h"
#include "prtwin/input_injection.h"
#include "runtime/panel_list.h"
#include "support/use_rc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCyclesMeasured = 1000;

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

long HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return long(info.uordblks + info.hblkhd);
}

// A panel of a bar gauge and an indicator with its state inline, beside
// the sample library and its description.
std::string WritePanel() {
  const fs::path folder = fs::temp_directory_path() / ("prt-activex-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (const char* file : {"SampleControls.so", "SampleControls.ini"})
    if (!fs::exists(folder / file)) fs::create_symlink(fs::path(PRT_ACTIVEX_DIR) / file, folder / file);
  std::ofstream(folder / "panel.tvp") << "VPanel 20 300 200 240 240 240 \"Bench\"\n240 240 240\n0\n"
                                         "SymbElemOCX 10 10 200 30 g EnvVar:Speed 20 80 3 1 0 BarGauge@\n"
                                         "ElemOCX 10 50 30 30 l Indicator@50525449010003000000\n";
  return (folder / "panel.tvp").string();
}

void LoadAndUnload(VPRTPanelList& panels, const std::string& file, HWND host) {
  panels.Load(file.c_str(), host, nullptr);
  panels.Unload(file.c_str(), nullptr);
  prtwin::PumpMessages();
}

void BM_ReloadHostedControls(benchmark::State& state) {
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  VOccManager occManager;
  AfxEnableControlContainer(&occManager);
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = "ActiveXBenchHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, "ActiveXBenchHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
  const std::string file = WritePanel();
  VPRTPanelList panels(nullptr);
  LoadAndUnload(panels, file, host);  // the library, its type information and the caches are made once
  const long before = HeapBytesInUse();
  for (auto _ : state) {
    for (int cycle = 0; cycle < kCyclesMeasured; ++cycle) LoadAndUnload(panels, file, host);
  }
  const long growth = HeapBytesInUse() - before;
  const auto count = VOCXManager::Instance().ReferenceCount("BarGauge");
  state.counters["heap_bytes_per_cycle"] = double(growth) / (double(state.iterations()) * kCyclesMeasured);
  state.counters["library_references_left"] = count ? count->mCount : -1;
  state.counters["us_per_cycle"] = benchmark::Counter(double(state.iterations()) * kCyclesMeasured,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroyWindow(host);
  prtwin::PumpMessages();
  AfxEnableControlContainer(nullptr);
  VOCXManager::DestroyInstance();
  fs::remove_all(fs::path(file).parent_path());
}
BENCHMARK(BM_ReloadHostedControls)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
