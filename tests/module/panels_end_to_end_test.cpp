// Panels driven end to end through the module's exported functions, with a
// recording host. The module is the test build, which knows one extra
// symbol element kind (ElemTestSymbol) whose window text shows its value.
#include <sys/stat.h>

#include <set>
#include <thread>

#include "module_host_support.h"
#include "test_symbol_kind.h"

namespace {

using namespace moduletest;

TEST_F(PanelsEndToEnd, OneClientAndOneConnectionPerDistinctSymbol) {
  const std::string file = Write("a.tvp", std::string(kHeader) +
                                              "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"
                                              "ElemTestSymbol 20 0 10 10 b EnvVar:Speed 0 0 0\n"
                                              "ElemTestSymbol 40 0 10 10 c <none> 0 0 0\n"
                                              "ElemTestSymbol 60 0 10 10 d EnvVar:Gear 0 0 0\n");
  const HWND panel = Load(file);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(control.connections.size(), 2u);
  EXPECT_EQ(control.connections[0].name, "EnvVar:Speed");
  EXPECT_EQ(control.connections[1].name, "EnvVar:Gear");
  EXPECT_EQ(control.connections[0].panel, panel);
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

TEST_F(PanelsEndToEnd, HostValuesReachExactlyTheElementsBoundByExactName) {
  RecordingSymbIO& speed = control.Offer("EnvVar:Speed");
  const HWND panel = Load(Write("a.tvp", std::string(kHeader) +
                                              "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"
                                              "ElemTestSymbol 20 0 10 10 b EnvVar:speed 0 0 0\n"
                                              "ElemTestSymbol 40 0 10 10 c EnvVar:Speed 0 0 0\n"));
  EXPECT_EQ(speed.log, (std::vector<std::string>{"attached"}));  // attached at once, not added
  const auto windows = ElementWindows(panel);
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(Text(windows[0]), "attached");
  EXPECT_EQ(Text(windows[1]), "");  // its own client was never answered

  const int32_t v = 42;
  control.connections[0].client->IntegerChanged(&v);
  EXPECT_EQ(Text(windows[0]), "i:42");
  EXPECT_EQ(Text(windows[1]), "");
  EXPECT_EQ(Text(windows[2]), "i:42");
  char text[] = "on";
  const int32_t stringType = 2;
  control.connections[0].client->StringChanged(&stringType, text, 2);
  text[0] = 'X';  // the host may reuse its buffer at once
  EXPECT_EQ(Text(windows[0]), "s:on");
}

TEST_F(PanelsEndToEnd, UserInputReachesTheHostAndTheOtherPanelAtOnce) {
  RecordingSymbIO& speed = control.Offer("EnvVar:Speed");
  const std::string lines = std::string(kHeader) + "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n";
  const HWND panelA = Load(Write("a.tvp", lines));
  const HWND panelB = Load(Write("b.tvp", lines));
  const HWND a = ElementWindows(panelA)[0];
  const HWND b = ElementWindows(panelB)[0];
  speed.log.clear();

  SendMessageA(a, kTestSendInteger, 0, 5);
  SendMessageA(a, kTestSendFloat, 0, 10);
  SendMessageA(a, kTestSendString, 0, 0);
  SendMessageA(a, kTestSendData, 0, 0);
  EXPECT_EQ(speed.log, (std::vector<std::string>{"integer 5", "float 2.500000", "string 2 typed", "data 3 3 3"}));
  EXPECT_EQ(Text(b), "d:3");  // own-echo 0: panel B showed every value at once

  control.connections[1].client->SetOwnEcho(1);
  control.connections[0].client->SetOwnEcho(1);
  SendMessageA(a, kTestSendInteger, 0, 9);
  EXPECT_EQ(Text(b), "d:3");  // with own-echo only the host's answer shows it
}

TEST_F(PanelsEndToEnd, AttachingToASecondSymbIORemovesTheClientFromTheFirst) {
  RecordingSymbIO& first = control.Offer("EnvVar:Speed");
  Load(Write("a.tvp", std::string(kHeader) + "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"));
  RecordingSymbIO second("EnvVar:Speed");
  api.AttachSymbIOClient(&second, "EnvVar:Speed");
  EXPECT_EQ(first.log, (std::vector<std::string>{"attached", "remove"}));
  EXPECT_EQ(second.log, (std::vector<std::string>{"add", "attached"}));
  second.clients.front()->Detach(&second);
  second.log.clear();
  api.Close();  // a detached client tells nobody when it goes
  EXPECT_TRUE(second.log.empty());
}

TEST_F(PanelsEndToEnd, DetachTellsTheElementsAndUnloadRemovesTheClient) {
  RecordingSymbIO& speed = control.Offer("EnvVar:Speed");
  const HWND panel = Load(Write("a.tvp", std::string(kHeader) + "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"));
  const HWND element = ElementWindows(panel)[0];
  api.DetachSymbIOClients(panel);
  EXPECT_EQ(speed.log.back(), "remove");
  control.connections[0].client->Detach(&speed);
  EXPECT_EQ(Text(element), "detached");
}

TEST_F(PanelsEndToEnd, DetachWithAForeignSymbIOEndsTheProcess) {
  control.Offer("EnvVar:Speed");
  Load(Write("a.tvp", std::string(kHeader) + "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"));
  RecordingSymbIO foreign("x");
  prtwin::DefaultUiResponder printing;  // the failure dialog's text goes to standard error
  prtwin::ScopedUiResponder toStandardError{printing};
  EXPECT_EXIT(control.connections[0].client->Detach(&foreign), ::testing::ExitedWithCode(239),
              "symbIO == mSymbIO, file VprtSYMBIOCLIENT, line [0-9]+");
}

// The host reports value changes on its user-interface thread only.
TEST_F(PanelsEndToEnd, AValueChangeFromAnotherThreadEndsTheProcess) {
  control.Offer("EnvVar:Speed");
  Load(Write("a.tvp", std::string(kHeader) + "ElemTestSymbol 0 0 10 10 a EnvVar:Speed 0 0 0\n"));
  VSymbIOClient* client = control.connections[0].client;
  prtwin::DefaultUiResponder printing;
  prtwin::ScopedUiResponder toStandardError{printing};
  const int32_t value = 5;
  EXPECT_EXIT(std::thread([&] { client->IntegerChanged(&value); }).join(), ::testing::ExitedWithCode(239),
              "calledOnUserInterfaceThread, file VprtSYMBIOCLIENT, line [0-9]+");
}

TEST_F(PanelsEndToEnd, LoadingTwiceAndUnloadingByNameAndByHandle) {
  const std::string file = Write("a.tvp", kHeader);
  const HWND older = Load(file);
  const HWND newer = Load(file);
  ASSERT_NE(older, newer);
  api.UnLoadPanel(file.c_str(), nullptr);  // by name: the older one
  EXPECT_FALSE(IsWindow(older));
  EXPECT_TRUE(IsWindow(newer));
  const HWND third = Load(file);
  api.UnLoadPanel("any name", third);  // by handle: exactly that one
  EXPECT_FALSE(IsWindow(third));
  EXPECT_TRUE(IsWindow(newer));
}

TEST_F(PanelsEndToEnd, PlacementTakesThePositionAndKeepsTheSize) {
  WINDOWPLACEMENT placement{};
  placement.showCmd = SW_SHOWNORMAL;
  placement.rcNormalPosition = RECT{10, 20, 0, 0};
  const HWND panel = Load(Write("a.tvp", kHeader), &placement);
  WINDOWPLACEMENT read{};
  ASSERT_EQ(api.GetWindowPlacement(nullptr, &read, panel), 1);
  EXPECT_EQ(read.length, 44u);
  const RECT expected{10, 20, 310, 220};
  EXPECT_TRUE(EqualRect(&read.rcNormalPosition, &expected));
  EXPECT_EQ(placement.rcNormalPosition.right, 310);  // the host's record is completed
  RECT client;
  GetClientRect(panel, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
}

TEST_F(PanelsEndToEnd, EnableControlAddressesPanelsByTitle) {
  const std::string body = "ElemTestSymbol 0 0 10 10 Gauge <none> 0 0 0\n";
  const HWND titled = Load(Write("a.tvp", std::string(kHeader) + body));
  const HWND untitled = Load(Write("b.tvp", "VPanel 20 300 200 0 0 0 \"\"\n0 0 0\n0\n" + body));
  const HWND inTitled = ElementWindows(titled)[0];
  const HWND inUntitled = ElementWindows(untitled)[0];
  struct Case {
    const char* title;
    HWND window;
    BOOL result;
    bool titledDisabled, untitledDisabled;
  };
  const Case cases[] = {{"panel a", nullptr, TRUE, true, false},
                        {"", nullptr, TRUE, true, false},  // empty: every panel that has a title
                        {nullptr, nullptr, TRUE, true, false},
                        {"Other", nullptr, FALSE, false, false},
                        {"Other", untitled, TRUE, false, true}};
  for (const Case& c : cases) {
    api.EnableControl(nullptr, "gauge", TRUE, titled);
    api.EnableControl(nullptr, "gauge", TRUE, untitled);
    EXPECT_EQ(api.EnableControl(c.title, "GAUGE", FALSE, c.window), c.result) << (c.title ? c.title : "null");
    EXPECT_EQ(!IsWindowEnabled(inTitled), c.titledDisabled) << (c.title ? c.title : "null");
    EXPECT_EQ(!IsWindowEnabled(inUntitled), c.untitledDisabled) << (c.title ? c.title : "null");
  }
  EXPECT_EQ(api.SetAddressableControlValue("", "gauge", "1", nullptr), 0);  // empty matches nothing here
}

TEST_F(PanelsEndToEnd, PanelFilesThatReferToEachOtherAreReadOnce) {
  const std::string a = (dir / "a.tvp").string();
  const std::string b = (dir / "b.tvp").string();
  const std::string lamp = Write("lamp.bmp", "BM");
  Write("a.tvp", std::string(kHeader) + "ElemX 0 0 1 1 <VFileName V4 QL> 0 \"" + b + "\" \n" +
                     "ElemX 0 0 1 1 <VFileName V4 QL> 0 \"lamp.bmp\" \n");
  Write("b.tvp", std::string(kHeader) + "ElemX 0 0 1 1 <VFileName V4 QL> 0 \"" + a + "\" \n");
  std::set<std::string> files;
  EXPECT_EQ(api.GetPanelFiles(a, files, false), 1);
  EXPECT_EQ(files, (std::set<std::string>{a, b, lamp}));
  files.clear();
  EXPECT_EQ(api.GetPanelFiles(a, files, true), 1);
  EXPECT_EQ(files, (std::set<std::string>{a, b}));
  files.clear();
  EXPECT_EQ(api.GetPanelFiles((dir / "missing.tvp").string(), files, false), 0);
}

// A FIFO named as a panel or a picture would block the host for ever.
TEST_F(PanelsEndToEnd, PanelFilesNamingFifosAndDevicesNeverBlock) {
  const std::string a = (dir / "a.tvp").string();
  const std::string fifo = (dir / "fifo.tvp").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Write("a.tvp", std::string(kHeader) + "ElemX 0 0 1 1 <VFileName V4 QL> 0 \"fifo.tvp\" \n" +
                     "ElemX 0 0 1 1 <VFileName V4 QL> 0 \"/dev/zero\" \n");
  std::set<std::string> files;
  EXPECT_EQ(api.GetPanelFiles(a, files, false), 1);
  EXPECT_EQ(files, (std::set<std::string>{a, "/dev/zero"}));
  files.clear();
  EXPECT_EQ(api.GetPanelFiles(fifo, files, false), 0);
  EXPECT_TRUE(files.empty());
  ASSERT_NE(Load(fifo), nullptr);
  ASSERT_NE(Load("/dev/zero"), nullptr);
  EXPECT_EQ(responder.MessageBoxRequests().size(), 2u);  // message A for each
}

// Reading a panel resolves its names against its own folder without ever
// moving the host's current directory, not even back to where it once was.
TEST_F(PanelsEndToEnd, TheHostsCurrentDirectoryStaysWhereTheHostPutIt) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(dir / "host");
  std::filesystem::create_directories(dir / "sub");
  const std::string b = Write("sub/b.tvp", kHeader);
  const std::string a = Write("sub/a.tvp", std::string(kHeader) + "ElemX 0 0 1 1 <VFileName V4 QL> 0 \"b.tvp\" \n");
  std::filesystem::current_path(dir / "host");
  ASSERT_NE(Load(a), nullptr);
  EXPECT_EQ(std::filesystem::current_path(), dir / "host");
  std::set<std::string> files;
  EXPECT_EQ(api.GetPanelFiles(a, files, false), 1);
  EXPECT_EQ(files, (std::set<std::string>{a, b}));
  EXPECT_EQ(std::filesystem::current_path(), dir / "host");
  std::filesystem::current_path(before);
}

// A panel reached through a link to a folder whose real path is too long
// for a file name reads as named; a path that is itself too long is a file
// that cannot be opened. Neither may end the host.
TEST_F(PanelsEndToEnd, PathsTooLongForAFileNameGiveMessageA) {
  std::filesystem::path deep = dir;
  while (deep.string().size() < 300) deep /= std::string(60, 'd');
  std::filesystem::create_directories(deep);
  std::ofstream(deep / "a.tvp") << kHeader;
  std::filesystem::create_directory_symlink(deep, dir / "link");
  const HWND linked = Load((dir / "link" / "a.tvp").string());
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(Text(linked), "Panel A");
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
  ASSERT_NE(Load((deep / "a.tvp").string()), nullptr);
  EXPECT_EQ(responder.MessageBoxRequests().size(), 1u);
}

// Positions and sizes near the limits of an int, from the file and from the
// host, must not overflow when the window system adds them up.
TEST_F(PanelsEndToEnd, ExtremePositionsAndSizesLoadAndPaint) {
  const std::string file = Write("huge.tvp", "VPanel 20 2147483647 2147483647 0 0 0 \"Huge\"\n0 0 0\n0\n"
                                             "ElemTestSymbol 2000000000 2000000000 2000000000 2000000000 a <none> 0 0 0\n"
                                             "ElemTestSymbol -2147483648 0 2147483647 10 b <none> 0 0 0\n");
  WINDOWPLACEMENT placement{};
  placement.rcNormalPosition = RECT{2147483000, 2147483000, 0, 0};
  const HWND panel = Load(file, &placement);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ElementWindows(panel).size(), 2u);
  api.ForceUpdateAllWindows();
  prtwin::PumpMessages();
}

TEST_F(PanelsEndToEnd, ForceUpdateRepaintsAndAnUnreadablePanelStillGetsAWindow) {
  const HWND panel = Load((dir / "missing.tvp").string());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(responder.MessageBoxRequests().size(), 1u);
  RECT client;
  GetClientRect(panel, &client);
  EXPECT_EQ(client.right, 300);  // the defaults of an empty panel
  api.ForceUpdateAllWindows();
}

}  // namespace
