// A host in miniature: loads the built prtapi.so with dlopen and drives it
// through its exported functions only.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "prt/prtapi.h"

namespace {

// Refuses every symbol, for tests that need MainInit but no values.
class FakeClientControl : public VPRTClientControl {
 public:
  VSymbIO* ConnectSymbol(VSymbIOClient*, const char*, HWND) override { return nullptr; }
};

class FakePanelControl : public VPanelControlInterface {
 public:
  // Appends each name followed by a ';' and returns whatever answer holds, so a test can make the
  // host refuse.
  int32_t OpenPanel(const std::string& fileName) override {
    opened += fileName + ";";
    return answer;
  }
  int32_t ClosePanel(const std::string&) override { return 1; }
  void PreparePanelSet() override {}
  std::string opened;
  int32_t answer = 1;
};

// The module's functions, looked up by name as a host does.
struct Module {
  void* handle = nullptr;
  PRTMainInitFn MainInit = nullptr;
  PRTCloseFn Close = nullptr;
  PRTLoadPanelFn LoadPanel = nullptr;
  PRTAPIGetModuleParametersFn GetModuleParameters = nullptr;
  PRTRegisterPanelControlInterfaceFn Register = nullptr;
  PRTUnregisterPanelControlInterfaceFn Unregister = nullptr;
  PRTDeepOpenPanelFn DeepOpen = nullptr;
  PRTGetWindowPlacementFn GetWindowPlacement = nullptr;

  template <typename F>
  void Resolve(F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    // ASSERT_NE in a void helper returns only from Resolve, so Load goes on to the next name after
    // a failure.
    ASSERT_NE(fn, nullptr) << name;
  }

  void Load() {
    handle = dlopen(PRTAPI_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    Resolve(MainInit, "PRTMainInit");
    Resolve(Close, "PRTClose");
    Resolve(LoadPanel, "PRTLoadPanel");
    Resolve(GetModuleParameters, "PRTAPIGetModuleParameters");
    Resolve(Register, "PRTRegisterPanelControlInterface");
    Resolve(Unregister, "PRTUnregisterPanelControlInterface");
    Resolve(DeepOpen, "PRTDeepOpenPanel");
    Resolve(GetWindowPlacement, "PRTGetWindowPlacement");
  }
};

Module& TheModule() {
  static Module module;
  // A failed load leaves the handle null, so the next call tries again.
  if (!module.handle) module.Load();
  return module;
}

class ModuleHost : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(TheModule().handle, nullptr); }
  // Each test ends with Close, including tests that never call MainInit and tests that already
  // closed.
  void TearDown() override { TheModule().Close(); }
  Module& m = TheModule();
  FakeClientControl client;
};

TEST_F(ModuleHost, ExportsTheFifteenFunctionsAndNothingOfItsInnards) {
  for (const char* name :
       {"PRTMainInit", "PRTClose", "PRTLoadPanel", "PRTUnLoadPanel", "PRTDeepOpenPanel", "PRTForceUpdateAllWindows",
        "PRTEnableControl", "PRTSetAddressableControlValue", "PRTGetWindowPlacement", "PRTGetPanelFiles",
        "PRTAPIGetModuleParameters", "PRTRegisterPanelControlInterface", "PRTUnregisterPanelControlInterface",
        "PRTAttachSymbIOClient", "PRTDetachSymbIOClients"})
    EXPECT_NE(dlsym(m.handle, name), nullptr) << name;
  // Internal names, including a mangled function name, must not be found by dlsym.
  for (const char* hidden : {"plist", "gPanelControlInterface", "prtClientControl", "_ZN3prt4FailEPKcS1_S1_i"})
    EXPECT_EQ(dlsym(m.handle, hidden), nullptr) << hidden;
}

struct VersionCase {
  int apiVersion;
  int versionTextSize;
  const char* expectedText;
  BOOL expectedResult;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << "version " << c.apiVersion << ", text size " << c.versionTextSize;
}

class ModuleParameters : public ModuleHost, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ModuleParameters, FillBothBuffersAndAcceptOnlyVersion17) {
  char path[512];
  char text[8];
  // Filling both buffers with '#' makes any byte written past the terminator visible.
  std::memset(path, '#', sizeof path);
  std::memset(text, '#', sizeof text);
  const VersionCase& c = GetParam();
  EXPECT_EQ(m.GetModuleParameters(path, sizeof path, text, c.versionTextSize, c.apiVersion), c.expectedResult);
  const std::string modulePath = path;
  EXPECT_EQ(modulePath.substr(modulePath.rfind('/') + 1), "prtapi.so");
  EXPECT_STREQ(text, c.expectedText);
  EXPECT_EQ(text[std::strlen(c.expectedText) + 1], '#');  // nothing written past the terminator
}

