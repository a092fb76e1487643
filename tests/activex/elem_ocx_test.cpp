// ActiveX elements on real panels: values both ways through the control's
// dispatch interface, hold value, the limit functions, stored state, and
// controls that cannot be made, which show the failure display.
#include <dlfcn.h>

#include <filesystem>

#include "activex/control_test_support.h"
#include "activex/ocx_host_window.h"
#include "activex/ocx_manager.h"
#include "activex/ocx_storage_manager.h"
#include "activex_panel_support.h"
#include "common/recording_diagnostics.h"
#include "prtwin/com.h"
#include "prtwin/input_injection.h"
#include "runtime/panel_list.h"

namespace {

using activextest::ActiveXPanel;
using activextest::ControlSections;
using activextest::GaugeFunctions;

// Class identifiers as the description files write them, without braces. kGaugeClass names the
// same class as the CLSID built in StoredGaugeState and in the other test file.
constexpr const char* kGaugeClass = "3E803E85-804C-4B1C-8B4E-8EDCABA840A4";
constexpr const char* kIndicatorClass = "B4A83802-4857-4D13-B91F-8BE52087B055";
// Colours the tests expect at probed pixels. kFace is what is seen where the bar does not reach.
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(224, 224, 0);
constexpr COLORREF kFace = RGB(240, 240, 240);

// A gauge 200 x 30, by default at (10, 10): its bar starts at x = 12 and is 196 long.
std::string Gauge(const std::string& reference, const std::string& range, const std::string& end, int hold = 0,
                  const std::string& place = "10 10 200 30") {
  // The fields are place, element name, reference, `range`, a fixed 1, `hold` and `end`. `end`
  // names the control, as in "BarGauge@", and may carry stored state after the "@".
  return "SymbElemOCX " + place + " g " + reference + " " + range + " 1 " + std::to_string(hold) + " " + end + "\n";
}

// The bar's colour at `fraction` of its length, above the value's text.
int BarX(double fraction) { return 12 + static_cast<int>(fraction * 196); }
constexpr int kBarY = 14;

// A bar gauge's state, its value at half its range in bar colour `color`,
// as OCX<number>_Properties lines.
std::string StoredGaugeState(int number, COLORREF color) {
  activextest::SampleLibrary library;
  const prtwin::ComPtr<IUnknown> gauge = library.Create(CLSID{
      0x3E803E85, 0x804C, 0x4B1C, {0x8B, 0x4E, 0x8E, 0xDC, 0xAB, 0xA8, 0x40, 0xA4}});
  prtwin::ComPtr<ILockBytes> bytes;
  prtwin::ComPtr<IStorage> storage;
  // The state is built in memory: a compound file on a global memory block, whose bytes are read
  // back afterwards.
  CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive());
  StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                               storage.Receive());
  const auto persist = gauge.As<IPersistStorage>();
  persist->InitNew(storage.Get());
  activextest::Put(gauge.Get(), u"BarColor", activextest::I4(static_cast<LONG>(color)));
  activextest::Put(gauge.Get(), u"Value", activextest::R8(50));
  // Both properties are set after InitNew and before Save, so the saved storage holds them.
  persist->Save(storage.Get(), TRUE);
  storage->Commit(0);
  // The storage is committed and released before the size of the bytes is read.
  storage.Reset();
  STATSTG status{};
  bytes->Stat(&status, STATFLAG_NONAME);
  std::string state(status.cbSize.QuadPart, '\0');
  ULONG read = 0;
  bytes->ReadAt(ULARGE_INTEGER{}, state.data(), static_cast<ULONG>(state.size()), &read);
  std::string lines = "[OCX" + std::to_string(number) + "_Properties]\n";
  // Each key holds up to 100 bytes as 200 hex digits, with keys counting from 1. For example, 250
  // bytes give keys 1, 2 and 3 holding 100, 100 and 50 bytes.
  for (size_t at = 0, key = 1; at < state.size(); at += 100, ++key) {
    lines += std::to_string(key) + "=";
    for (size_t i = at; i < state.size() && i < at + 100; ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(state[i]));
      lines += hex;
    }
    lines += "\n";
  }
  return lines;
}

