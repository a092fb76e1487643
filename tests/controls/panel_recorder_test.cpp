// The panel recorder on a real panel: Save writes the values of the panel's
// symbols in the recorder file's form, Load gives them back to the host as
// user input, in order, and bad files never change what they cannot name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/panel_recorder.h"
#include "controls/recorder_file.h"
#include "model/elem_factory.h"
#include "panel_fixture_support.h"
#include "prtwin/input_injection.h"
#include "prtwin/message_box.h"
#include "resources/dialog_layouts.h"

namespace {

// Every value an element of the test kind was shown, in order, across all
// of them, each as the recorder file's line for it.
std::vector<std::string> gShown;

// A symbol element that keeps the last value it was shown:
//   ElemTestValue x y w h name reference min max mode input
class VElemTestValue : public VSymbElem {
 public:
  // VSymbElem reads the shared fields up to `mode`, with the integer type. This constructor then
  // reads the last token, `input`, into mInput.
  VElemTestValue(VElemList* list, std::istream& line) : VSymbElem(list, line, VSymbValue::kTypeInteger) {
    line >> mInput;
  }
  void Print(HDC, int, int) override {}
  // LoadRecorder's extra element with input 0 relies on this to be left out when the "input
  // symbols only" option is on.
  bool IsInputElement() const override { return mInput; }
  VSymbValue GetValue() const override { return mValue; }
  // The value is stored and logged before the base class handles it, so gShown holds every
  // delivery in the order it came, one entry per element.
  void OnSymbolValue(const VSymbValue& value) override {
    mValue = value;
    gShown.push_back(prt::FormatRecorderLine(GetReference(), value));
    VSymbElem::OnSymbolValue(value);
  }

