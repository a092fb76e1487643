// Loading a panel and painting it the first time. The cost and the memory
// per element should not grow with the size of the panel, and the first load
// in a process, which pays the start-up costs, is measured on its own.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "generated_panel.h"
#include "platform/screen/framebuffer.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "runtime/panel_list.h"
#include "support/use_rc.h"

extern char** environ;

namespace {

constexpr int kHostSize = 2000;  // every element of the largest panel is on screen

using PanelWriter = std::function<void(const std::filesystem::path&, int)>;

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The panel goes into a folder of its own: a picture it names that does not
// exist is looked for case-blind in its folder, and the shared temporary
// folder may hold any number of other files.
std::string WritePanel(const PanelWriter& write, int count) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("prt-bench-" + std::to_string(getpid()) + "-" + std::to_string(count));
  std::filesystem::create_directories(folder);
  write(folder / "panel.tvp", count);
  return (folder / "panel.tvp").string();
}

void RemovePanel(const std::string& file) { std::filesystem::remove_all(std::filesystem::path(file).parent_path()); }

// The grid of static texts, frames and static bitmaps; the bitmaps name one
// missing file, so they share the default picture.
void WriteGridPanel(const std::filesystem::path& path, int count) {
  bench::WriteGeneratedPanel(path, count, "none.bmp");
}

// Heap bytes in use: unlike the resident set it does not hide new
// allocations in pages that earlier rounds freed.
long HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return long(info.uordblks + info.hblkhd);
}

void SetElementCounters(benchmark::State& state, int count) {
  state.counters["elements"] = count;
  state.counters["per_element"] = benchmark::Counter(double(count) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Loads and paints the panel again and again in one process: the costs that
// stay once start-up is behind.
void LoadAndFirstPaint(benchmark::State& state, const PanelWriter& write) {
  static const bool initialised = [] {
    prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "BenchHost";
    return RegisterClassA(&wc) != 0;
  }();
  (void)initialised;
  const int count = int(state.range(0));
  const std::string file = WritePanel(write, count);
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
  RemovePanel(file);
  SetElementCounters(state, count);
  state.counters["heap_bytes_per_element"] = double(memory) / count;
}

void BM_LoadAndFirstPaint(benchmark::State& state) { LoadAndFirstPaint(state, WriteGridPanel); }
BENCHMARK(BM_LoadAndFirstPaint)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LoadPeerPanelAndFirstPaint(benchmark::State& state) { LoadAndFirstPaint(state, bench::WritePeerPanel); }
BENCHMARK(BM_LoadPeerPanelAndFirstPaint)->Arg(200)->Arg(1000)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// What the driver printed: "load+paint: WALL ms wall, CPU ms cpu, THREAD ms thread".
struct FirstLoad {
  double wallMs = 0;
  double cpuMs = 0;
  double threadMs = 0;
};

bool RunFirstLoad(const std::string& panel, FirstLoad& result) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* const argv[] = {const_cast<char*>(PRT_FIRST_LOAD), const_cast<char*>(PRT_RESOURCE_DIR "/prtapi.so"),
                        const_cast<char*>(panel.c_str()), nullptr};
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, PRT_FIRST_LOAD, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char text[256] = {};
  size_t length = 0;
  for (ssize_t n; length + 1 < sizeof text && (n = read(out[0], text + length, sizeof text - 1 - length)) > 0;)
    length += size_t(n);
  close(out[0]);
  int status = 0;
  if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  return std::sscanf(text, "load+paint: %lf ms wall, %lf ms cpu, %lf ms thread", &result.wallMs, &result.cpuMs,
                     &result.threadMs) == 3;
}

// One load in a fresh process each time (the driver first_load): start-up
// costs included, as the host's operator meets them with the first panel.
void BM_FirstLoadInProcess(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::string file = WritePanel(bench::WritePeerPanel, count);
  FirstLoad total;
  int runs = 0;
  for (auto _ : state) {
    FirstLoad load;
    if (!RunFirstLoad(file, load)) {
      state.SkipWithError("first_load failed");
      break;
    }
    state.SetIterationTime(load.wallMs / 1e3);
    total.wallMs += load.wallMs;
    total.cpuMs += load.cpuMs;
    total.threadMs += load.threadMs;
    ++runs;
  }
  RemovePanel(file);
  if (runs == 0) return;
  state.counters["elements"] = count;
  state.counters["us_per_element"] = total.wallMs * 1e3 / runs / count;  // wall
  state.counters["cpu_ms"] = total.cpuMs / runs;
  state.counters["thread_ms"] = total.threadMs / runs;
}
BENCHMARK(BM_FirstLoadInProcess)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