// What the recording gauges of the faulty library were called with.
std::string RecordedCalls(bool clear = false) {
  // RTLD_NOLOAD gives a handle only when the library is already loaded, and never loads it. The
  // dlclose below gives that reference back.
  void* library = dlopen(activextest::kFaultyLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return "(not loaded)";
  const auto calls = reinterpret_cast<const char* (*)()>(dlsym(library, "FaultyControlsCalls"));
  const auto clearCalls = reinterpret_cast<void (*)()>(dlsym(library, "FaultyControlsClearCalls"));
  // The text is copied into a string before the record is cleared.
  std::string text = calls();
  if (clear) clearCalls();
  dlclose(library);
  return text;
}

bool IsLoaded(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

class ElemOCXTest : public ActiveXPanel {
 protected:
  double ControlValue(VElem* element) {
    const std::optional<VSymbValue> value = WrapperOf(element)->GetValue();
    // -1 when the wrapper reports no value.
    return value ? value->GetFloat() : -1;
  }
  // The failure display shows its red frame at the host window's corner.
  bool ShowsFailure(VElem* element) const {
    RECT host{};
    // Only the pixel at the top-left of the host window's rectangle is probed.
    GetWindowRect(WrapperOf(element)->GetHostWindow(), &host);
    return Pixel(host.left, host.top) == VOCXHostWindow::kFailureColor;
  }
  void DescribeFaulty(const std::string& controls, int count) { Describe("Faulty.ini", "FaultyControls.so", count, controls); }
};

TEST_F(ElemOCXTest, HostValueReachesTheControl) {
  VElem* gauge = LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "BarGauge@"));
  ASSERT_TRUE(WrapperOf(gauge)->IsCreated());
  symbols.Symbol("EnvVar:Speed").SetFloat(42.5);
  prtwin::PumpMessages();
  // The value reaches the control unchanged, and the bar ends between the probes at x = 90 and x =
  // 100.
  EXPECT_EQ(ControlValue(gauge), 42.5);
  EXPECT_EQ(Pixel(BarX(0.40), kBarY), kGreen);
  EXPECT_EQ(Pixel(BarX(0.45), kBarY), kFace);
}

TEST_F(ElemOCXTest, ClickSendsTheEventsValue) {
  LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "BarGauge@"));
  // The click lands at panel x 110, which is bar position 110 - 12 = 98 of 196, half the bar. The
  // event's value reaches the symbol as exactly one put.
  Click(10 + 100, 20);  // (100 - 2) / 196 of the range
  EXPECT_EQ(symbols.Symbol("EnvVar:Speed").puts, std::vector<std::string>{"float 50"});
}

TEST_F(ElemOCXTest, WithoutAnEventParameterTheValueIsReadBack) {
  DescribeFaulty(ControlSections(1, "ReadBack", "6C1E1E41-2B7A-4E0C-9F10-3A550B6E7103", GaugeFunctions(1, 0)), 1);
  LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "ReadBack@"));
  // Clearing drops the calls made while loading, so only the click's calls remain.
  RecordedCalls(true);
  Click(10 + 100, 20);
  // With UseRetVal=0 from GaugeFunctions(1, 0), the element reads the property back instead of
  // taking the event's argument.
  EXPECT_EQ(symbols.Symbol("EnvVar:Speed").puts, std::vector<std::string>{"float 50"});
  EXPECT_EQ(RecordedCalls(), "1 flags=2 named= args=\n");  // the property get after the event
}

TEST_F(ElemOCXTest, FloatIntoALongParameterIsTruncated) {
  Describe("Lamp.ini", "SampleControls.so", 1,
           ControlSections(1, "Lamp", kIndicatorClass,
                           "[control1_SetPropFunc]\nName=Level\nNumberOfParameters=1\nparameter1_type=VT_I4\n"
                           "ValExchangeParameter=1\n[control1_GetPropFunc]\nName=Level\nNumberOfParameters=0\n"
                           "RetVal_type=VT_I4\n"));
  VElem* lamp = LoadPanel("SymbElemOCX 10 10 30 30 l EnvVar:Level 0 0 0 1 0 Lamp@\n");
  symbols.Symbol("EnvVar:Level").SetFloat(2.9);
  prtwin::PumpMessages();
  // In the VT_I4 set parameter, 2.9 is truncated to 2, unlike VVariantWrapper's rounding of 2.9 to
  // 3.
  EXPECT_EQ(ControlValue(lamp), 2.0);
  EXPECT_EQ(Pixel(25, 25), kYellow);
}