 private:
  VSymbValue mValue;
  bool mInput = true;
};

// The const exists only so the registration runs during static initialisation, before any test
// loads a panel. The factory reads the element from `line` and ignores the other arguments.
const bool kRegistered = RegisterElementKind(
    "ElemTestValue", [](VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
      return static_cast<VElem*>(new VElemTestValue(&list, line));
    });

// For example, ValueLine("EnvVar:Gear") gives "ElemTestValue 100 10 10 10 v EnvVar:Gear 0 0 0
// 1\n". Passing input 0 makes a display element.
std::string ValueLine(const std::string& reference, int input = 1) {
  return "ElemTestValue 100 10 10 10 v " + reference + " 0 0 0 " + std::to_string(input) + "\n";
}

// The path is quoted and a trailing space separates it from the next record. A recorder line holds
// two of these records, the save file and then the load file.
std::string FileRecord(const std::string& path) { return "<VFileName V4 QL> 0 \"" + path + "\" "; }

class PanelRecorder : public controlstest::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // gShown is shared by all tests, so each test starts it empty.
    gShown.clear();
  }

  // A recorder saving to and loading from `file` in the panel's folder, with
  // its options as seven digits, above elements of the four value types.
  VElemPanelRecorder* LoadRecorder(const std::string& options, const std::string& saveFile = "rec.asc",
                                   const std::string& loadFile = "rec.asc", const std::string& more = "") {
    // Each option digit gets a space before it, so "1010000" becomes " 1 0 1 0 0 0 0".
    std::string spaced;
    for (char option : options) spaced += std::string(" ") + option;
    Load(20, "ElemPanelRecorder 10 10 45 42 rec " + FileRecord(saveFile) + FileRecord(loadFile) + spaced + "\n" +
                 ValueLine("EnvVar:Gear") + ValueLine("EnvVar:Speed") + ValueLine("EnvVar:Label") +
                 ValueLine("EnvVar:Blob") + ValueLine("EnvVar:Gear") + ValueLine("<none>") + more);
    // The host symbols already exist here, made when the panel connected. Their types are set
    // after loading, before any test saves or loads.
    Symbol("EnvVar:Gear").type = VSymbValue::kTypeInteger;
    Symbol("EnvVar:Speed").type = VSymbValue::kTypeFloat;
    Symbol("EnvVar:Label").type = VSymbValue::kTypeString;
    Symbol("EnvVar:Blob").type = VSymbValue::kTypeData;
    VElemPanelRecorder* found = nullptr;
    // Keeps the first recorder in the list. It stays null if the line failed to load.
    List().ForEach([&](VElem& e) {
      if (!found) found = dynamic_cast<VElemPanelRecorder*>(&e);
    });
    return found;
  }
  controlstest::HostSymbol& Symbol(const std::string& name) { return symbols.Symbol(name); }
  // Each Set reaches the elements through the host. The Blob data holds a zero byte, and kSaved
  // shows "ab" for it, so the saved text stops at that byte. gShown is cleared last, so a test
  // sees only what arrives after this call.
  void SetValues() {
    Symbol("EnvVar:Gear").SetInteger(3);
    Symbol("EnvVar:Speed").SetFloat(1.5);
    Symbol("EnvVar:Label").SetString("two words");
    Symbol("EnvVar:Blob").SetData({'a', 'b', 0, 'c'});
    gShown.clear();
  }
  std::string Read(const std::string& name) const {
    // Binary mode keeps "\r\n" exactly as written, so the comparison with kSaved checks the line
    // ends too.
    std::ifstream in(dir.PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Click(HWND button) {
    RECT r{};
    GetWindowRect(button, &r);
    // Clicks the middle of the button in screen coordinates, then pumps messages so the click has
    // been handled before the test checks anything.
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    prtwin::InjectMouseDown(prtwin::MouseButton::Left, p);
    prtwin::InjectMouseUp(prtwin::MouseButton::Left, p);
    prtwin::PumpMessages();
  }
  std::vector<std::string> Puts() {
    std::vector<std::string> all;
    // Entries are grouped by symbol in this fixed order, not in the order they were put, so
    // ordering across symbols is checked through gShown instead.
    for (const char* name : {"EnvVar:Gear", "EnvVar:Speed", "EnvVar:Label", "EnvVar:Blob"})
      for (const std::string& put : Symbol(name).puts) all.push_back(std::string(name) + " " + put);
    return all;
  }

  // Every line starts with 0.0 and ends in "\r\n". The float has six decimals, and Blob stops at
  // its zero byte.
  static constexpr const char* kSaved =
      "0.0 EnvVar:Gear := 3\r\n0.0 EnvVar:Speed := 1.500000\r\n0.0 EnvVar:Label := two words\r\n"
      "0.0 EnvVar:Blob := ab\r\n";
};

struct RecorderLine {
  const char* name;
  int version;
  // This empty string is the only case in which no name token is written into the line.
  const char* elementName;  // "" for a file too old to name its elements
  const char* expectedName;
};

class PanelRecorderReading : public PanelRecorder, public ::testing::WithParamInterface<RecorderLine> {};

// Only version 20 files name their elements; an older recorder is named by
// its tag. Its files and options read the same in every version.
TEST_P(PanelRecorderReading, TheNameFilesAndOptions) {
  const RecorderLine& c = GetParam();
  // The name and its separating space are written only for version 20, whose files name their
  // elements.
  const std::string name = *c.elementName ? std::string(c.elementName) + " " : "";
  auto* recorder = dynamic_cast<VElemPanelRecorder*>(Load(
      c.version, "ElemPanelRecorder 10 10 45 42 " + name + FileRecord("save.asc") + FileRecord("load.asc") +
                     "0 1 0 0 0 0 1\n"));
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->GetName(), c.expectedName);
  EXPECT_EQ(std::filesystem::path(recorder->GetCurrentSaveFile()).filename(), "save.asc");
  EXPECT_EQ(std::filesystem::path(recorder->GetCurrentLoadFile()).filename(), "load.asc");
  // The options read are "0 1 0 0 0 0 1": the second and seventh are on. The unset kNumberSaveFile
  // shows the remaining flags are not just left on.
  EXPECT_TRUE(recorder->GetOption(VElemPanelRecorder::kAskForSaveFile));
  EXPECT_TRUE(recorder->GetOption(VElemPanelRecorder::kInputSymbolsOnly));
  EXPECT_FALSE(recorder->GetOption(VElemPanelRecorder::kNumberSaveFile));
  EXPECT_NE(recorder->GetRecorderWindow(), nullptr);
}

