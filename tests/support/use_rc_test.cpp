/*
 * Tests how VStaticLink finds, loads and releases the resource library for a module, and how it
 * looks up its strings, dialogs, message boxes and help files. The fixtures build a temporary
 * module folder holding a fake module path, symlinks to the built language libraries and, where a
 * test needs one, a settings file. VStaticLink is called only through static functions, so its
 * state is shared by the whole process. Each fixture test therefore ends with Release, and the
 * next Initialise loads again. ResourceHelpTest swaps the document viewer for a shell script that
 * logs each opened path, and the tests poll that log.
 */
#include "support/use_rc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/process.h"
#include "platform/ui/scripted_ui_responder.h"
#include "prtwin/message_box.h"
#include "prtwin/module.h"
#include "resources/dialog_layouts.h"
#include "resources/resource_table.h"

namespace {

namespace fs = std::filesystem;
using prt::VStaticLink;

// Every text the runtime asks its resource library for.
constexpr UINT kAddressedStrings[] = {11313, 11314, 11315, 11316, 11317, 11318, 11340, 11342, 11343,
                                      11344, 11345, 11346, 11347, 11348, 11349, 19986, 21500, 21501, 21502, 21503,
                                      21504, 21505, 21506, 21507, 21508, 21509, 21510};

// Joins the build's resource directory with a file name, so the tests use the libraries that were
// actually built rather than copies.
std::string BuiltLibrary(const std::string& file) { return std::string(PRT_RESOURCE_DIR) + "/" + file; }

// The temporary stream is closed at the end of the statement, so the content is flushed before the
// next line reads or uses the file. Any existing file is truncated.
void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path) << content; }

// If the file does not exist yet, nothing is copied and the result is an empty string. Opened()
// relies on this while it waits for the viewer's first write.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX in the buffer in place and creates the directory, which
  // is why the writable data() of the local string is passed.
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "prt_rc_XXXXXX").string();
    mPath = mkdtemp(pattern.data());
  }
  // remove_all does not follow symlinks, so removing the folder deletes the links but leaves the
  // built libraries they point to.
  ~TempFolder() { fs::remove_all(mPath); }
  // Copying is deleted so that two objects can never remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return mPath; }
  // Returns a string rather than a path so the result compares directly with ResourceLibraryPath()
  // and the recorded viewer arguments.
  std::string operator/(const std::string& name) const { return (mPath / name).string(); }

 private:
  fs::path mPath;
};

// A module folder as installed: the module's (fake) path, the resource
// libraries beside it, optionally a settings file.
class ResourceLibraryTest : public ::testing::Test {
 protected:
  // Both language libraries are linked under the names the runtime derives from the module name
  // "prtapi" (base "prtap").
  void SetUp() override {
    LinkLibrary("prtap01.so", BuiltLibrary("prtap01.so"));
    LinkLibrary("prtap49.so", BuiltLibrary("prtap49.so"));
  }
  // Without this Release, the next test's Initialise would be ignored, as
  // ASecondInitialiseLoadsNothingAgainUntilRelease shows.
  void TearDown() override { VStaticLink::Release(); }

  // The old entry is removed first because create_symlink fails when the name already exists. This
  // lets a test replace a link made in SetUp.
  void LinkLibrary(const std::string& name, const std::string& target) {
    fs::remove(mFolder / name);
    fs::create_symlink(target, mFolder / name);
  }
  void WriteSettings(const std::string& content) { WriteFile(mFolder / "CORVEL.ini", content); }
  // Nothing ever creates this file. Only its directory and name are used, to find the libraries
  // and the settings file.
  std::string ModulePath() const { return mFolder / "prtapi.so"; }
  void Initialise(prt::BaseNameProvider resourceBase = nullptr, prt::DirectoryNotifier notifier = nullptr) {
    VStaticLink::Initialise(ModulePath().c_str(), nullptr, resourceBase, notifier, nullptr);
  }
  // Only the file name is kept, so the expected value does not depend on the temporary folder.
  std::string LoadedFile() const { return fs::path(VStaticLink::ResourceLibraryPath()).filename().string(); }

  TempFolder mFolder;
};