TEST_F(ElemOCXTest, APropertyPutNamesItsValueAMethodDoesNot) {
  DescribeFaulty(ControlSections(1, "Property", "6C1E1E41-2B7A-4E0C-9F10-3A550B6E7103", GaugeFunctions(1)) +
                     ControlSections(2, "Method", "6C1E1E41-2B7A-4E0C-9F10-3A550B6E7103",
                                     "[control2_SetPropFunc]\nName=SetAlarm\nNumberOfParameters=1\n"
                                     "parameter1_type=VT_BOOL\nValExchangeParameter=1\n"),
                 2);
  LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "Property@") +
            "SymbElemOCX 10 50 200 30 m EnvVar:Alarm 0 0 0 0 0 Method@\n");
  // Calls made while loading are dropped first.
  RecordedCalls(true);
  symbols.Symbol("EnvVar:Speed").SetFloat(7);
  symbols.Symbol("EnvVar:Alarm").SetInteger(1);
  // flags=4 is DISPATCH_PROPERTYPUT with the named identifier -3, DISPID_PROPERTYPUT. flags=1 is
  // DISPATCH_METHOD with no named argument. 1 and 4 are the identifiers the control gives its
  // Value and SetAlarm.
  EXPECT_EQ(RecordedCalls(), "1 flags=4 named=-3, args=R8:7,\n4 flags=1 named= args=BOOL:1,\n");
}

TEST_F(ElemOCXTest, HoldValueUndoesTheControlsOwnChanges) {
  VElem* gauge = LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "BarGauge@", 1));
  // An element with hold value takes no input.
  EXPECT_FALSE(gauge->IsInputElement());
  symbols.Symbol("EnvVar:Speed").SetFloat(30);
  // The click at x = 170 would move the bar to (170 - 12) / 196, about 80% of its length. Hold
  // sets the control back to 30 and writes nothing to the symbol.
  Click(10 + 160, 20);
  EXPECT_EQ(ControlValue(gauge), 30);
  EXPECT_TRUE(symbols.Symbol("EnvVar:Speed").puts.empty());
  // With the value back at 30, x = 110 lies beyond the bar's end.
  EXPECT_EQ(Pixel(BarX(0.5), kBarY), kFace);
}

TEST_F(ElemOCXTest, RangeACallsTheLimitFunctions) {
  controlstest::HostSymbol& speed = symbols.Symbol("EnvVar:Speed");
  speed.rangeLow = 20;
  speed.rangeHigh = 80;
  // The range's third field set to 1 turns the limit functions on, with the symbol's range 20 to
  // 80 as the limits.
  VElem* gauge = LoadPanel(Gauge("EnvVar:Speed", "0 0 1", "BarGauge@"));
  IUnknown* control = WrapperOf(gauge)->GetControlUnknown();
  const struct {
    double value;
    const char* alarm;
    COLORREF bar;
  } kSteps[] = {{50, "BOOL:0", kGreen}, {90, "BOOL:-1", kRed}, {50, "BOOL:0", kGreen}, {10, "BOOL:-1", kRed}};
  for (const auto& step : kSteps) {
    speed.SetFloat(step.value);
    prtwin::PumpMessages();
    EXPECT_EQ(activextest::Get(control, u"Alarm"), step.alarm) << step.value;
    EXPECT_EQ(Pixel(BarX(0.05), kBarY), step.bar) << step.value;
  }
}

TEST_F(ElemOCXTest, ASignalIsNeverWritten) {
  // A reference under "Bus:Signal:" makes a display-only element.
  VElem* gauge = LoadPanel(Gauge("Bus:Signal:Speed", "0 0 0", "BarGauge@"));
  EXPECT_FALSE(gauge->IsInputElement());
  Click(10 + 100, 20);
  EXPECT_TRUE(symbols.Symbol("Bus:Signal:Speed").puts.empty());
}

