// Ten thousand loads and unloads of a 50-element panel with pictures: the
// heap and the resident set must come back to where they stood once the
// first cycles have filled the caches.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "generated_panel.h"
#include "prtwin/input_injection.h"
#include "runtime/panel_list.h"
#include "support/use_rc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kElements = 50;
constexpr int kWarmUpCycles = 1000;
constexpr int kSoakCycles = 10000;

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

long HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return long(info.uordblks + info.hblkhd);
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The panel's bitmaps show a real picture, so every cycle decodes it
// (or finds it in the picture cache) and lets it go again.
std::string WritePanel() {
  const fs::path folder = fs::temp_directory_path() / ("prt-soak-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(PRT_SOURCE_DIR "/examples/bitmaps/lamp.bmp", folder / "lamp.bmp",
                fs::copy_options::overwrite_existing);
  bench::WriteGeneratedPanel(folder / "soak.tvp", kElements, "lamp.bmp");
  return (folder / "soak.tvp").string();
}

HWND CreateHost() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = "SoakBenchHost";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "SoakBenchHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 2000, 200, nullptr, nullptr,
                         nullptr, nullptr);
}

void LoadPaintAndUnload(VPRTPanelList& panels, const std::string& file, HWND host) {
  panels.Load(file.c_str(), host, nullptr);
  prtwin::PumpMessages();  // the panel paints
  panels.Unload(file.c_str(), nullptr);
  prtwin::PumpMessages();
}

void BM_LoadUnloadSoak(benchmark::State& state) {
  prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
  HWND host = CreateHost();
  const std::string file = WritePanel();
  VPRTPanelList panels(nullptr);
  long heapAfterWarmUp = 0, residentAfterWarmUp = 0;
  for (auto _ : state) {
    for (int cycle = 0; cycle < kSoakCycles; ++cycle) {
      if (cycle == kWarmUpCycles) {
        heapAfterWarmUp = HeapBytesInUse();
        residentAfterWarmUp = ResidentKilobytes();
      }
      LoadPaintAndUnload(panels, file, host);
    }
  }
  state.counters["heap_growth_bytes"] = double(HeapBytesInUse() - heapAfterWarmUp);
  state.counters["resident_growth_kb"] = double(ResidentKilobytes() - residentAfterWarmUp);
  state.counters["resident_kb"] = double(ResidentKilobytes());
  state.counters["us_per_cycle"] =
      benchmark::Counter(double(kSoakCycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroyWindow(host);
  prtwin::PumpMessages();
  fs::remove_all(fs::path(file).parent_path());
}
BENCHMARK(BM_LoadUnloadSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