// For example, "abcdefgh ij" is cut at five characters before its blank is reached, giving
// "abcde". " lead" starts with a blank and so gives an empty base.
TEST(ResourceNames, BaseNameIsFiveCharactersEndingAtTheFirstBlank) {
  const struct {
    const char* text;
    const char* base;
  } cases[] = {{"prtapi", "prtap"}, {"prtap", "prtap"}, {"prt api", "prt"}, {"ab", "ab"},
               {"abcdefgh ij", "abcde"}, {" lead", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(VStaticLink::BaseName(c.text), c.base) << c.text;
}

// The language-specific name in the module directory is tried first, then the language-01 name
// without a directory, then the "rc" name. Language numbers are written with two digits (7 becomes
// "07"), and the help list ends with the languageless file in the module directory.
TEST(ResourceNames, CandidatesComeInTheOrderTried) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(VStaticLink::ResourceLibraryCandidates("/opt/prt/", "prtap", 49),
            (Names{"/opt/prt/prtap49.so", "prtap01.so", "prtaprc.so"}));
  EXPECT_EQ(VStaticLink::ResourceLibraryCandidates("/opt/prt/", "prtap", 1),
            (Names{"/opt/prt/prtap01.so", "prtap01.so", "prtaprc.so"}));
  EXPECT_EQ(VStaticLink::HelpFileCandidates("/opt/prt/", "prtap", 7),
            (Names{"/opt/prt/prtap07.hlp", "prtap01.hlp", "/opt/prt/prtap.hlp"}));
}

// The cases show that the section and key are matched regardless of case and that spaces around
// '=' are allowed. A missing file, or a Country key in another section, falls back to language 1.
TEST_F(ResourceLibraryTest, TheSettingsFileChoosesTheLanguage) {
  const struct {
    const char* settings;  // null: no settings file
    int language;
    const char* library;
  } cases[] = {
      {"[Language]\nCountry=49\n", 49, "prtap49.so"},
      {nullptr, 1, "prtap01.so"},
      {"[Language]\nCountry=1\n", 1, "prtap01.so"},
      {"[language]\ncountry = 49\n", 49, "prtap49.so"},
      {"[Other]\nCountry=49\n", 1, "prtap01.so"},
  };
  for (const auto& c : cases) {
    // Removes the previous case's file so that the no-settings case really runs without one.
    fs::remove(mFolder / "CORVEL.ini");
    if (c.settings != nullptr) WriteSettings(c.settings);
    Initialise();
    EXPECT_EQ(VStaticLink::Language(), c.language) << (c.settings ? c.settings : "no settings");
    EXPECT_EQ(VStaticLink::ResourceLibraryPath(), mFolder / c.library);
    VStaticLink::Release();
  }
}

// A different text for the same id shows that strings come from the library that was loaded, not
// from a built-in table.
TEST_F(ResourceLibraryTest, EachLanguageBringsItsOwnTexts) {
  Initialise();
  const std::string english = VStaticLink::LoadString(11313);
  VStaticLink::Release();
  WriteSettings("[Language]\nCountry=49\n");
  Initialise();
  EXPECT_NE(VStaticLink::LoadString(11313), english);
}

// The notifier is a plain function, so the results are kept in globals. Each test that counts
// resets them first.
int notifications = 0;
std::string notifiedDirectory;
void RecordDirectory(const char* directory) {
  ++notifications;
  notifiedDirectory = directory;
}

// The second Initialise is ignored: the changed setting is not read and the notifier is not called
// again. After Release, lookups return empty until the next Initialise, which then reads
// Country=1.
TEST_F(ResourceLibraryTest, ASecondInitialiseLoadsNothingAgainUntilRelease) {
  notifications = 0;
  WriteSettings("[Language]\nCountry=49\n");
  Initialise(nullptr, RecordDirectory);
  WriteSettings("[Language]\nCountry=1\n");
  Initialise(nullptr, RecordDirectory);
  EXPECT_EQ(LoadedFile(), "prtap49.so");
  EXPECT_EQ(notifications, 1);

  VStaticLink::Release();
  EXPECT_EQ(VStaticLink::LoadString(11313), "");
  Initialise(nullptr, RecordDirectory);
  EXPECT_EQ(LoadedFile(), "prtap01.so");
  EXPECT_EQ(notifications, 2);
}

TEST_F(ResourceLibraryTest, TheNotifierIsToldTheModuleDirectory) {
  Initialise(nullptr, RecordDirectory);
  // The directory is reported with a trailing slash.
  EXPECT_EQ(notifiedDirectory, mFolder.Path().string() + "/");
}

// "other library" is cut at its blank to the base "other", so other01.so is loaded for language 1,
// even though the link points to the German library. Only after Release does an empty provider
// text fall back to the module's base.
TEST_F(ResourceLibraryTest, AProviderNamesTheResourceBase) {
  LinkLibrary("other01.so", BuiltLibrary("prtap49.so"));
  Initialise([] { return "other library"; });
  EXPECT_EQ(VStaticLink::ResourceLibraryPath(), mFolder / "other01.so");
  Initialise([] { return ""; });  // counted only
  VStaticLink::Release();
  Initialise([] { return ""; });  // empty text keeps the module's own name
  EXPECT_EQ(LoadedFile(), "prtap01.so");
}

// EXPECT_EXIT runs the call in a child process and checks its exit code and standard error. A
// library that loads but lacks the table symbol is treated as not found, which is fatal.
TEST_F(ResourceLibraryTest, ALibraryWithoutResourceTableDoesNotCount) {
  LinkLibrary("prtap01.so", BuiltLibrary("libprtwin.so"));  // loads, but holds no texts
  const std::string modulePath = ModulePath();
  EXPECT_EXIT(VStaticLink::Initialise(modulePath.c_str(), nullptr, nullptr, nullptr, nullptr),
              ::testing::ExitedWithCode(255), "Error: Fatal error while loading");
}

// With both links removed and a base that no search path can resolve, every candidate fails. The
// message box text is then expected on standard error, with its dots and brackets escaped for the
// regex.
TEST_F(ResourceLibraryTest, WithoutAnyLibraryTheProcessEnds) {
  const std::string modulePath = ModulePath();
  fs::remove(mFolder / "prtap01.so");
  fs::remove(mFolder / "prtap49.so");
  // A base no library search path can know, so the loader's own search finds nothing either.
  EXPECT_EXIT(VStaticLink::Initialise(modulePath.c_str(), nullptr, [] { return "nores"; }, nullptr, nullptr),
              ::testing::ExitedWithCode(255),
              "\\[message box\\] Error: Fatal error while loading\\.\nCan't find a resource DLL\\.\n"
              "Program will terminate\\.\nPlease try one of the following measurements:\n  reboot your system OR\n"
              "  reinstall program OR\n  correct entry language in corvel\\.ini OR\n  contact program support");
}

// Each addressed id must give a non-empty text within the length limit in both languages. The
// unknown ids sit just outside, or in the gaps between, the addressed ranges and must give empty
// text.
TEST_F(ResourceLibraryTest, EveryAddressedTextExistsInBothLanguages) {
  for (const char* settings : {"[Language]\nCountry=1\n", "[Language]\nCountry=49\n"}) {
    WriteSettings(settings);
    Initialise();
    for (UINT id : kAddressedStrings) {
      const std::string text = VStaticLink::LoadString(id);
      EXPECT_FALSE(text.empty()) << id << " in " << LoadedFile();
      EXPECT_LE(text.size(), prt::kMaxResourceStringLength);
    }
    for (UINT unknown : {0u, 1u, 11312u, 11319u, 11341u, 19985u, 21511u, 65535u})
      EXPECT_EQ(VStaticLink::LoadString(unknown), "") << unknown;
    VStaticLink::Release();
  }
}

// This test uses no fixture. It relies on every fixture test releasing in TearDown, because the
// loaded state is shared by the whole process.
TEST(ResourceStrings, NothingIsLoadedBeforeInitialise) { EXPECT_EQ(VStaticLink::LoadString(11313), ""); }

// Worked cases: the 300-character text comes back cut to 255 characters, the exact 255-character
// text is kept whole, and ids between or beyond the entries give an empty string.
TEST(ResourceStrings, LookUpFindsByNumberAndCutsAt255Characters) {
  const std::string longText(300, 'a');
  const std::string fullText(255, 'b');
  const prtres::StringResource strings[] = {{5, "five"}, {10, longText.c_str()}, {20, fullText.c_str()}, {30, "x"}};
  const prtres::ResourceTable table = prtres::MakeTable(strings);
  EXPECT_EQ(prt::LookUpString(table, 5), "five");
  EXPECT_EQ(prt::LookUpString(table, 10), std::string(255, 'a'));
  EXPECT_EQ(prt::LookUpString(table, 20), fullText);
  EXPECT_EQ(prt::LookUpString(table, 30), "x");
  for (UINT missing : {0u, 6u, 15u, 31u}) EXPECT_EQ(prt::LookUpString(table, missing), "") << missing;
}

// The tables as the libraries hold them.
class LibraryTables : public ::testing::Test {
 protected:
  // Each library is loaded directly and its table function is resolved by symbol. The handle is
  // stored before the symbol check, so TearDown frees it even when that assertion fails. The
  // result is cast through a plain function pointer type to reach the table function type.
  void SetUp() override {
    for (const char* file : {"prtap01.so", "prtap49.so"}) {
      HMODULE module = LoadLibraryA(BuiltLibrary(file).c_str());
      ASSERT_NE(module, nullptr) << file;
      mModules.push_back(module);
      const auto function = reinterpret_cast<prtres::TableFunction>(
          reinterpret_cast<void (*)()>(GetProcAddress(module, prtres::kTableSymbol)));
      ASSERT_NE(function, nullptr) << file;
      mTables.push_back(function());
    }
  }
  void TearDown() override {
    for (HMODULE module : mModules) FreeLibrary(module);
  }

  // Keeps the table's own order, so the callers can check that the ids are sorted.
  static std::vector<UINT> Ids(const prtres::ResourceTable& table) {
    std::vector<UINT> ids;
    for (uint32_t i = 0; i < table.stringCount; ++i) ids.push_back(table.strings[i].id);
    return ids;
  }

  std::vector<HMODULE> mModules;
  std::vector<const prtres::ResourceTable*> mTables;  // English, German
};

// Both tables must hold the same ids, in ascending order, with no duplicates, and exactly the ids
// in kAddressedStrings. Adding a string to the libraries therefore also means adding its id to
// that list.
TEST_F(LibraryTables, BothLanguagesHoldTheSameNumbersInAscendingOrder) {
  const std::vector<UINT> english = Ids(*mTables[0]);
  EXPECT_EQ(english, Ids(*mTables[1]));
  EXPECT_TRUE(std::is_sorted(english.begin(), english.end()));
  EXPECT_EQ(std::set<UINT>(english.begin(), english.end()).size(), english.size());
  EXPECT_EQ(english, std::vector<UINT>(std::begin(kAddressedStrings), std::end(kAddressedStrings)));
}

// Each dialog must exist in both languages with matching control ids and x positions. At least one
// control text must differ, which shows the dialog was translated. A table with no dialogs gives
// null.
TEST_F(LibraryTables, BothLanguagesHoldTheDialogsWithTheSameControlsInPlace) {
  for (const uint32_t id : {prtres::kFileAcceptDialog, prtres::kFailureDialog}) {
    const prtwin::DialogTemplate* english = prt::LookUpDialog(*mTables[0], id);
    const prtwin::DialogTemplate* german = prt::LookUpDialog(*mTables[1], id);
    ASSERT_TRUE(english && german) << id;
    ASSERT_EQ(english->itemCount, german->itemCount);
    bool translated = false;
    for (uint32_t i = 0; i < english->itemCount; ++i) {
      EXPECT_EQ(english->items[i].id, german->items[i].id) << id;
      EXPECT_EQ(english->items[i].x, german->items[i].x) << id;
      translated = translated || std::string(english->items[i].text) != german->items[i].text;
    }
    EXPECT_TRUE(translated) << id;
  }
  const prtres::StringResource strings[] = {{1, "one"}};
  EXPECT_EQ(prt::LookUpDialog(prtres::MakeTable(strings), prtres::kFileAcceptDialog), nullptr);
}

// The German texts must contain at least one of the checked single-byte codes and never the lead
// byte of a two-byte UTF-8 sequence for these letters.
TEST_F(LibraryTables, GermanTextsAreWindows1252) {
  bool hasUmlaut = false;
  const prtres::ResourceTable& german = *mTables[1];
  for (uint32_t i = 0; i < german.stringCount; ++i) {
    const std::string text = german.strings[i].text;
    for (size_t j = 0; j < text.size(); ++j) {
      const auto byte = static_cast<unsigned char>(text[j]);
      hasUmlaut = hasUmlaut || byte == 0xE4 || byte == 0xF6 || byte == 0xFC || byte == 0xDF;
      // A UTF-8 encoded umlaut would start with 0xC3.
      EXPECT_NE(byte, 0xC3) << german.strings[i].id;
    }
  }
  EXPECT_TRUE(hasUmlaut);
}

// These texts are joined to other text at run time, so their leading or trailing separator must be
// kept. Texts shown on their own must contain no line break.
TEST_F(LibraryTables, JoinedTextsKeepTheirJoiningCharacters) {
  for (const prtres::ResourceTable* table : mTables) {
    const std::string lineNumberLead = prt::LookUpString(*table, 11318);  // followed by the number and "."
    const std::string controlLead = prt::LookUpString(*table, 21510);     // followed by the control's name
    const std::string missingLead = prt::LookUpString(*table, 11345);     // followed by the document's path
    const std::string missingTail = prt::LookUpString(*table, 11346);     // follows the path
    EXPECT_EQ(lineNumberLead.back(), ' ');
    EXPECT_EQ(controlLead.back(), ' ');
    EXPECT_EQ(missingLead.back(), '\n');
    EXPECT_EQ(missingTail.front(), '\n');
    for (UINT standalone : {11313u, 11315u, 11317u, 11340u, 11347u, 19986u})
      EXPECT_EQ(prt::LookUpString(*table, standalone).find('\n'), std::string::npos) << standalone;
  }
}

// Each case uses a fresh responder that answers IDNO, so exactly one request is recorded. The
// expected style is printed in hex when it differs. Owner, caption, text and language id stay the
// same across all the cases.
TEST(ResourceMessages, StyleFollowsOwnerAndHelpContext) {
  const struct {
    UINT style;
    DWORD helpContext;
    UINT shown;
  } cases[] = {
      {MB_OK, 0, 0x2030},
      {MB_YESNO, 0, 0x2034},
      {MB_OKCANCEL, 77, 0x6031},
      {MB_ICONQUESTION | MB_YESNOCANCEL, 0, 0x2033},
      {MB_DEFBUTTON2 | MB_YESNO, 5, 0x6134},
  };
  for (const auto& c : cases) {
    prtwin::ScriptedUiResponder responder;
    prtwin::ScopedUiResponder scope(responder);
    responder.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(VStaticLink::ShowMessage("Something happened", c.style, c.helpContext), IDNO);
    const auto requests = responder.MessageBoxRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].style, c.shown) << std::hex << c.style;
    EXPECT_EQ(requests[0].owner, nullptr);
    EXPECT_EQ(requests[0].caption, "Information");
    EXPECT_EQ(requests[0].text, "Something happened");
    EXPECT_EQ(requests[0].languageId, 1024);
  }
}