TEST_F(ElemOCXTest, StoredStateGivesTheControlItsLook) {
  const struct {
    const char* label;
    std::string line;
    std::string sections;
    POINT probe;
    COLORREF color;
  } kCases[] = {
      {"inline stream", "ElemOCX 10 10 30 30 l Indicator@50525449010003000000\n", "", {25, 25}, kRed},
      {"sections stream", "ElemOCX 10 10 30 30 l 1\n", "[OCX1]\nName=Indicator\n[OCX1_Properties]\n1=5052544901\n2=0002000000\n",
       {25, 25}, kYellow},
      {"sections storage", "ElemOCX 10 10 200 30 g 1\n", "[OCX1]\nName=BarGauge\n" + StoredGaugeState(1, kBlue),
       {BarX(0.1), kBarY}, kBlue},
  };
  // The cases give the state inline after "@", in an OCX section's properties stream, and as a
  // storage made by StoredGaugeState. Each panel is unloaded before the next one loads.
  for (const auto& c : kCases) {
    VElem* element = LoadPanel(c.line, c.sections);
    EXPECT_TRUE(WrapperOf(element)->IsCreated()) << c.label;
    EXPECT_EQ(Pixel(c.probe.x, c.probe.y), c.color) << c.label;
    panels->Unload(nullptr, panel);
  }
}

TEST_F(ElemOCXTest, OnlyControlsBeforeTheFirstMissingNumberAreKnown) {
  // OCX2 is missing, so OCX3 is never read and the line naming control 3 is refused.
  const std::string sections = "[OCX1]\nName=Indicator\n[OCX3]\nName=BarGauge\n";
  LoadPanel("ElemOCX 10 10 30 30 a 1\nElemOCX 50 10 200 30 c 3\n", sections);
  EXPECT_EQ(Elements().size(), 1u);
  ASSERT_EQ(responder.MessageBoxRequests().size(), 1u);  // the reader's bad line
  EXPECT_NE(responder.MessageBoxRequests()[0].text.find("5."), std::string::npos);  // the second element line
}

TEST_F(ElemOCXTest, UnchangedFilesKeepTheirCachedState) {
  const std::string first = "[OCX1]\nName=Indicator\n[OCX1_Properties]\n1=50525449010001000000\n";
  const std::string second = "[OCX1]\nName=Indicator\n[OCX1_Properties]\n1=50525449010003000000\n";
  // All write times are set relative to this one start, so equal `second` arguments give equal
  // times.
  const auto start = std::filesystem::file_time_type::clock::now();
  // The stored level the cache holds after loading the panel with
  // `sections`, written with the time `second` seconds after the start.
  const auto level = [&](const std::string& sections, int second) {
    const std::string path =
        dir.Write("cached.tvp", "VPanel 20 300 200 0 0 0 \"T\"\n0 0 0\n0\nElemOCX 10 10 30 30 l 1\n@\n" + sections);
    std::filesystem::last_write_time(path, start + std::chrono::seconds(second));
    panel = panels->Load(path.c_str(), host, nullptr);
    const VMemFile* cached = VOCXStorageManager::Instance().CachedState(path, 1);
    // Reads the byte at index 6 of a 10-byte cached state; any other length, or no cached state,
    // gives -1.
    const int value = cached && cached->GetLength() == 10 ? cached->Data()[6] : -1;
    panels->Unload(nullptr, panel);
    return value;
  };
  // At time 1 the first state is cached.
  EXPECT_EQ(level(first, 1), 1);
  EXPECT_EQ(level(second, 2), 3);  // a new time: read again
  // The time equals the previous one, so the cache keeps the second state although the file now
  // holds the first.
  EXPECT_EQ(level(first, 2), 3);   // written again, but with the same time
  // A new time, 3, makes the cache read the first state again.
  EXPECT_EQ(level(first, 3), 1);
}

