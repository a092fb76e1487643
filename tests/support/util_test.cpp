/*
 * Tests the support utilities: whether a path names an existing file or directory, choosing a
 * temporary directory, shortening a path to a pixel width, and starting a command line. Each test
 * works inside its own scratch folder from TempFolder, which is removed when the test ends. The
 * temporary-directory tests also point TMPDIR and the drive root into that folder and restore both
 * in TearDown. The shortening tests measure the expected text in the font actually used, so the
 * width they pass fits that text exactly.
 */
#include "support/util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/sys/file_system.h"
#include "prtwin/host_path.h"
#include "prtwin/wingdi.h"
#include "prtwin/winuser.h"

namespace {

namespace fs = std::filesystem;

// Makes a uniquely named folder under the system temporary directory and deletes it, contents and
// all, on destruction; copying is deleted so only one object ever removes it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "prt_util_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why it gets the string's writable buffer.
    mPath = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(mPath); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The path of a name inside the folder, e.g. folder / "panel.tvp".
  std::string operator/(const std::string& name) const { return (mPath / name).string(); }
  std::string Path() const { return mPath.string(); }

 private:
  fs::path mPath;
};

// The cases expect lookups to ignore letter case and to take backslashes as separators, including
// one trailing a directory name; a missing parent, the empty string and null are neither a file
// nor a directory.
TEST(ExistingPaths, FilesAndDirectoriesAreTold) {
  TempFolder folder;
  std::ofstream(folder / "panel.tvp") << "VPanel 20 10 10";
  fs::create_directory(folder / "Panels");
  const struct {
    std::string path;
    bool file;
    bool directory;
  } cases[] = {
      {folder / "panel.tvp", true, false},
      {folder / "PANEL.TVP", true, false},  // names are found whatever their case
      {folder.Path() + "\\panel.tvp", true, false},
      {folder / "Panels", false, true},
      {folder / "panels\\", false, true},
      {folder / "missing.tvp", false, false},
      {folder / "missing\\panel.tvp", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prt::IsExistingFile(c.path.c_str()), c.file) << c.path;
    EXPECT_EQ(prt::IsExistingDirectory(c.path.c_str()), c.directory) << c.path;
  }
  EXPECT_FALSE(prt::IsExistingFile(nullptr));
  EXPECT_FALSE(prt::IsExistingDirectory(nullptr));
}

// Runs with its own TMPDIR and drive root, restoring both afterwards.
class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TMPDIR is saved only when set, so TearDown can unset it rather than leave it set to an empty
    // value.
    if (const char* tmp = std::getenv("TMPDIR")) mSavedTmp = tmp;
    mSavedRoot = prtwin::GetDriveRoot();
    prtwin::SetDriveRoot(mRoot.Path());
  }
  void TearDown() override {
    if (mSavedTmp) {
      setenv("TMPDIR", mSavedTmp->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    prtwin::SetDriveRoot(mSavedRoot);
  }

  // The buffer holds `size` bytes plus 8 guard bytes, all '#'. The guard must still be intact
  // afterwards, so nothing was written at or past `size`; c_str() then keeps only the text before
  // the first NUL.
  std::string Run(DWORD size, bool* found) {
    std::string buffer(size + 8, '#');  // room past `size` shows any overrun
    *found = prt::GetTempDirectory(buffer.data(), size);
    EXPECT_EQ(buffer.substr(size), std::string(8, '#'));
    return buffer.c_str();
  }

  TempFolder mRoot;
  std::optional<std::string> mSavedTmp;
  std::string mSavedRoot;
};

// Cases are tried in order: TMPDIR with a slash appended, then the windows folder, then the drive
// root. A size of windows.size() + 1 leaves room for the windows path and its terminator but not
// for the longer temporary path, and 4 bytes fits none.
TEST_F(TempDirectoryTest, TheFirstExistingFolderThatFitsIsTaken) {
  const std::string temp = mRoot / "a/rather/long/folder/for/temporary/files";
  const std::string windows = mRoot / "windows";
  const struct {
    const char* name;
    bool tempExists;
    bool windowsExists;
    DWORD size;
    std::string result;  // empty: none qualifies
  } cases[] = {
      {"temporary path", true, true, MAX_PATH, temp + "/"},
      {"temporary path missing", false, true, MAX_PATH, windows},
      {"temporary path too long for the buffer", true, true, DWORD(windows.size() + 1), windows},
      {"only the drive root", false, false, MAX_PATH, mRoot.Path()},
      {"nothing fits", true, true, 4, ""},
  };
  for (const auto& c : cases) {
    // Each case starts from a clean state, with neither folder present.
    fs::remove_all(mRoot / "a");
    fs::remove_all(windows);
    if (c.tempExists) fs::create_directories(temp);
    if (c.windowsExists) fs::create_directories(windows);
    // TMPDIR always names the temporary path, whether it exists or not.
    setenv("TMPDIR", temp.c_str(), 1);
    bool found = false;
    EXPECT_EQ(Run(c.size, &found), c.result) << c.name;
    EXPECT_EQ(found, !c.result.empty()) << c.name;
  }
}

// With TMPDIR missing and the drive root gone, nothing qualifies. `found` starts true, so the test
// also shows that it is cleared.
TEST_F(TempDirectoryTest, AMissingDriveRootLeavesNothing) {
  setenv("TMPDIR", (mRoot / "missing").c_str(), 1);
  prtwin::SetDriveRoot(mRoot / "no-such-root");
  bool found = true;
  EXPECT_EQ(Run(MAX_PATH, &found), "");
  EXPECT_FALSE(found);
}

// Text widths in the font a memory device context starts with, which is
// what the shortening measures with when there is no window.
int DefaultFontWidth(const std::string& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  DeleteDC(dc);
  return size.cx;
}

// The cases show the order: the folders after the first part are dropped one at a time from the
// left and replaced by "[..]". Once only the first part and the last name remain, the text is cut
// from the end instead. A trailing separator is kept, forward slashes work too, and a bare name is
// just cut.
TEST(PathShortening, MiddleFoldersGoFirstThenTheEnd) {
  const std::string path = "C:\\Panels\\Motor\\Test\\a.tvp";
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {path, path},
      {path, "C:\\[..]\\Motor\\Test\\a.tvp"},
      {path, "C:\\[..]\\Test\\a.tvp"},
      {path, "C:\\[..]\\a.tvp"},
      {path, "C:\\Pan[..]"},
      {"/home/user/panels/a.tvp", "/home/[..]/a.tvp"},
      {"C:\\Settings\\Panels\\", "C:\\[..]\\Panels\\"},
      {"VeryLongPanelName.tvp", "VeryLong[..]"},
  };
  for (const auto& c : cases) {
    // The width of the expected form: every longer form must be refused.
    EXPECT_EQ(prt::ShortenPathForDisplay(nullptr, c.path, DefaultFontWidth(c.shown)), c.shown) << c.path;
  }
  // A width of 1 fits nothing, so only the marker is left.
  EXPECT_EQ(prt::ShortenPathForDisplay(nullptr, path, 1), "[..]");
}