// Help with a viewer that records what it was asked to open.
class ResourceHelpTest : public ResourceLibraryTest {
 protected:
  // The base SetUp runs first so the library links exist. The script appends its first argument to
  // a log kept in a separate folder, so removing help files from the module folder never touches
  // the log.
  void SetUp() override {
    ResourceLibraryTest::SetUp();
    mPreviousViewer = prtwin::GetDocumentViewer();
    const std::string viewer = mFolder / "viewer.sh";
    WriteFile(viewer, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Log() + "'\n");
    chmod(viewer.c_str(), 0755);
    prtwin::SetDocumentViewer(viewer);
  }
  void TearDown() override {
    prtwin::SetDocumentViewer(mPreviousViewer);
    ResourceLibraryTest::TearDown();
  }

  std::string Log() const { return mViewerFolder / "opened.log"; }

  // The documents the viewer was started for, once `count` have arrived.
  std::vector<std::string> Opened(size_t count) const {
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 500; ++attempt) {
      std::istringstream text(ReadFile(Log()));
      lines.clear();
      for (std::string line; std::getline(text, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }

  TempFolder mViewerFolder;
  prtwin::ScriptedUiResponder mResponder;
  prtwin::ScopedUiResponder mScope{mResponder};
  std::string mPreviousViewer;
};

// The log grows across the cases, so the expected count rises by one each time and only the last
// line is compared. In the third case prtap01.hlp is ignored because language 1 is looked for in
// the current directory, so prtap.hlp wins.
TEST_F(ResourceHelpTest, TheFirstHelpFileFoundIsOpened) {
  const struct {
    std::vector<const char*> files;
    const char* opened;
  } cases[] = {
      {{"prtap49.hlp", "prtap.hlp"}, "prtap49.hlp"},
      {{"prtap.hlp"}, "prtap.hlp"},
      {{"prtap01.hlp", "prtap.hlp"}, "prtap.hlp"},  // language 1 is looked for in the current directory
  };
  WriteSettings("[Language]\nCountry=49\n");
  size_t started = 0;
  for (const auto& c : cases) {
    for (const char* file : c.files) WriteFile(mFolder / file, "help");
    Initialise();
    EXPECT_TRUE(VStaticLink::ShowHelp(nullptr, 1, 0));
    const std::vector<std::string> opened = Opened(++started);
    ASSERT_EQ(opened.size(), started);
    EXPECT_EQ(opened.back(), mFolder / c.opened);
    VStaticLink::Release();
    for (const char* file : c.files) fs::remove(mFolder / file);
  }
  EXPECT_TRUE(mResponder.MessageBoxRequests().empty());
}

// A directory named like the preferred help file is skipped. The path opened is relative, because
// it was found in the current directory. That directory is restored before the asserts and before
// workFolder is removed.
TEST_F(ResourceHelpTest, LanguageOneIsLookedForInTheCurrentDirectory) {
  TempFolder workFolder;
  WriteFile(workFolder / "prtap01.hlp", "help");
  fs::create_directory(mFolder / "prtap49.hlp");  // a directory is no help file
  WriteSettings("[Language]\nCountry=49\n");
  const fs::path previous = fs::current_path();
  fs::current_path(workFolder.Path());
  Initialise();
  const bool shown = VStaticLink::ShowHelp(nullptr, 1, 0);
  const std::vector<std::string> opened = Opened(1);
  fs::current_path(previous);
  EXPECT_TRUE(shown);
  EXPECT_EQ(opened, std::vector<std::string>{"prtap01.hlp"});
}

// The second call opens the same file, so the path found first is reused without searching again.
TEST_F(ResourceHelpTest, TheHelpFileIsRememberedOnceFound) {
  WriteSettings("[Language]\nCountry=49\n");
  WriteFile(mFolder / "prtap.hlp", "help");
  Initialise();
  EXPECT_TRUE(VStaticLink::ShowHelp(nullptr, 1, 0));
  WriteFile(mFolder / "prtap49.hlp", "help");  // would be preferred if looked for again
  EXPECT_TRUE(VStaticLink::ShowHelp(nullptr, 1, 0));
  EXPECT_EQ(Opened(2), (std::vector<std::string>{mFolder / "prtap.hlp", mFolder / "prtap.hlp"}));
}

// With no help file found, ShowHelp returns false and shows a single information message.
TEST_F(ResourceHelpTest, WithoutHelpFileTheUserIsTold) {
  Initialise();
  EXPECT_FALSE(VStaticLink::ShowHelp(nullptr, 1, 0));
  const auto requests = mResponder.MessageBoxRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text,
            "Can't open HelpFile.\nIf you need online help please try the following measurements:\n  reboot your "
            "system OR\n  reinstall program OR\n  contact program support");
  EXPECT_EQ(requests[0].caption, "Information");
  EXPECT_EQ(requests[0].style, 0x2030u);
}

// kHelpQuit succeeds without starting a viewer. The wait gives a stray second viewer time to write
// before the log is checked again for exactly one entry.
TEST_F(ResourceHelpTest, QuittingHelpOpensNothing) {
  WriteFile(mFolder / "prtap01.hlp", "help");
  Initialise();
  EXPECT_TRUE(VStaticLink::ShowHelp(nullptr, prt::kHelpQuit, 0));
  EXPECT_TRUE(VStaticLink::ShowHelp(nullptr, 1, 0));
  ASSERT_EQ(Opened(1).size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for a stray second viewer to write
  EXPECT_EQ(Opened(1), std::vector<std::string>{mFolder / "prtap01.hlp"});
  EXPECT_TRUE(mResponder.MessageBoxRequests().empty());
}

}  // namespace