// Each case's `name` becomes its test name suffix through the lambda.
INSTANTIATE_TEST_SUITE_P(Versions, PanelRecorderReading,
                         ::testing::Values(RecorderLine{"version_12", 12, "", "ElemPanelRecorder"},
                                           RecorderLine{"version_19", 19, "", "ElemPanelRecorder"},
                                           RecorderLine{"version_20", 20, "rec", "rec"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelRecorder, SaveWritesEachSymbolOnceInPanelOrderInTheFilesForm) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000");
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->GetRecordedNames(),
            (std::vector<std::string>{"EnvVar:Gear", "EnvVar:Speed", "EnvVar:Label", "EnvVar:Blob"}));
  SetValues();
  EXPECT_TRUE(recorder->Save());
  EXPECT_EQ(Read("rec.asc"), kSaved);
  // A successful save raises no message box.
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

TEST_F(PanelRecorder, TheSaveButtonSavesAndTheLoadButtonLoadsWithTheirPictures) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000");
  const VPnlRecWin* window = recorder->GetRecorderWindow();
  ASSERT_NE(window, nullptr);
  RECT r{};
  GetWindowRect(window->GetHandle(), &r);
  // The window takes the 45 by 42 size from the recorder line.
  EXPECT_EQ(r.right - r.left, 45);
  EXPECT_EQ(r.bottom - r.top, 42);
  EXPECT_EQ(DWORD(GetWindowLongA(window->GetHandle(), GWL_STYLE)), 0x54000000u);
  SetValues();
  Click(window->mSaveButton.GetHandle());
  EXPECT_EQ(Read("rec.asc"), kSaved);
  EXPECT_FALSE(window->mSaveButton.IsPressed());
  // The rectangle is the upper half of the 45 by 42 window placed at 10,10.
  EXPECT_TRUE(AnyPixel(RECT{10, 10, 55, 31}, RGB(192, 192, 192))) << "the Save picture shows";
  Click(window->mLoadButton.GetHandle());
  // Load reads back the file the Save click just wrote. Only Gear is checked, and it is put once,
  // not once per element.
  EXPECT_EQ(Symbol("EnvVar:Gear").puts, std::vector<std::string>{"integer 3"});
}

TEST_F(PanelRecorder, LoadSendsEveryValueToTheHostAsUserInputInTheFilesOrder) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000");
  // The file order differs from panel order, and an unknown symbol sits between known ones.
  Write("rec.asc", "0.0 EnvVar:Label := hello there\r\n0.0 EnvVar:Gear := 7\r\n0.0 EnvVar:Unknown := 1\r\n"
                   "0.0 EnvVar:Speed := -2.25\r\n0.0 EnvVar:Blob := xyz\r\n");
  recorder->Load();
  // Gear is shown by two elements.
  EXPECT_EQ(gShown, (std::vector<std::string>{"0.0 EnvVar:Label := hello there\r\n", "0.0 EnvVar:Gear := 7\r\n",
                                               "0.0 EnvVar:Gear := 7\r\n", "0.0 EnvVar:Speed := -2.250000\r\n",
                                               "0.0 EnvVar:Blob := xyz\r\n"}));
  // Speed is shown as -2.250000 in the file's form but put as -2.25 by the host's %g. 78 79 7a are
  // the bytes of "xyz".
  EXPECT_EQ(Puts(), (std::vector<std::string>{"EnvVar:Gear integer 7", "EnvVar:Speed float -2.25",
                                              "EnvVar:Label string hello there", "EnvVar:Blob data 78 79 7a"}));
  EXPECT_TRUE(responder.MessageBoxRequests().empty()) << "an unknown symbol is skipped without a word";
}

TEST_F(PanelRecorder, WhatWasSavedLoadsBackUnchanged) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000");
  SetValues();
  ASSERT_TRUE(recorder->Save());
  recorder->Load();
  EXPECT_EQ(Puts(), (std::vector<std::string>{"EnvVar:Gear integer 3", "EnvVar:Speed float 1.5",
                                              "EnvVar:Label string two words", "EnvVar:Blob data 61 62"}));
}

struct BadFile {
  const char* what;
  std::string content;
  // In the message's own form, e.g. "1, 2, 4", matched as "skipped: <this>.".
  std::string skipped;  // the line numbers the message names
};

class RecorderBadFile : public PanelRecorder, public testing::WithParamInterface<BadFile> {};

