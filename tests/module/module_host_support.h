// A recording host for tests that drive the module through its exported
// functions: symbols it offers record what the user enters and answer range
// queries; the fixture loads the module's test build (with one extra symbol
// element kind, ElemTestSymbol, whose window text shows its value) and shows
// panels in a host window at the screen's origin.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/scripted_ui_responder.h"
#include "prt/prtapi.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "prtwin/winuser.h"

namespace moduletest {

// ---- the host -------------------------------------------------------------

class RecordingSymbIO : public VSymbIO {
 public:
  explicit RecordingSymbIO(std::string name) : mName(std::move(name)) {}
  // Logs and lists the client. ConnectSymbol has already listed it, so a client added here as well
  // is listed twice and gets every Set call twice.
  int32_t AddClient(VSymbIOClient* c) override {
    log.push_back("add");
    clients.push_back(c);
    return 1;
  }
  int32_t HasClient(VSymbIOClient*) override { return 0; }
  int32_t RemoveClient(VSymbIOClient* c) override {
    log.push_back("remove");
    // std::erase drops every copy of the client.
    std::erase(clients, c);
    return 1;
  }
  const char* GetSymbolName(VSymbIOClient*) override { return mName.c_str(); }
  int32_t GetClientCount(VSymbIOClient*) override { return int32_t(clients.size()); }
  int32_t IsReadOnly(VSymbIOClient*) override { return 0; }
  const char* GetUnit(VSymbIOClient*) override { return ""; }
  int32_t ClientAttached(VSymbIOClient*) override {
    log.push_back("attached");
    return 7;
  }
  // Logs the type, the count and the third byte, so bytes must hold at least three.
  void* PutData(VSymbIOClient*, const int32_t* type, const void* bytes, int32_t count) override {
    const auto* b = static_cast<const unsigned char*>(bytes);
    log.push_back("data " + std::to_string(*type) + " " + std::to_string(count) + " " + std::to_string(b[2]));
    return this;
  }
  void* PutString(VSymbIOClient*, const int32_t* type, const char* text, int32_t length) override {
    // Uses the given length, not a terminator.
    log.push_back("string " + std::to_string(*type) + " " + std::string(text, size_t(length)));
    return this;
  }
  void* PutFloat(VSymbIOClient*, const double* v) override {
    // std::to_string gives six decimals, so 50 logs as "float 50.000000".
    log.push_back("float " + std::to_string(*v));
    return this;
  }
  void* PutInteger(VSymbIOClient*, const int32_t* v) override {
    log.push_back("integer " + std::to_string(*v));
    return this;
  }
  int32_t GetSymbolType(VSymbIOClient*, int32_t* type) override {
    *type = 0;
    return 1;
  }
  int32_t GetValueKind(VSymbIOClient*) override { return 0; }
  int32_t EnumValueTable(VSymbIOClient*, VValueTableEntryProc, HWND) override { return 0; }
  bool GetRangeA(VSymbIOClient*, double* lo, double* hi) override { return Answer(rangeA, lo, hi); }
  bool GetRangeB(VSymbIOClient*, double* lo, double* hi) override { return Answer(rangeB, lo, hi); }

  // A range the host knows, or none (the query fails).
  struct Range {
    bool known;
    double low, high;
  };
  // By default range A answers 0 to 100 and range B fails.
  Range rangeA{true, 0, 100};
  Range rangeB{false, 0, 0};

  // A change on the host's side, delivered to every client.
  void SetInteger(int32_t value) {
    // Iterates a copy, so a client that removes itself during the callback leaves the loop intact.
    for (VSymbIOClient* c : std::vector(clients)) c->IntegerChanged(&value);
  }
  void SetFloat(double value) {
    for (VSymbIOClient* c : std::vector(clients)) c->FloatChanged(&value);
  }
  // What the user entered: the log's put entries.
  std::vector<std::string> Puts() const {
    std::vector<std::string> puts;
    for (const std::string& entry : log)
      if (entry.rfind("integer ", 0) == 0 || entry.rfind("float ", 0) == 0) puts.push_back(entry);
    return puts;
  }

  std::vector<std::string> log;
  std::vector<VSymbIOClient*> clients;

 private:
  static bool Answer(const Range& range, double* lo, double* hi) {
    // An unknown range leaves lo and hi as the caller set them.
    if (range.known) *lo = range.low, *hi = range.high;
    return range.known;
  }