TEST_F(ElemOCXTest, FaultyControlsShowTheFailureDisplayAndOneBoxEach) {
  Describe("Missing.ini", "Missing.so", 1, ControlSections(1, "NoLibrary", kGaugeClass, GaugeFunctions(1)));
  Describe("Mismatch.ini", "SampleControls.so", 1,
           ControlSections(1, "Mismatch", kGaugeClass,
                           "[control1_SetPropFunc]\nName=Value\nNumberOfParameters=1\nparameter1_type=VT_BSTR\n"
                           "ValExchangeParameter=1\n"));
  // Two elements name the unknown "Nowhere", one names a control whose library is missing, and one
  // a control whose set parameter type differs from the gauge's real. The fifth is a working
  // gauge.
  const std::string lines = "SymbElemOCX 10 10 200 30 a EnvVar:A 0 0 0 1 0 Nowhere@\n"
                            "SymbElemOCX 10 50 200 30 b EnvVar:B 0 0 0 1 0 Nowhere@\n"
                            "SymbElemOCX 10 90 200 30 c EnvVar:C 0 0 0 1 0 NoLibrary@\n"
                            "SymbElemOCX 10 130 200 30 d EnvVar:D 0 0 0 1 0 Mismatch@\n" +
                            Gauge("EnvVar:Speed", "0 0 0", "BarGauge@", 0, "10 170 200 30");
  // Loading twice checks that failures and boxes return on a reload, not only on the first load.
  for (int load = 1; load <= 2; ++load) {
    LoadPanel(lines);
    const std::vector<VElem*> elements = Elements();
    ASSERT_EQ(elements.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(ShowsFailure(elements[i])) << i;
    // Four failing elements add three boxes per load, so the two "Nowhere" elements share one box.
    EXPECT_EQ(ManagerBoxes(), 3 * load);
    symbols.Symbol("EnvVar:Speed").SetFloat(100);
    // The working gauge still takes values beside the failing ones.
    EXPECT_EQ(ControlValue(elements[4]), 100);
    panels->Unload(nullptr, panel);
  }
}

TEST_F(ElemOCXTest, ProblemsReachTheDiagnosticChannelAtTheirLines) {
  commontest::RecordingDiagnostics diagnostics;
  // The first element names an unknown control. The second carries the state "5G", which is not
  // hexadecimal text.
  LoadPanel("ElemOCX 10 10 200 30 a Nowhere@\nElemOCX 10 50 30 30 b Indicator@5G\n");
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  // Three warnings but two boxes: both box texts are also heard as diagnostics at their element's
  // line.
  ASSERT_EQ(diagnostics.heard.size(), 3u);
  ASSERT_EQ(boxes.size(), 2u);
  // The first box comes from registering, before the element exists; the
  // second from making the control.
  const struct {
    int line;
    const char* element;
    std::string text;
  } kExpected[] = {{4, "a", boxes[0].text},
                   {5, "b", "the stored state of control \"Indicator\" is not hexadecimal text; the control is not shown"},
                   {5, "b", boxes[1].text}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(diagnostics.heard[i].severity, prtwin::DiagnosticSeverity::Warning) << i;
    EXPECT_EQ(diagnostics.heard[i].line, kExpected[i].line) << i;
    EXPECT_EQ(diagnostics.heard[i].element, kExpected[i].element) << i;
    EXPECT_EQ(diagnostics.heard[i].message, kExpected[i].text) << i;
  }
  // The registration box names the unknown control.
  EXPECT_NE(boxes[0].text.find("Nowhere"), std::string::npos);
}

TEST_F(ElemOCXTest, BadStoredStatesAndMisbehavingControlsNeverCrash) {
  DescribeFaulty(ControlSections(1, "NoVerb", "6C1E1E41-2B7A-4E0C-9F10-3A550B6E7101", GaugeFunctions(1)) +
                     ControlSections(2, "Windowless", "6C1E1E41-2B7A-4E0C-9F10-3A550B6E7102", GaugeFunctions(2)),
                 2);
  // Each line has 254 hex digits, or 127 bytes, so 10 * 1024 * 1024 / 127 = 82565 keys make about
  // 10 MB of state.
  const std::string huge = [] {
    std::string lines = "[OCX1]\nName=Indicator\n[OCX1_Properties]\n";
    const std::string line(254, '0');
    for (int key = 1; key <= 10 * 1024 * 1024 / 127; ++key) lines += std::to_string(key) + "=" + line + "\n";
    return lines;
  }();
  const struct {
    const char* label;
    std::string line;
    std::string sections;
  } kCases[] = {
      {"odd digits", "ElemOCX 10 10 30 30 l Indicator@505254490100020000000", ""},
      {"no hex digits", "ElemOCX 10 10 30 30 l Indicator@5052544901000200000G", ""},
      {"10 MB of state", "ElemOCX 10 10 30 30 l 1", huge},
      {"no compound file", "ElemOCX 10 10 200 30 g BarGauge@50525447010000", ""},
      {"DoVerb fails", "ElemOCX 10 10 200 30 g NoVerb@", ""},
      {"window thrown away", "ElemOCX 10 10 200 30 g Windowless@", ""},
  };
  // Every case must still load an element, which is not created and shows the failure display. The
  // cases are stored states that are not whole hex, too large or not a compound file, and faulty
  // controls whose DoVerb fails or whose window goes away.
  for (const auto& c : kCases) {
    VElem* element = LoadPanel(c.line + "\n", c.sections);
    ASSERT_NE(element, nullptr) << c.label;
    EXPECT_FALSE(WrapperOf(element)->IsCreated()) << c.label;
    EXPECT_TRUE(ShowsFailure(element)) << c.label;
    panels->Unload(nullptr, panel);
  }
}

TEST_F(ElemOCXTest, DisablingTheElementDisablesEveryWindowOfIt) {
  VElem* gauge = LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "BarGauge@"));
  VOCXWrapper* wrapper = WrapperOf(gauge);
  // The control's window starts enabled, so the later checks see a real change.
  ASSERT_TRUE(IsWindowEnabled(wrapper->GetControlWindow()));
  // Disabling by element name reaches both the host window and the control's own window; enabling
  // restores both.
  List().EnableByName("g", false);
  EXPECT_FALSE(IsWindowEnabled(wrapper->GetHostWindow()));
  EXPECT_FALSE(IsWindowEnabled(wrapper->GetControlWindow()));
  List().EnableByName("g", true);
  EXPECT_TRUE(IsWindowEnabled(wrapper->GetHostWindow()));
  EXPECT_TRUE(IsWindowEnabled(wrapper->GetControlWindow()));
}