TEST_P(RecorderBadFile, LinesThatDoNotReadAreReportedAndSkippedTheOthersApply) {
  const BadFile& c = GetParam();
  VElemPanelRecorder* recorder = LoadRecorder("0000000");
  // A valid Gear line always follows the bad content, to show that the lines after a bad one still
  // apply.
  Write("rec.asc", c.content + "0.0 EnvVar:Gear := 5\r\n");
  recorder->Load();
  EXPECT_EQ(Puts(), std::vector<std::string>{"EnvVar:Gear integer 5"}) << c.what;
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u) << c.what;
  EXPECT_EQ(boxes[0].caption, "PanelRecorder");
  // The text may hold more than this part, so only the "skipped:" part is matched.
  EXPECT_NE(boxes[0].text.find("skipped: " + c.skipped + "."), std::string::npos) << boxes[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderBadFile,
    testing::Values(BadFile{"no time stamp", "EnvVar:Gear := 4\r\n", "1"},
                    BadFile{"no assignment", "0.0 EnvVar:Gear 4\r\n", "1"},
                    BadFile{"a word for a number", "0.0 EnvVar:Gear := four\r\n", "1"},
                    BadFile{"a number with more after it", "0.0 EnvVar:Speed := 1.5 km\r\n", "1"},
                    BadFile{"an integer too large", "0.0 EnvVar:Gear := 99999999999\r\n", "1"},
                    BadFile{"a line too long", "0.0 EnvVar:Label := " + std::string(600, 'x') + "\r\n", "1"},
                    BadFile{"binary garbage", std::string("\x7f" "ELF\x01\x02\0\0\xff\xfe\n\0\0\0\n", 15) +
                                                  "\n0.0 EnvVar:Gear := 1x\n",
                            "1, 2, 4"},
                    BadFile{"blank lines are no mistake",
                            std::string(12, '\n') + std::string(14, '?') + std::string(13, '\n'),
                            "13"}));

TEST_F(PanelRecorder, ManyBadLinesAreCountedNotAllNamed) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000");
  std::string lines;
  for (int i = 0; i < 25; ++i) lines += "junk\n";
  Write("rec.asc", lines);
  recorder->Load();
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
  // With 25 bad lines, the first ten are named and the other 15 are counted.
  EXPECT_NE(boxes[0].text.find("skipped: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 15 more."), std::string::npos)
      << boxes[0].text;
}

TEST_F(PanelRecorder, AMissingLoadFileIsReportedAndNothingIsSent) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000", "rec.asc", "absent.asc");
  recorder->Load();
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "PanelRecorder");
  // The message names the resolved path in the panel's folder. Nothing is put to the host.
  EXPECT_EQ(boxes[0].text, "Couldn't read file " + dir.PathOf("absent.asc") + ".");
  EXPECT_TRUE(Puts().empty());
}

TEST_F(PanelRecorder, ASaveThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  // A folder where the save file would go makes the write fail.
  std::filesystem::create_directory(dir.PathOf("rec.asc"));  // what the file would replace
  // Numbering is on here, so a successful save would move the current save file on. The last check
  // proves a failed save does not.
  VElemPanelRecorder* recorder = LoadRecorder("1000000");
  SetValues();
  EXPECT_FALSE(recorder->Save());
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "PanelRecorder");
  // rfind at 0 checks that the text starts with this, allowing more after it.
  EXPECT_EQ(boxes[0].text.rfind("Couldn't write file " + dir.PathOf("rec.asc") + ".", 0), 0u) << boxes[0].text;
  EXPECT_TRUE(std::filesystem::is_directory(dir.PathOf("rec.asc")));
  // Any entry whose name contains "rec.asc." counts as a half-written file that was left behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.PathOf("")))
    EXPECT_EQ(entry.path().string().find("rec.asc."), std::string::npos) << "a half-written file was left";
  EXPECT_EQ(recorder->GetCurrentSaveFile(), dir.PathOf("rec.asc")) << "no number is used up";
}

TEST_F(PanelRecorder, FilesInAFolderThatDoesNotExistAreNamedAsThePanelFileNamesThem) {
  VElemPanelRecorder* recorder = LoadRecorder("0000000", "gone/rec.asc", "gone/in.asc");
  EXPECT_FALSE(recorder->Save());
  recorder->Load();
  const std::vector<prtwin::MessageBoxRequest> boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), 2u);
  // Both messages use the relative names from the panel line, not resolved paths. The save message
  // comes first, as the save runs first.
  EXPECT_EQ(boxes[0].text.rfind("Couldn't write file gone/rec.asc.", 0), 0u) << boxes[0].text;
  EXPECT_EQ(boxes[1].text, "Couldn't read file gone/in.asc.");
}

TEST_F(PanelRecorder, ASaveIntoAFolderThatCannotBeWrittenLeavesNoFile) {
  std::filesystem::create_directory(dir.PathOf("locked"));
  VElemPanelRecorder* recorder = LoadRecorder("0000000", "locked/rec.asc");
  using std::filesystem::perms;
  // The folder can be read and entered but not written.
  std::filesystem::permissions(dir.PathOf("locked"), perms::owner_read | perms::owner_exec);
  SetValues();
  const bool saved = recorder->Save();
  // Write access is given back before any check can end the test, so the folder can still be
  // removed.
  std::filesystem::permissions(dir.PathOf("locked"), perms::owner_all);
  // A user whose writes ignore the permission bits cannot fail the save, so the test skips.
  if (saved) GTEST_SKIP() << "this user may write anywhere";
  ASSERT_EQ(responder.MessageBoxRequests().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.PathOf("locked")));
}

