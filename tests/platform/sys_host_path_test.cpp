/*
 * Tests ToNativePath, which maps Windows-style paths onto host paths. Drive letters and server
 * shares go under the drive root, and separators, . and .. are resolved. Each component is matched
 * case-blind to an existing entry, while missing components keep their spelling. The fixture
 * builds a temporary tree holding both Data and data, makes it the drive root and current
 * directory, and restores both afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "prtwin/host_path.h"

namespace {

namespace fs = std::filesystem;

class SysHostPathTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prt-path-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
    fs::create_directories(mRoot + "/bitmaps");
    fs::create_directories(mRoot + "/Panels");
    fs::create_directories(mRoot + "/Data");
    fs::create_directories(mRoot + "/data");
    std::ofstream(mRoot + "/bitmaps/lamp.bmp") << "bmp";
    std::ofstream(mRoot + "/Panels/Main.tvp") << "tvp";
    mSavedRoot = prtwin::GetDriveRoot();
    mSavedDirectory = fs::current_path();
    prtwin::SetDriveRoot(mRoot);
    fs::current_path(mRoot);
  }

  void TearDown() override {
    fs::current_path(mSavedDirectory);
    prtwin::SetDriveRoot(mSavedRoot);
    fs::remove_all(mRoot);
  }

  std::string mRoot;
  std::string mSavedRoot;
  fs::path mSavedDirectory;
};

TEST_F(SysHostPathTest, MapsWindowsNamesToExistingHostNames) {
  struct Case {
    const char* windowsPath;
    std::string expected;  // "@" stands for the drive root
  };
  // .. cannot climb above the drive root, and any drive letter maps to the same root. Relative
  // paths stay relative. A host path written with @ is also matched case-blind.
  const Case cases[] = {
      {"C:\\Bitmaps\\LAMP.BMP", "@/bitmaps/lamp.bmp"},
      {"c:/panels/main.TVP", "@/Panels/Main.tvp"},
      {"C:\\Panels/..\\bitmaps\\.\\Lamp.bmp", "@/bitmaps/lamp.bmp"},
      {"C:\\..\\..\\BITMAPS\\lamp.bmp", "@/bitmaps/lamp.bmp"},
      {"C:", "@"},
      {"C:\\", "@"},
      {"\\\\Server\\Share\\x.txt", "@/Server/Share/x.txt"},
      {"C:\\BITMAPS\\New\\File.BMP", "@/bitmaps/New/File.BMP"},
      {"D:\\DATA\\new.txt", "@/Data/new.txt"},
      {"Bitmaps\\LAMP.BMP", "bitmaps/lamp.bmp"},
      {"bitmaps\\..\\Panels\\main.tvp", "Panels/Main.tvp"},
      {".\\PANELS\\\\Main.tvp", "Panels/Main.tvp"},
      {"..\\prt-no-such\\y", "../prt-no-such/y"},
      {"Panels\\..", "."},
      {"", ""},
      {"@/BITMAPS/lamp.bmp", "@/bitmaps/lamp.bmp"},
      {"/", "/"},
  };
  // Replaces a leading @ with the drive root in both the input and the expected path.
  const auto expand = [&](std::string text) {
    if (!text.empty() && text[0] == '@') text.replace(0, 1, mRoot);
    return text;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prtwin::ToNativePath(expand(c.windowsPath)), expand(c.expected)) << c.windowsPath;
  }
}

TEST_F(SysHostPathTest, DriveRootIsNormalised) {
  // Trailing slashes are dropped, and a relative root is taken against the current directory. An
  // empty root becomes /, which puts the Windows folder at /windows.
  prtwin::SetDriveRoot(mRoot + "//");
  EXPECT_EQ(prtwin::GetDriveRoot(), mRoot);
  prtwin::SetDriveRoot("Panels");  // relative to the current directory
  EXPECT_EQ(prtwin::GetDriveRoot(), mRoot + "/Panels");
  EXPECT_EQ(prtwin::ToNativePath("C:\\MAIN.TVP"), mRoot + "/Panels/Main.tvp");
  prtwin::SetDriveRoot("");
  EXPECT_EQ(prtwin::GetDriveRoot(), "/");
  EXPECT_EQ(prtwin::WindowsNativeDirectory(), "/windows");
}

// Within a scope a folder is listed once: a name added afterwards is found
// as spelled but not case-blind until the scope ends.
TEST_F(SysHostPathTest, AListingScopeReadsEachFolderOnce) {
  {
    const prtwin::FolderListingScope listings;
    const prtwin::FolderListingScope nested;
    EXPECT_EQ(prtwin::ToNativePath("C:\\BITMAPS\\LAMP.BMP"), mRoot + "/bitmaps/lamp.bmp");
    // Data and data both match DATA, and the one first in name order is taken.
    EXPECT_EQ(prtwin::ToNativePath("D:\\DATA\\x.txt"), mRoot + "/Data/x.txt") << "first in name order";
    std::ofstream(mRoot + "/bitmaps/Valve.bmp") << "bmp";
    EXPECT_EQ(prtwin::ToNativePath("C:\\bitmaps\\Valve.bmp"), mRoot + "/bitmaps/Valve.bmp");
    EXPECT_EQ(prtwin::ToNativePath("C:\\bitmaps\\VALVE.BMP"), mRoot + "/bitmaps/VALVE.BMP");
  }
  // Both scopes have ended, so VALVE.BMP now resolves case-blind to Valve.bmp.
  EXPECT_EQ(prtwin::ToNativePath("C:\\bitmaps\\VALVE.BMP"), mRoot + "/bitmaps/Valve.bmp");
}

}  // namespace