TEST(PathShortening, TheResultAlwaysFitsOrIsTheMarker) {
  const std::string path = "C:\\Program Files\\Tolvane\\Panels\\Engine\\Cooling\\overview.tvp";
  // Widths go up in steps of 7 pixels from 0 to the full path's width. Any result other than the
  // bare marker must fit the width it was given.
  for (int width = 0; width <= DefaultFontWidth(path); width += 7) {
    const std::string shown = prt::ShortenPathForDisplay(nullptr, path, width);
    if (shown != "[..]") {
      EXPECT_LE(DefaultFontWidth(shown), width) << shown;
    }
  }
}

// Global so the window procedure can hand it out for WM_GETFONT.
HFONT bigFont = nullptr;

LRESULT FontWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(bigFont);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(PathShortening, TheWindowsFontIsMeasured) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FontWindowProc;
  windowClass.lpszClassName = "PathShorteningFontWindow";
  RegisterClassA(&windowClass);
  // A 40-pixel bold font, much wider than the memory context's default, so a width that fits the
  // path in the default font cannot fit it in this one.
  bigFont = CreateFontA(-40, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0, "Arial");
  HWND window = CreateWindowExA(0, "PathShorteningFontWindow", "", WS_POPUP, 0, 0, 300, 50, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  const std::string path = "C:\\Panels\\Motor\\Test\\a.tvp";
  const int width = DefaultFontWidth(path);
  // Without a window the path fits unchanged; with the window, its font forces shortening.
  EXPECT_EQ(prt::ShortenPathForDisplay(nullptr, path, width), path);
  const std::string shown = prt::ShortenPathForDisplay(window, path, width);
  EXPECT_NE(shown, path);

  // The result is measured in the big font selected into the window's own context, and the
  // previous font is restored before the context is released.
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, bigFont);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  EXPECT_LE(size.cx, width) << shown;

  DestroyWindow(window);
  DeleteObject(bigFont);
}

// Cases: an absolute program, a bare name, and a quoted program with a quoted argument should
// start; a program that does not exist and an empty command line should not.
TEST(ProgramStart, SucceedsWhenTheProgramStarts) {
  const struct {
    const char* commandLine;
    bool started;
  } cases[] = {
      {"/bin/true", true},
      {"true", true},
      {"\"/bin/true\" --some \"quoted argument\"", true},
      {"/no/such/program", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(prt::StartCommandLine(c.commandLine, SW_SHOWNORMAL), c.started) << c.commandLine;
}

}  // namespace
