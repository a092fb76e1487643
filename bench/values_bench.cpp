// Value delivery: a panel of edit fields and meters, four elements per
// symbol (an integer field, a float field, an integer meter and a float
// meter); the host changes values round the symbols, messages are processed
// every 1,000 changes, and one frame is painted at the end. A change should
// cost the same whatever the size of the panel: the host's message loop
// paints no more often than a screen shows frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/screen/framebuffer.h"
#include "prt/host_interfaces.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "runtime/module_state.h"
#include "runtime/panel_list.h"
#include "support/use_rc.h"

namespace {

constexpr int kChanges = 200000;
constexpr int kChangesBetweenMessages = 1000;
constexpr int kColumns = 40;
constexpr int kCellWidth = 50;
constexpr int kCellHeight = 20;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr const char* kFont = "-11 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"";

// A host that serves every symbol and keeps the clients it is given.
class BenchSymbol : public VSymbIO {
 public:
  int32_t AddClient(VSymbIOClient* client) override {
    clients.push_back(client);
    return 1;
  }
  int32_t HasClient(VSymbIOClient*) override { return 0; }
  int32_t RemoveClient(VSymbIOClient* client) override {
    std::erase(clients, client);
    return 1;
  }
  const char* GetSymbolName(VSymbIOClient*) override { return ""; }
  int32_t GetClientCount(VSymbIOClient*) override { return int32_t(clients.size()); }
  int32_t IsReadOnly(VSymbIOClient*) override { return 0; }
  const char* GetUnit(VSymbIOClient*) override { return ""; }
  int32_t ClientAttached(VSymbIOClient*) override { return 1; }
  void* PutData(VSymbIOClient*, const int32_t*, const void*, int32_t) override { return this; }
  void* PutString(VSymbIOClient*, const int32_t*, const char*, int32_t) override { return this; }
  void* PutFloat(VSymbIOClient*, const double*) override { return this; }
  void* PutInteger(VSymbIOClient*, const int32_t*) override { return this; }
  int32_t GetSymbolType(VSymbIOClient*, int32_t* type) override {
    *type = 1;
    return 1;
  }
  int32_t GetValueKind(VSymbIOClient*) override { return 1; }
  int32_t EnumValueTable(VSymbIOClient*, VValueTableEntryProc, HWND) override { return 0; }
  bool GetRangeA(VSymbIOClient*, double* lower, double* upper) override {
    *lower = 0, *upper = 100;
    return true;
  }
  bool GetRangeB(VSymbIOClient*, double*, double*) override { return false; }

  std::vector<VSymbIOClient*> clients;
};

class BenchHost : public VPRTClientControl {
 public:
  explicit BenchHost(int symbolCount) : symbols(size_t(symbolCount)) {}
  VSymbIO* ConnectSymbol(VSymbIOClient* client, const char* name, HWND) override {
    BenchSymbol& symbol = symbols[size_t(std::stoi(name + 8))];  // "EnvVar:S<n>"
    symbol.AddClient(client);
    return &symbol;
  }
  std::vector<BenchSymbol> symbols;
};

// Elements on a grid of kColumns; each symbol's four elements side by side.
std::string WritePanel(int elements) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("prt-values-bench-" + std::to_string(getpid()) + "-" + std::to_string(elements) + ".tvp");
  std::ofstream out(path);
  out << "VPanel 20 " << kColumns * kCellWidth << ' ' << (elements / kColumns + 1) * kCellHeight
      << " 255 0 255 \"Values\"\n240 240 240\n0\n";
  for (int i = 0; i < elements; ++i) {
    const int x = (i % kColumns) * kCellWidth, y = (i / kColumns) * kCellHeight;
    const std::string place = std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(kCellWidth - 4) + ' ' +
                              std::to_string(kCellHeight - 4) + " e" + std::to_string(i) + " EnvVar:S" +
                              std::to_string(i / 4) + " 0 100 1 ";
    switch (i % 4) {
      case 0: out << "ElemEdit " << place << ":0 0 2 1 0 16777215 0 0 " << kFont << " 255 16711680 0 0 " << kFont << ' ' << kFont << "\"\"\n"; break;
      case 1: out << "ElemEdit " << place << ":3 1 1 1 2 16777215 0 0 " << kFont << " 255 16711680 0 0 " << kFont << ' ' << kFont << "\"\"\n"; break;
      case 2: out << "ElemMeter " << place << "0 -90 90 0 100 0 1 200 0 0 0 0 255 16711680\n"; break;
      default: out << "ElemMeter " << place << "1 -45 225 0 100 1 1 0 0 200 50 0 255 16711680\n";
    }
  }
  return path.string();
}

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// What a host's message loop does between its other work.
void ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The host window is a screen: a panel larger than it shows its top-left
// part, as it would on a display.
void BM_ValueChanges(benchmark::State& state) {
  static const bool initialised = [] {
    prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "ValuesBenchHost";
    return RegisterClassA(&wc) != 0;
  }();
  (void)initialised;
  const int elements = int(state.range(0));
  const std::string file = WritePanel(elements);
  BenchHost host(elements / 4);
  prtClientControl = &host;
  HWND screen = CreateWindowExA(0, "ValuesBenchHost", "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight,
                                nullptr, nullptr, nullptr, nullptr);
  {
    VPRTPanelList panels(nullptr);
    panels.Load(file.c_str(), screen, nullptr);
    prtwin::WindowFramebuffer(screen);
    const size_t symbolCount = host.symbols.size();
    for (auto _ : state) {
      for (int i = 0; i < kChanges; ++i) {
        const double value = double((i * 37) % 101);
        for (VSymbIOClient* client : host.symbols[size_t(i) % symbolCount].clients) client->FloatChanged(&value);
        if ((i + 1) % kChangesBetweenMessages == 0) ProcessMessages();
      }
      benchmark::DoNotOptimize(prtwin::WindowFramebuffer(screen));  // the last frame
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kChanges);
    state.counters["elements"] = elements;
    state.counters["ns_per_change"] = benchmark::Counter(double(kChanges) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    panels.Unload(file.c_str(), nullptr);
  }
  prtClientControl = nullptr;
  DestroyWindow(screen);
  prtwin::PumpMessages();
  std::filesystem::remove(file);
}
BENCHMARK(BM_ValueChanges)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
