// Hosted controls through the module, as a host sees them: the sample
// control library beside the panel file, values both ways between the
// recording host and a gauge, the panel's files, and the library let go
// when the module closes.
#include <dlfcn.h>

#include <filesystem>
#include <set>

#include "module_host_support.h"

namespace {

using namespace moduletest;

constexpr const char* kSampleLibrary = PRT_ACTIVEX_DIR "/SampleControls.so";
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kFace = RGB(240, 240, 240);
// A gauge 200 x 30 at (10, 10) in its panel, bound to a floating-point symbol.
constexpr const char* kGauge = "SymbElemOCX 10 10 200 30 g EnvVar:Speed 0 0 0 1 0 BarGauge@\n";

bool IsLoaded(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

class HostedControls : public PanelsEndToEnd {
 protected:
  void SetUp() override {
    PanelsEndToEnd::SetUp();
    for (const char* file : {"SampleControls.so", "SampleControls.ini"})
      std::filesystem::create_symlink(std::filesystem::path(PRT_ACTIVEX_DIR) / file, dir / file);
  }
};

TEST_F(HostedControls, ValuesTravelBetweenTheHostAndTheControl) {
  RecordingSymbIO& speed = control.Offer("EnvVar:Speed");
  const HWND panel = LoadLines(kGauge);
  speed.SetFloat(42.5);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(panel, 12 + 76, 14), kGreen);  // the bar's first 40 percent
  EXPECT_EQ(Pixel(panel, 12 + 90, 14), kFace);
  Click(At(panel, 10 + 100, 20));  // (100 - 2) / 196 of the range
  EXPECT_EQ(speed.Puts(), std::vector<std::string>{"float 50.000000"});
}

TEST_F(HostedControls, ThePanelsFilesNameTheControlsFoundBesideIt) {
  const HWND panel = LoadLines(kGauge);
  ASSERT_NE(panel, nullptr);
  std::set<std::string> files;
  ASSERT_EQ(api.GetPanelFiles((dir / "panel.tvp").string(), files, false), 1);
  EXPECT_EQ(files, (std::set<std::string>{(dir / "panel.tvp").string(), (dir / "SampleControls.ini").string(),
                                          std::filesystem::canonical(kSampleLibrary).string()}));
}

TEST_F(HostedControls, ClosingTheModuleLetsTheLibraryGo) {
  const HWND panel = LoadLines(kGauge);
  ASSERT_TRUE(IsLoaded(kSampleLibrary));
  api.UnLoadPanel(nullptr, panel);
  api.Close();
  EXPECT_FALSE(IsLoaded(kSampleLibrary));
}

}  // namespace