TEST_F(ElemOCXTest, PrintingDrawsThroughTheViewObject) {
  // The stored state makes the bar blue and sets the value to half the range.
  VElem* gauge = LoadPanel("ElemOCX 10 10 200 30 g 1\n", "[OCX1]\nName=BarGauge\n" + StoredGaugeState(1, kBlue));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(240, 60, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // The element is printed with its top-left at (20, 20) in the bitmap.
  gauge->Print(dc, 20, 20);
  // At half value the bar spans element x 2 to 2 + 98 = 100, so x 10 lies in it and x 190 beyond
  // it. y 4 is kBarY measured from the element's top.
  EXPECT_EQ(GetPixel(dc, 20 + 10, 20 + 4), kBlue);
  EXPECT_EQ(GetPixel(dc, 20 + 190, 20 + 4), kFace);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(ElemOCXTest, ThePanelsFilesNameTheControlsFoundBesideIt) {
  LoadPanel(Gauge("EnvVar:Speed", "0 0 0", "BarGauge@"));
  std::set<std::string> files;
  CollectPanelFiles(dir.PathOf("panel.tvp"), files, false);
  EXPECT_TRUE(files.contains(dir.PathOf("SampleControls.ini")));
  // SetUp linked the library into the panel's folder; canonical resolves that link, so the
  // collected name is the real library's path.
  EXPECT_TRUE(files.contains(std::filesystem::canonical(activextest::kSampleLibrary).string()));
}

TEST_F(ElemOCXTest, ReloadingAThousandTimesGivesTheLibraryBack) {
  const std::string lines = Gauge("EnvVar:Speed", "0 0 0", "BarGauge@") +
                            "ElemOCX 10 50 30 30 l Indicator@50525449010003000000\n";
  // Each cycle loads and unloads both controls, so every reference the panel takes on the gauge
  // must be given back for the checks below to hold.
  for (int cycle = 0; cycle < 1000; ++cycle) {
    LoadPanel(lines);
    ASSERT_EQ(Elements().size(), 2u);
    panels->Unload(nullptr, panel);
  }
  VOCXManager& manager = VOCXManager::Instance();
  ASSERT_TRUE(manager.ReferenceCount("BarGauge"));
  // After the last unload no element uses the gauge, but its library is still loaded.
  EXPECT_EQ(manager.ReferenceCount("BarGauge")->mCount, 0);
  EXPECT_TRUE(IsLoaded(activextest::kSampleLibrary));
  // The library is unloaded only when the manager frees unused modules.
  manager.FreeAllUnusedModules();
  EXPECT_FALSE(IsLoaded(activextest::kSampleLibrary));
}

}  // namespace