  std::string mName;
};

struct Connection {
  VSymbIOClient* client;
  std::string name;
  HWND panel;
};

class RecordingHost : public VPRTClientControl {
 public:
  // Records every request, even for names never offered, and returns null for those. Only symbols
  // offered before the panel loads get connected.
  VSymbIO* ConnectSymbol(VSymbIOClient* client, const char* name, HWND panel) override {
    connections.push_back({client, name, panel});
    auto it = symbols.find(name);
    if (it == symbols.end()) return nullptr;
    it->second->clients.push_back(client);  // the host registers the client itself
    return it->second.get();
  }
  RecordingSymbIO& Offer(const std::string& name) {
    auto& s = symbols[name];
    // Offering a name again replaces its symbol and destroys the old one, leaving earlier
    // references to it dangling.
    s = std::make_unique<RecordingSymbIO>(name);
    return *s;
  }
  std::vector<Connection> connections;
  std::map<std::string, std::unique_ptr<RecordingSymbIO>> symbols;
};

// ---- the module -------------------------------------------------------------

struct Api {
  void* handle = nullptr;
  PRTMainInitFn MainInit;
  PRTCloseFn Close;
  PRTLoadPanelFn LoadPanel;
  PRTUnLoadPanelFn UnLoadPanel;
  PRTEnableControlFn EnableControl;
  PRTSetAddressableControlValueFn SetAddressableControlValue;
  PRTGetWindowPlacementFn GetWindowPlacement;
  PRTGetPanelFilesFn GetPanelFiles;
  PRTAttachSymbIOClientFn AttachSymbIOClient;
  PRTDetachSymbIOClientsFn DetachSymbIOClients;
  PRTForceUpdateAllWindowsFn ForceUpdateAllWindows;

  template <typename F>
  void Resolve(F& fn, const char* name) {
    // dlsym's result is stored as is; only the handle is checked, in SetUp.
    fn = reinterpret_cast<F>(dlsym(handle, name));
  }
  static Api& Get() {
    // Loaded once per process on first use and kept open. A failed dlopen leaves a null handle,
    // which SetUp reports with dlerror.
    static Api api = [] {
      Api a;
      a.handle = dlopen(PRTAPI_TEST_PATH, RTLD_NOW | RTLD_LOCAL);
      a.Resolve(a.MainInit, "PRTMainInit");
      a.Resolve(a.Close, "PRTClose");
      a.Resolve(a.LoadPanel, "PRTLoadPanel");
      a.Resolve(a.UnLoadPanel, "PRTUnLoadPanel");
      a.Resolve(a.EnableControl, "PRTEnableControl");
      a.Resolve(a.SetAddressableControlValue, "PRTSetAddressableControlValue");
      a.Resolve(a.GetWindowPlacement, "PRTGetWindowPlacement");
      a.Resolve(a.GetPanelFiles, "PRTGetPanelFiles");
      a.Resolve(a.AttachSymbIOClient, "PRTAttachSymbIOClient");
      a.Resolve(a.DetachSymbIOClients, "PRTDetachSymbIOClients");
      a.Resolve(a.ForceUpdateAllWindows, "PRTForceUpdateAllWindows");
      return a;
    }();
    return api;
  }
};

// A visible top-level window at the screen's origin, 800 x 600, for panels.
HWND MakeHostWindow();

std::string Text(HWND w);

// The element windows of a panel, in creation order.
std::vector<HWND> ElementWindows(HWND panel);

inline const char* kHeader = "VPanel 20 300 200 255 255 255 \"Panel A\"\n0 0 0\n0\n";

class PanelsEndToEnd : public ::testing::Test {
 protected:
  // The folder is named after the process id, so every test in one process shares it, and TearDown
  // removes it.
  void SetUp() override {
    ASSERT_NE(api.handle, nullptr) << dlerror();
    dir = std::filesystem::temp_directory_path() / ("prt-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    host = MakeHostWindow();
    ASSERT_EQ(api.MainInit(&control), 1);
  }
  void TearDown() override {
    // The module is closed before its host window is destroyed, and the pump lets the destruction
    // messages run before the folder is removed.
    api.Close();
    DestroyWindow(host);
    prtwin::PumpMessages();
    std::filesystem::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& content) {
    const auto path = dir / name;
    std::ofstream(path) << content;
    return path.string();
  }
  HWND Load(const std::string& file, WINDOWPLACEMENT* placement = nullptr) {
    return api.LoadPanel(file.c_str(), host, placement);
  }

  // A panel of kHeader and `lines`, loaded and painted.
  HWND LoadLines(const std::string& lines) {
    // Always writes panel.tvp, so each call replaces the previous panel file.
    const HWND panel = Load(Write("panel.tvp", std::string(kHeader) + lines));
    prtwin::PumpMessages();
    return panel;
  }
  POINT At(HWND panel, int x, int y) const {
    POINT p{x, y};
    // Converts panel client coordinates to screen coordinates, which the injected input uses.
    ClientToScreen(panel, &p);
    return p;
  }
  COLORREF Pixel(HWND panel, int x, int y) const {
    const POINT p = At(panel, x, y);
    // Reads the host's framebuffer at the screen point, so the panel must already be painted.
    return prtwin::FramebufferPixel(host, p.x, p.y);
  }
  void Press(POINT p) {
    prtwin::InjectMouseDown(prtwin::MouseButton::Left, p);
    prtwin::PumpMessages();
  }
  void Release(POINT p) {
    prtwin::InjectMouseUp(prtwin::MouseButton::Left, p);
    prtwin::PumpMessages();
  }
  void Click(POINT p) {
    Press(p);
    // Both halves pump messages, so the control has handled the click by the time Click returns.
    Release(p);
  }

  Api& api = Api::Get();
  RecordingHost control;
  std::filesystem::path dir;
  HWND host = nullptr;
  prtwin::ScriptedUiResponder responder;
  // Declared after the responder, so it is built after it and torn down before it.
  prtwin::ScopedUiResponder scope{responder};
};

}  // namespace moduletest
