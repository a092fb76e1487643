// Loading and unloading a panel with two hosted controls of the sample
// library, over and over: what one cycle costs, and whether the heap and
// the library's reference count come back each time, and whether the
// library can be unloaded at the end.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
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

// The resident set, which pages freed by earlier rounds may hide growth in,
// but which also shows what the heap count does not (mappings, libraries).
long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

bool IsLoaded(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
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
  const long residentBefore = ResidentBytes();
  for (auto _ : state) {
    for (int cycle = 0; cycle < kCyclesMeasured; ++cycle) LoadAndUnload(panels, file, host);
  }
  const long growth = HeapBytesInUse() - before;
  VOCXManager& manager = VOCXManager::Instance();
  const auto count = manager.ReferenceCount("BarGauge");
  // Totals rather than per cycle: a one-time growth would read as a leak per cycle.
  state.counters["heap_kb_growth"] = double(growth) / 1024;
  state.counters["heap_kb_before"] = double(before) / 1024;
  state.counters["resident_kb_before"] = double(residentBefore) / 1024;
  state.counters["resident_kb_growth"] = double(ResidentBytes() - residentBefore) / 1024;
  state.counters["library_references_left"] = count ? count->mCount : -1;
  const std::string library = count ? count->mLibraryPath : std::string();
  manager.FreeAllUnusedModules();
  state.counters["library_unloaded"] = !library.empty() && !IsLoaded(library);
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
