// The built prtview run as a process: its exit status, what it prints and
// the pictures it writes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "panel_windows.h"
#include "process_support.h"

namespace prtview {
namespace {

using prtviewtest::ProcessResult;
using prtviewtest::RunProcess;

// Pixels are stored row-major with no padding, and at() uses vector::at, so a point outside the
// picture throws.
struct Picture {
  int width = 0;
  int height = 0;
  COLORREF at(int x, int y) const {
    const uint32_t pixel = pixels.at(size_t(y) * size_t(width) + size_t(x));
    // In cairo's 32-bit image formats red sits in bits 16 to 23, green in bits 8 to 15 and blue in
    // bits 0 to 7; the top byte, alpha, is ignored.
    return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
  }
  std::vector<uint32_t> pixels;
};

std::optional<Picture> ReadPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  // A missing or unreadable file still returns a surface, one in an error state, which must be
  // destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  Picture picture;
  picture.width = cairo_image_surface_get_width(surface);
  picture.height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are copied one by one because the stride can be larger than width times four bytes.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
  cairo_surface_destroy(surface);
  return picture;
}

// The frame around a client area of that size.
RECT FrameAround(int width, int height) {
  RECT rect{0, 0, width, height};
  // left and top become negative by the border sizes, so client point (x, y) sits at (x - left, y
  // - top) in the picture; client (0, 0) lands at (-left, -top).
  AdjustWindowRect(&rect, PanelFrames::kFrameStyle, FALSE);
  return rect;
}

class PrtviewProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the tests of one process in separate folders.
    dir = std::filesystem::temp_directory_path() /
          ("prtview-process-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& content) {
    const auto path = dir / name;
    std::ofstream(path) << content;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Both panel colours alike, so the background shows in that colour.
  std::string Panel(const std::string& name, int width, int height, const std::string& elements = "") {
    return Write(name, "VPanel 20 " + std::to_string(width) + " " + std::to_string(height) +
                           " 10 120 200 \"Panel\"\n10 120 200\n0\n" + elements);
  }
  static ProcessResult Prtview(std::vector<std::string> arguments,
                               std::map<std::string, std::optional<std::string>> environment = {}) {
    // The program path becomes argv[0], which RunProcess uses directly as the file to run.
    arguments.insert(arguments.begin(), PRTVIEW_PATH);
    // The leak checker's list of suppressions would add to what prtview prints.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    // Appended to any options already set, so those still apply.
    environment["LSAN_OPTIONS"] = std::string(leakOptions ? leakOptions : "") + ":print_suppressions=0";
    return RunProcess(arguments, environment);
  }

  std::filesystem::path dir;
};

TEST_F(PrtviewProcess, PngShowsThePanelInAFrameOfItsSize) {
  const std::string panel = Panel("gauges.tvp", 300, 200);
  const ProcessResult run = Prtview({"--png", Path("out.png"), panel});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const std::optional<Picture> picture = ReadPng(Path("out.png"));
  ASSERT_TRUE(picture);
  const RECT frame = FrameAround(300, 200);
  EXPECT_EQ(picture->width, frame.right - frame.left);
  EXPECT_EQ(picture->height, frame.bottom - frame.top);
  // Client corners and centre are the panel's background.
  for (const POINT p : {POINT{0, 0}, POINT{150, 100}, POINT{299, 199}})
    EXPECT_EQ(picture->at(p.x - frame.left, p.y - frame.top), RGB(10, 120, 200)) << p.x << "," << p.y;
  // Picture point (0, 0) is the frame's outer corner, not the client area.
  EXPECT_NE(picture->at(0, 0), RGB(10, 120, 200));  // the frame's border
}

TEST_F(PrtviewProcess, EachPanelGetsItsOwnPicture) {
  // --png may stand among the panels: the first panel gets out.png and the others get -2 and -3,
  // in the order the panels are given.
  const ProcessResult run =
      Prtview({Panel("a.tvp", 300, 200), "--png", Path("out.png"), Panel("b.tvp", 120, 80), Panel("c.tvp", 50, 60)});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const struct {
    const char* file;
    int width, height;
  } expected[] = {{"out.png", 300, 200}, {"out-2.png", 120, 80}, {"out-3.png", 50, 60}};
  for (const auto& e : expected) {
    const std::optional<Picture> picture = ReadPng(Path(e.file));
    ASSERT_TRUE(picture) << e.file;
    const RECT frame = FrameAround(e.width, e.height);
    EXPECT_EQ(picture->width, frame.right - frame.left) << e.file;
    EXPECT_EQ(picture->height, frame.bottom - frame.top) << e.file;
  }
}

TEST_F(PrtviewProcess, HelpPrintsTheUsage) {
  const ProcessResult run = Prtview({"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out.rfind("usage: prtview [options] PANEL.tvp...\n", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(PrtviewProcess, MistakesGetOneLineAndStatusTwo) {
  const std::string panel = Panel("a.tvp", 100, 100);
  const std::string symbols = Write("symbols.txt", "# symbols\nEnvVar:Speed float 1 0 10\nEnvVar:Gear integr 1\n");
  const std::string goodSymbols = Write("good.txt", "EnvVar:Speed float 1 0 10\n");
  // The bad type holds an escape sequence and a NUL byte, and the expected message shows them as
  // \x1B and \x00.
  const std::string controls = Write("controls.txt", std::string("x integ\x1b[2Jr") + '\0' + "al 1\n");
  const std::string fifo = Path("fifo.txt");
  // Both this FIFO and /dev/zero are refused as symbol files, because neither is a regular file.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string png = Path("out.png");
  const struct {
    std::vector<std::string> arguments;
    std::string line;
  } cases[] = {
      {{"--png", png, Path("missing.tvp")}, "prtview: " + Path("missing.tvp") + ": no such panel file\n"},
      {{"--foo", panel}, "prtview: unknown option --foo\n"},
      {{}, "prtview: no panel file given (prtview --help shows the usage)\n"},
      {{"--png", png, "--symbols", symbols, panel},
       "prtview: " + symbols + ":3: unknown type \"integr\" (integer, float, string or data)\n"},
      {{"--png", png, "--symbols", controls, panel},
       "prtview: " + controls + ":1: unknown type \"integ\\x1B[2Jr\\x00al\" (integer, float, string or data)\n"},
      {{"--png", png, "--symbols", fifo, panel},
       "prtview: " + fifo + ": cannot read the symbol file (is not a regular file)\n"},
      {{"--png", png, "--symbols", "/dev/zero", panel},
       "prtview: /dev/zero: cannot read the symbol file (is not a regular file)\n"},
      {{"--png", png, "--symbols", goodSymbols, "--set", "EnvVar:Speed=fast", panel},
       "prtview: --set EnvVar:Speed=fast: bad float value \"fast\" (a finite number expected)\n"},
      {{"--png", png, "--set", "EnvVar:Other=1.5", panel},
       "prtview: --set EnvVar:Other=1.5: bad integer value \"1.5\" (a 32-bit integer expected)\n"},
      {{"--png", png, "--module", Path("none.so"), panel}, "prtview: " + Path("none.so") + ": no such module\n"},
      {{"--png", png, "--module", PLATFORM_LIBRARY_PATH, panel},
       std::string("prtview: ") + PLATFORM_LIBRARY_PATH + ": not a panel runtime module (it does not export PRTMainInit)\n"},
      {{"--png", png, "--module", OLD_VERSION_MODULE_PATH, panel},
       std::string("prtview: ") + OLD_VERSION_MODULE_PATH +
           ": the module does not speak interface version 17 (its version is \"3.9\")\n"},
  };
  // Every mistake must end with status 2, exactly the expected single line on standard error, and
  // nothing on standard output.
  for (const auto& c : cases) {
    const ProcessResult run = Prtview(c.arguments);
    EXPECT_EQ(run.exitStatus, 2) << c.line;
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "") << c.line;
  }
  // None of the failing runs may leave a picture behind.
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(PrtviewProcess, AFileThatIsNoModuleIsRefused) {
  const std::string panel = Panel("a.tvp", 100, 100);
  const ProcessResult run = Prtview({"--png", Path("out.png"), "--module", panel, panel});
  EXPECT_EQ(run.exitStatus, 2);
  // Only the prefix is checked, because the loader's reason inside the parentheses is not fixed
  // text; the newline count makes sure it is a single line.
  EXPECT_EQ(run.err.rfind("prtview: " + panel + ": cannot load the module (", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST_F(PrtviewProcess, WithoutPngItNeedsADisplay) {
  // nullopt removes DISPLAY from the child's environment, and without --png that run must fail.
  const ProcessResult run = Prtview({Panel("a.tvp", 100, 100)}, {{"DISPLAY", std::nullopt}});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "prtview: cannot open the X display; give --png FILE to render without one\n");
}

TEST_F(PrtviewProcess, SetChangesValuesWithoutPrintingThem) {
  const std::string symbols = Write("symbols.txt",
                                    "EnvVar:Speed float 1 0 10\n"
                                    "EnvVar:Label string \"x\"\n"
                                    "EnvVar:Frame data 00\n");
  const std::string panel = Panel("a.tvp", 100, 100,
                                  "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"
                                  "ElemTestSymbol 20 0 10 10 b EnvVar:Label 0 0 0\n"
                                  "ElemTestSymbol 40 0 10 10 c EnvVar:Gear 0 0 0\n");
  // EnvVar:Gear is not in the symbol file; the mistakes test shows that a symbol not declared
  // there takes integer values, so -3 is accepted.
  const ProcessResult run = Prtview({"--module", PRTAPI_TEST_PATH, "--symbols", symbols, "--set", "EnvVar:Speed=7.5",
                                     "--set", "EnvVar:Label=\"a b\"", "--set", "EnvVar:Frame=01 ff", "--set",
                                     "EnvVar:Gear=-3", "--png", Path("out.png"), panel});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");  // only values the user enters are printed
  EXPECT_EQ(run.err, "");
}

TEST_F(PrtviewProcess, ScriptedStepsAndTheSimulationRunBeforeThePicture) {
  const std::string panel = Panel("a.tvp", 100, 100, "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n");
  // The click at 5,5 falls inside the element at 0,0 that is 10 by 10; the steps must be carried
  // out before the picture is written.
  const ProcessResult run =
      Prtview({"--module", PRTAPI_TEST_PATH, "--simulate=50", "--click", "5,5", "--key", "Q", "--key", "Return",
               "--key", ".", "--wait", "120", "--png", Path("out.png"), panel});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(ReadPng(Path("out.png")));
}

TEST_F(PrtviewProcess, ControlSetsTheTextOfTheNamedAddressableControlsOfAPanel) {
  const std::string panel = Panel("a.tvp", 200, 60,
                                  "ElemAddressableControl 10 10 180 24 Status 0 0 -16 0 0 0 700 0 0 0 0 0 0 0 0 "
                                  "\"Arial\"\n");
  // "panel/status" matches the panel titled "Panel" and the control named "Status", so these names
  // are matched regardless of letter case.
  const ProcessResult shown = Prtview({"--control", "panel/status=WWWWWWWWWWWW", "--png", Path("set.png"), panel});
  ASSERT_EQ(shown.exitStatus, 0) << shown.err;
  const ProcessResult plain = Prtview({"--png", Path("plain.png"), panel});
  ASSERT_EQ(plain.exitStatus, 0) << plain.err;
  // The long text reaches far beyond the name "Status" in black.
  const RECT frame = FrameAround(200, 60);
  // Scans x 120 to 184 and y 12 to 31, inside the control's box but to the right of where its own
  // name ends.
  const auto blackNear = [&](const Picture& picture) {
    for (int x = 120; x < 185; ++x)
      for (int y = 12; y < 32; ++y)
        if (picture.at(x - frame.left, y - frame.top) == RGB(0, 0, 0)) return true;
    return false;
  };
  EXPECT_TRUE(blackNear(*ReadPng(Path("set.png"))));
  EXPECT_FALSE(blackNear(*ReadPng(Path("plain.png"))));

  const ProcessResult unknown = Prtview({"--control", "Other/Status=x", "--png", Path("x.png"), panel});
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_EQ(unknown.err, "prtview: --control Other/Status=x: no panel titled \"Other\" is open\n");
}

TEST_F(PrtviewProcess, MessageBoxesOfTheRuntimeGoToStandardError) {
  // A header the reader refuses: the runtime says so in a message box.
  const std::string panel = Write("bad.tvp", "not a panel\n");
  // --answer ok answers the runtime's message box; the box text goes to standard error and the run
  // still exits with 0.
  const ProcessResult run = Prtview({"--answer", "ok", "--png", Path("out.png"), panel});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err.rfind("[message box] ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("bad.tvp"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace prtview
