// Frames, the panel service and the store against the real module (its test
// build, which knows one symbol element kind), loaded as prtview loads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client_control.h"
#include "panel_control.h"
#include "panel_windows.h"
#include "platform/ui/scripted_ui_responder.h"
#include "prt_module.h"
#include "prtwin/input_injection.h"
#include "prtwin/screen.h"
#include "symbol_store.h"
#include "test_symbol_kind.h"

namespace prtview {
namespace {

// A function-local static, so every test in the process shares one module, loaded on first use;
// each fixture still runs MainInit in SetUp and Close in TearDown around it.
PrtModule& Module() {
  static PrtModule module(PRTAPI_TEST_PATH);
  return module;
}

// Titles longer than 127 characters come back cut short, because the last byte of the buffer holds
// the terminating zero.
std::string Text(HWND hwnd) {
  char buffer[128] = {};
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

// Follows GW_HWNDNEXT to the last child, which is the element created first because children are
// listed newest first; returns null for a panel without children, since the loop then never runs.
HWND FirstElement(HWND panel) {
  HWND last = GetWindow(panel, GW_CHILD);  // children come newest first
  for (HWND next = last; next; next = GetWindow(next, GW_HWNDNEXT)) last = next;
  return last;
}

// Both panel colours alike, so the background shows in that colour.
std::string PanelText(int width, int height, const std::string& elements = "") {
  // Width and height go into the header line, and element lines follow the fixed lines unchanged;
  // for example, PanelText(300, 200) starts "VPanel 20 300 200 10 120 200".
  return "VPanel 20 " + std::to_string(width) + " " + std::to_string(height) +
         " 10 120 200 \"Panel\"\n10 120 200\n0\n" + elements;
}

// Members are initialised in declaration order, so each one must stay below what it is built from:
// the store needs entries and warnings, clientControl needs the store, frames needs the module,
// and panelControl needs frames and warnings.
class PrtviewPanelFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    dir = std::filesystem::temp_directory_path() / ("prtview-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // If MainInit fails, the fatal assertion ends SetUp, gtest skips the test body, and the panel
    // control interface is never registered.
    ASSERT_EQ(module.MainInit(&clientControl), 1);
    module.RegisterPanelControlInterface(&panelControl);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: frames close while the interface is still registered, then the
    // module closes, and pending window messages are pumped before the folder is removed.
    frames.CloseAll();
    module.UnregisterPanelControlInterface(&panelControl);
    module.Close();
    prtwin::PumpMessages();
    std::filesystem::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& content) {
    const auto path = dir / name;
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << content;
    return path.string();
  }
  // The symbol is owned by the store, so the returned reference lives as long as the fixture.
  Symbol& Declare(const std::string& name, SymbolValue initial) {
    SymbolDeclaration declaration;
    declaration.name = name;
    declaration.initial = std::move(initial);
    return store.Declare(declaration);
  }

  PrtModule& module = Module();
  std::filesystem::path dir;
  std::ostringstream entries, warnings;
  SymbolStore store{entries, warnings};
  ClientControl clientControl{store};
  PanelFrames frames{module};
  PanelControl panelControl{frames, warnings};
  prtwin::ScriptedUiResponder responder;
  // Installs the scripted responder for the whole test; as the last member it is destroyed first.
  prtwin::ScopedUiResponder scope{responder};
};

TEST_F(PrtviewPanelFrames, TheModuleAnswersItsVersion) {
  EXPECT_EQ(module.VersionText(), "4.1");
  // Both sides are canonicalised because the module may report an equivalent path in a different
  // spelling; canonical throws if either path does not exist.
  EXPECT_EQ(std::filesystem::canonical(module.ModuleFileName()), std::filesystem::canonical(PRTAPI_TEST_PATH));
}

TEST_F(PrtviewPanelFrames, AFrameFitsItsPanelAndIsTitledAfterTheFile) {
  ASSERT_EQ(frames.Open(Write("gauges.tvp", PanelText(300, 200))), PanelFrames::OpenResult::Opened);
  ASSERT_EQ(frames.Frames().size(), 1u);
  const PanelFrame& opened = frames.Frames()[0];
  EXPECT_EQ(GetParent(opened.panel), opened.frame);
  EXPECT_EQ(Text(opened.frame), "gauges.tvp");
  EXPECT_TRUE(IsWindowVisible(opened.frame));
  RECT client{};
  GetClientRect(opened.frame, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  RECT expected{0, 0, 300, 200}, window{};
  // Applying the frame style to a 300 by 200 client gives the outer size; only sizes are compared,
  // because the frame's position is not fixed.
  AdjustWindowRect(&expected, PanelFrames::kFrameStyle, FALSE);
  GetWindowRect(opened.frame, &window);
  EXPECT_EQ(window.right - window.left, expected.right - expected.left);
  EXPECT_EQ(window.bottom - window.top, expected.bottom - expected.top);
  // The panel's background fills the whole client area.
  for (const POINT corner : {POINT{0, 0}, POINT{299, 199}}) {
    POINT inFrame = corner;
    // FramebufferPixel takes coordinates from the window's top-left corner, so each client point
    // is turned into screen coordinates and then offset by the window rectangle.
    ClientToScreen(opened.frame, &inFrame);
    EXPECT_EQ(prtwin::FramebufferPixel(opened.frame, inFrame.x - window.left, inFrame.y - window.top),
              RGB(10, 120, 200));
  }
}

TEST_F(PrtviewPanelFrames, FramesSitSideBySideAndEachFileOpensOnce) {
  const std::string a = Write("a.tvp", PanelText(300, 200));
  const std::string b = Write("b.tvp", PanelText(120, 80));
  ASSERT_EQ(frames.Open(a), PanelFrames::OpenResult::Opened);
  ASSERT_EQ(frames.Open(b), PanelFrames::OpenResult::Opened);
  // The extra "." names the same file under a different spelling, and it is still recognised as
  // open.
  EXPECT_EQ(frames.Open((dir / "." / "a.tvp").string()), PanelFrames::OpenResult::AlreadyOpen);
  EXPECT_EQ(frames.Open((dir / "missing.tvp").string()), PanelFrames::OpenResult::NoSuchFile);
  ASSERT_EQ(frames.Frames().size(), 2u);
  RECT first{}, second{}, overlap{};
  GetWindowRect(frames.Frames()[0].frame, &first);
  GetWindowRect(frames.Frames()[1].frame, &second);
  // IntersectRect returns false when the rectangles do not overlap.
  EXPECT_FALSE(IntersectRect(&overlap, &first, &second));
}

TEST_F(PrtviewPanelFrames, PanelsOpenedByTheRuntimeGetFramesOfTheirOwn) {
  const std::string a = Write("a.tvp", PanelText(100, 100));
  // With no parent window, the runtime's request goes through the registered panel control, which
  // opens a frame like frames.Open does.
  EXPECT_EQ(module.DeepOpenPanel(a, nullptr), 1);
  ASSERT_EQ(frames.Frames().size(), 1u);
  // Opening a panel that is already open still reports success (1), but no second frame appears.
  EXPECT_EQ(panelControl.OpenPanel(a), 1);  // open already: not again
  EXPECT_EQ(frames.Frames().size(), 1u);
  const std::string missing = (dir / "missing.tvp").string();
  EXPECT_EQ(module.DeepOpenPanel(missing, nullptr), 0);
  // The failed open is reported as a warning line rather than thrown.
  EXPECT_EQ(warnings.str(), "prtview: " + missing + ": no such panel file\n");
  EXPECT_EQ(panelControl.ClosePanel(a), 1);
  EXPECT_TRUE(frames.Empty());
  // A second close of the same file finds no frame and returns 0.
  EXPECT_EQ(panelControl.ClosePanel(a), 0);
}

TEST_F(PrtviewPanelFrames, ClosingAFrameUnloadsItsPanelFirst) {
  Symbol& speed = Declare("EnvVar:Speed", 0.0);
  // The element line binds the one element to EnvVar:Speed, so opening the panel adds a client to
  // that symbol.
  ASSERT_EQ(frames.Open(Write("a.tvp", PanelText(100, 100, "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"))),
            PanelFrames::OpenResult::Opened);
  // A copy, because the frame list is emptied on close and a reference into it would dangle.
  const PanelFrame opened = frames.Frames()[0];
  EXPECT_EQ(speed.ClientCount(), 1u);
  std::vector<HWND> closed;
  frames.OnClosed([&](HWND frame) { closed.push_back(frame); });
  // SendMessage is synchronous, so the close, the unload and the callback have all finished before
  // the checks below.
  SendMessageA(opened.frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(frames.Empty());
  EXPECT_FALSE(IsWindow(opened.frame));
  EXPECT_FALSE(IsWindow(opened.panel));
  EXPECT_EQ(speed.ClientCount(), 0u);  // the runtime removed its client
  EXPECT_EQ(closed, std::vector<HWND>{opened.frame});
}

TEST_F(PrtviewPanelFrames, ValuesTravelBetweenTheStoreAndThePanels) {
  Symbol& speed = Declare("EnvVar:Speed", 2.5);
  const std::string line = "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n";
  ASSERT_EQ(frames.Open(Write("a.tvp", PanelText(100, 100, line))), PanelFrames::OpenResult::Opened);
  ASSERT_EQ(frames.Open(Write("b.tvp", PanelText(100, 100, line))), PanelFrames::OpenResult::Opened);
  const HWND inA = FirstElement(frames.Frames()[0].panel);
  const HWND inB = FirstElement(frames.Frames()[1].panel);
  EXPECT_EQ(Text(inA), "f:2.5");  // the current value, delivered on attach
  EXPECT_EQ(speed.ClientCount(), 2u);

  // The test element sends the integer 5 as if typed; the store records the entry once and passes
  // its float value on to every other client.
  SendMessageA(inA, kTestSendInteger, 0, 5);  // the user enters 5 on panel A
  EXPECT_EQ(entries.str(), "EnvVar:Speed := 5\n");
  EXPECT_EQ(Text(inB), "f:5");  // the store's float reached panel B

  // SetValue updates every attached client but writes nothing to entries; only user entries are
  // recorded.
  speed.SetValue(7.25);  // as the host changes it: shown everywhere, printed nowhere
  EXPECT_EQ(Text(inA), "f:7.25");
  EXPECT_EQ(Text(inB), "f:7.25");
  EXPECT_EQ(entries.str(), "EnvVar:Speed := 5\n");

  // Only the warning is checked here; what happens to the stored value is not.
  SendMessageA(inB, kTestSendString, 0, 0);  // a string cannot become a float
  EXPECT_EQ(warnings.str(), "prtview: EnvVar:Speed: ignored a string entered for this float symbol\n");
}

}  // namespace
}  // namespace prtview