// Only version 17 returns TRUE, yet the version text is filled either way. A size of 2 gives "4.",
// and sizes 0 and -1 still yield an empty string.
INSTANTIATE_TEST_SUITE_P(Versions, ModuleParameters,
                         ::testing::Values(VersionCase{17, 8, "4.1", TRUE}, VersionCase{16, 8, "4.1", FALSE},
                                           VersionCase{18, 3, "4.1", FALSE}, VersionCase{17, 2, "4.", TRUE},
                                           VersionCase{17, 0, "", TRUE}, VersionCase{17, -1, "", TRUE}));

TEST_F(ModuleHost, ModuleParametersWithoutVersionBuffer) {
  char path[512] = {};
  // A null version buffer is accepted and the path is still filled.
  EXPECT_TRUE(m.GetModuleParameters(path, sizeof path, nullptr, 8, 17));
  EXPECT_NE(std::strstr(path, "prtapi.so"), nullptr);
}

TEST_F(ModuleHost, PanelFunctionsBeforeMainInitDoNothing) {
  EXPECT_EQ(m.LoadPanel("panel.tvp", nullptr, nullptr), nullptr);
  WINDOWPLACEMENT placement{};
  EXPECT_EQ(m.GetWindowPlacement("panel.tvp", &placement, nullptr), 0);
}

TEST_F(ModuleHost, MainInitReturnsOneAndCloseTwiceIsHarmless) {
  EXPECT_EQ(m.MainInit(&client), 1);
  m.Close();
  m.Close();
  // After Close, LoadPanel returns null, as it does before MainInit.
  EXPECT_EQ(m.LoadPanel("panel.tvp", nullptr, nullptr), nullptr);
}

TEST_F(ModuleHost, RegisterAndUnregisterThePanelControlInterface) {
  FakePanelControl panels;
  // Register returns the interface it was given; DeepOpen passes each name to OpenPanel and
  // returns its answer.
  EXPECT_EQ(m.Register(&panels), &panels);
  EXPECT_EQ(m.DeepOpen("a.tvp", nullptr), 1);
  panels.answer = 0;
  EXPECT_EQ(m.DeepOpen("b.tvp", nullptr), 0);  // the host refused
  EXPECT_EQ(panels.opened, "a.tvp;b.tvp;");
  EXPECT_EQ(m.Unregister(&panels), 0);
}

using ModuleHostDeathTest = ModuleHost;

TEST_F(ModuleHostDeathTest, UnregisteringAForeignInterfaceEndsTheProcess) {
  FakePanelControl registered, foreign;
  m.Register(&registered);
  // These assertion deaths take the form of exit code 239 and a message naming the failed
  // condition, the file and a line.
  EXPECT_EXIT(m.Unregister(&foreign), ::testing::ExitedWithCode(239),
              "apci == gPanelControlInterface, file prt, line [0-9]+");
  // Runs only in the parent, so the registered interface is released before TearDown.
  m.Unregister(&registered);
}

TEST_F(ModuleHostDeathTest, MainInitWithoutClientControlEndsTheProcess) {
  EXPECT_EXIT(m.MainInit(nullptr), ::testing::ExitedWithCode(239), "prtClientControl, file prt, line [0-9]+");
}

// Every function belongs to the thread that loaded the module; a worker
// thread's call is the host's error and ends the process in the
// assertion's form, before it can touch any state.
TEST_F(ModuleHostDeathTest, ACallFromAnotherThreadEndsTheProcess) {
  ASSERT_EQ(m.MainInit(&client), 1);
  // The death happens in a child process, so the parent's module stays initialised for TearDown's
  // Close.
  EXPECT_EXIT(std::thread([&] { m.LoadPanel("panel.tvp", nullptr, nullptr); }).join(),
              ::testing::ExitedWithCode(239), "calledOnUserInterfaceThread, file prt, line [0-9]+");
  // MainInit is guarded the same way as the panel functions.
  EXPECT_EXIT(std::thread([&] { m.MainInit(&client); }).join(), ::testing::ExitedWithCode(239),
              "calledOnUserInterfaceThread, file prt, line [0-9]+");
}

TEST_F(ModuleHostDeathTest, DeepOpenWithoutInterfaceEndsTheProcess) {
  // DeepOpen with no registered interface fails its assertion instead of returning 0.
  EXPECT_EXIT(m.DeepOpen("a.tvp", nullptr), ::testing::ExitedWithCode(239),
              "gPanelControlInterface != NULL, file prt, line [0-9]+");
}

}  // namespace
