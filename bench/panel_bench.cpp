// Loading a panel and painting it the first time, for generated panels of
// static texts, bitmaps and frames. The cost and the memory per element
// should not grow with the size of the panel.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "generated_panel.h"
#include "platform/screen/framebuffer.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "runtime/panel_list.h"
#include "support/use_rc.h"

namespace {

constexpr int kHostSize = 2000;  // every element of the largest panel is on screen

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The bitmaps name one missing file, so they share the default picture.
std::string WritePanel(int count) {
  const auto path = std::filesystem::temp_directory_path() / ("prt-bench-" + std::to_string(getpid()) + "-" +
                                                               std::to_string(count) + ".tvp");
  bench::WriteGeneratedPanel(path, count, "none.bmp");
  return path.string();
}

// Heap bytes in use: unlike the resident set it does not hide new
// allocations in pages that earlier rounds freed.
long HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return long(info.uordblks + info.hblkhd);
}

void BM_LoadAndFirstPaint(benchmark::State& state) {
  static const bool initialised = [] {
    prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "BenchHost";
    return RegisterClassA(&wc) != 0;
  }();
  (void)initialised;
  const int count = int(state.range(0));
  const std::string file = WritePanel(count);
  long memory = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HWND host = CreateWindowExA(0, "BenchHost", "", WS_POPUP | WS_VISIBLE, 0, 0, kHostSize, kHostSize, nullptr,
                                nullptr, nullptr, nullptr);
    prtwin::WindowFramebuffer(host);  // the host's own pixels are not the panel's cost
    const long before = HeapBytesInUse();
    state.ResumeTiming();
    VPRTPanelList panels(nullptr);
    panels.Load(file.c_str(), host, nullptr);
    benchmark::DoNotOptimize(prtwin::WindowFramebuffer(host));  // the first full paint
    memory = HeapBytesInUse() - before;
    state.PauseTiming();
    panels.Unload(file.c_str(), nullptr);
    DestroyWindow(host);
    prtwin::PumpMessages();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
  state.counters["elements"] = count;
  state.counters["ns_per_element"] =
      benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
  state.counters["heap_bytes_per_element"] = double(memory) / count;
}
BENCHMARK(BM_LoadAndFirstPaint)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