TEST_F(PanelRecorder, NumberingCountsTheSaveFileOnAndTheLoadFileIsTheOneJustWritten) {
  // "run9.asc" has trailing digits, so the first save writes run9.asc and the next writes
  // run10.asc.
  VElemPanelRecorder* recorder = LoadRecorder("1010000", "run9.asc", "other.asc");
  SetValues();
  ASSERT_TRUE(recorder->Save());
  ASSERT_TRUE(recorder->Save());
  EXPECT_EQ(Read("run9.asc"), kSaved);
  EXPECT_EQ(Read("run10.asc"), kSaved);
  // After two saves the current save file is the one after the last written, and the load file has
  // been set to the last written.
  EXPECT_EQ(recorder->GetCurrentSaveFile(), dir.PathOf("run11.asc"));
  EXPECT_EQ(recorder->GetCurrentLoadFile(), dir.PathOf("run10.asc"));
}

TEST(RecorderFile, NextNumberedFileCountsTheDigitsAtTheEndOfTheBaseName) {
  // The digits are counted before the last extension. With no digits, 0 is added, and width is
  // kept: 07 gives 08 while 99 gives 100. A dot in a folder name is not taken as an extension. A
  // digit run too long to count leaves the path unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"/d/rec.asc", "/d/rec0.asc"},   {"/d/rec07.asc", "/d/rec08.asc"},   {"/d/rec99", "/d/rec100"},
      {"/d/run9.x.asc", "/d/run9.x0.asc"}, {"/d.1/rec", "/d.1/rec0"},     {"C:\\p\\r5.asc", "C:\\p\\r6.asc"},
      {"/d/99999999999999999999999.asc", "/d/99999999999999999999999.asc"},
  };
  for (const auto& [path, next] : cases) EXPECT_EQ(prt::NextNumberedFile(path), next) << path;
}

TEST_F(PanelRecorder, WithInputSymbolsOnlyDisplaysAreNotRecorded) {
  // An extra display element, input 0, on EnvVar:Shown is added. It is missing from the recorded
  // names.
  VElemPanelRecorder* recorder = LoadRecorder("0000001", "rec.asc", "rec.asc", ValueLine("EnvVar:Shown", 0));
  EXPECT_EQ(recorder->GetRecordedNames(),
            (std::vector<std::string>{"EnvVar:Gear", "EnvVar:Speed", "EnvVar:Label", "EnvVar:Blob"}));
}

TEST_F(PanelRecorder, AskingForTheSaveFileUsesTheFileAcceptDialogAndItsCheckBox) {
  VElemPanelRecorder* recorder = LoadRecorder("0100000");
  SetValues();
  const std::string chosen = dir.PathOf("chosen.asc");
  // Both answers are queued before Save because the dialogs run inside it: the browse answer
  // first, then the chosen file.
  responder.QueueDialogAnswer(prtres::kFileAcceptBrowse);
  responder.QueueFileDialogAnswer(chosen);
  ASSERT_TRUE(recorder->Save());
  EXPECT_EQ(Read("chosen.asc"), kSaved);
  EXPECT_EQ(recorder->GetCurrentSaveFile(), chosen);
  // A cancelled dialog makes Save return false.
  responder.QueueDialogAnswer(IDCANCEL);
  EXPECT_FALSE(recorder->Save()) << "cancelled";
  // The second request is the dialog cancelled above.
  ASSERT_EQ(responder.DialogRequests().size(), 2u);
  EXPECT_EQ(responder.DialogRequests()[0].templateId, prtres::kFileAcceptDialog);
}

TEST_F(PanelRecorder, AnOldRecorderIsNamedAfterItsKind) {
  Load(19, "ElemPanelRecorder 10 10 45 42 " + FileRecord("rec.asc") + FileRecord("rec.asc") + "0 0 0 0 0 0 0\n");
  // The recorder is the only element, so the list's head is it.
  const VElem* recorder = List().Head();
  ASSERT_NE(dynamic_cast<const VElemPanelRecorder*>(recorder), nullptr);
  EXPECT_EQ(recorder->GetName(), "ElemPanelRecorder");
}

}  // namespace
