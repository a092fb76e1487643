#include "support/pathman.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "prtwin/host_path.h"

namespace {

namespace fs = std::filesystem;

// A drive root in a fresh temporary folder holding C:\Panels with a few
// files; the root, the current directory and the base come back afterwards.
class PathManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prt-pathman-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = fs::canonical(pattern).string();
    mPanels = mRoot + "/Panels";
    fs::create_directories(mPanels + "/bitmaps");
    fs::create_directories(mPanels + "/Sub");
    fs::create_directories(mPanels + "/Locked");
    chmod((mPanels + "/Locked").c_str(), 0555);
    for (const char* file : {"/LAMP.BMP", "/a", "/bitmaps/lamp.bmp"}) std::ofstream(mPanels + file) << "x";
    mSavedRoot = prtwin::GetDriveRoot();
    mSavedDirectory = fs::current_path();
    mSavedBase = manager().GetBase();
    prtwin::SetDriveRoot(mRoot);
  }

  void TearDown() override {
    manager().SetBase(mSavedBase);
    fs::current_path(mSavedDirectory);
    prtwin::SetDriveRoot(mSavedRoot);
    chmod((mPanels + "/Locked").c_str(), 0755);
    fs::remove_all(mRoot);
  }

  static prt::VPathManager& manager() { return prt::VPathManager::Instance(); }

  std::string mRoot;
  std::string mPanels;
  std::string mSavedRoot;
  std::string mSavedBase;
  fs::path mSavedDirectory;
};

// The current directory belongs to the host: setting the base never moves it.
TEST_F(PathManagerTest, SetBaseTakesTheDirectoryOrTheFilesDirectory) {
  struct Case {
    std::string path;
    bool accepted;
    std::string base;  // relative to the drive root; for refused paths the base stays at Sub
  };
  const Case cases[] = {
      {"C:\\Panels", true, "/Panels"},
      {"c:/panels/demo.tvp", true, "/Panels"},  // another letter case, a file that need not exist
      {"C:\\Panels\\bitmaps\\lamp.bmp", true, "/Panels/bitmaps"},
      {"\\\\Panels\\Sub", true, "/Panels/Sub"},
      {"", false, ""},
      {"demo.tvp", false, ""},                   // no directory part
      {"Panels", false, ""},                     // relative, and without a separator
      {"C:", false, ""},                         // too short to name a directory
      {"C:\\Missing\\demo.tvp", false, ""},      // the file's directory does not exist
      {"C:\\Panels\\Missing\\demo.tvp", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(manager().SetBase(mPanels + "/Sub"));
    fs::current_path(mRoot);  // a relative `Panels` would exist from here
    const fs::path before = fs::current_path();
    EXPECT_EQ(manager().SetBase(c.path), c.accepted);
    EXPECT_EQ(manager().GetBase(), c.accepted ? mRoot + c.base : mPanels + "/Sub");
    EXPECT_EQ(fs::current_path(), before);
  }
}

TEST_F(PathManagerTest, SetBaseAcceptsTheHostsOwnAbsolutePaths) {
  ASSERT_TRUE(manager().SetBase("C:\\Panels\\Sub"));
  EXPECT_TRUE(manager().SetBase(mPanels));
  EXPECT_EQ(manager().GetBase(), mPanels);
  EXPECT_TRUE(manager().SetBase(mPanels + "/bitmaps/lamp.bmp"));
  EXPECT_EQ(manager().GetBase(), mPanels + "/bitmaps");
}

// A directory whose path does not fit in MAXPATH is refused.
std::string MakeDeepDirectory(const std::string& under) {
  std::string deep = under;
  while (deep.size() < prt::MAXPATH + 20) deep += "/" + std::string(60, 'd');
  fs::create_directories(deep);
  return deep;
}

TEST_F(PathManagerTest, SetBaseRefusesADirectoryTooLongForMaxpath) {
  const std::string deep = MakeDeepDirectory(mRoot);
  ASSERT_TRUE(manager().SetBase(mPanels));
  EXPECT_FALSE(manager().SetBase(deep));
  EXPECT_FALSE(manager().SetBase(deep + "/panel.tvp"));
  EXPECT_EQ(manager().GetBase(), mPanels);
}

// The base is the path as named: a link to a directory whose real path is
// too long still makes a short base, and names resolve through it.
TEST_F(PathManagerTest, ALinkToADeepDirectoryIsABaseAsNamed) {
  const std::string deep = MakeDeepDirectory(mRoot);
  std::ofstream(deep + "/lamp.bmp") << "x";
  fs::create_directory_symlink(deep, mRoot + "/link");
  ASSERT_TRUE(manager().SetBase(mRoot + "/link/panel.tvp"));
  EXPECT_EQ(manager().GetBase(), mRoot + "/link");
  const std::optional<prt::VResolvedName> lamp = manager().Resolve("lamp.bmp");
  ASSERT_TRUE(lamp.has_value());
  EXPECT_EQ(lamp->fullPath, mRoot + "/link/lamp.bmp");
}

TEST_F(PathManagerTest, ABaseScopeBringsThePreviousBaseBack) {
  ASSERT_TRUE(manager().SetBase(mPanels));
  {
    const prt::VBaseScope scope(mPanels + "/Sub/panel.tvp");
    EXPECT_TRUE(scope.IsSet());
    EXPECT_EQ(manager().GetBase(), mPanels + "/Sub");
  }
  EXPECT_EQ(manager().GetBase(), mPanels);
  {
    const prt::VBaseScope scope(MakeDeepDirectory(mRoot) + "/panel.tvp");
    EXPECT_FALSE(scope.IsSet());
    EXPECT_EQ(manager().GetBase(), mPanels);
  }
  EXPECT_EQ(manager().GetBase(), mPanels);
}

TEST_F(PathManagerTest, ResolvesNamesAgainstTheBase) {
  ASSERT_TRUE(manager().SetBase("C:\\Panels"));
  struct Case {
    std::string name;
    bool resolves;
    std::string fullPath;  // relative to the drive root
    bool isFile;
  };
  const Case cases[] = {
      {"", false, "", false},
      {"a", false, "", false},  // shorter than 2 characters, though the file exists
      {"LAMP.BMP", true, "/Panels/LAMP.BMP", true},
      {"lamp.bmp", true, "/Panels/LAMP.BMP", true},  // found without regard to case
      {"Bitmaps\\Lamp.BMP", true, "/Panels/bitmaps/lamp.bmp", true},
      {"BITMAPS/LAMP.bmp", true, "/Panels/bitmaps/lamp.bmp", true},
      {"Sub", true, "/Panels/Sub", false},
      {"Locked", true, "/Panels/Locked", false},  // a read-only directory is no file either
      {"new.bmp", true, "/Panels/new.bmp", false},  // not there yet, but its directory is
      {"sub\\new.bmp", true, "/Panels/Sub/new.bmp", false},
      {"Missing\\new.bmp", false, "", false},
      {"LAMP.BMP\\x.bmp", false, "", false},  // the "directory" is a file
      {"C:\\Panels\\LAMP.BMP", true, "/Panels/LAMP.BMP", true},
      {"c:/PANELS/bitmaps/LAMP.BMP", true, "/Panels/bitmaps/lamp.bmp", true},
      {"C:lamp.bmp", true, "/lamp.bmp", false},  // a drive without a separator: its root
      {"\\\\Panels\\LAMP.BMP", true, "/Panels/LAMP.BMP", true},
      {std::string(300, 'n'), false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<prt::VResolvedName> resolved = manager().Resolve(c.name);
    ASSERT_EQ(resolved.has_value(), c.resolves);
    if (!resolved) continue;
    EXPECT_EQ(resolved->fullPath, mRoot + c.fullPath);
    EXPECT_EQ(resolved->isFile, c.isFile);
  }
  const std::optional<prt::VResolvedName> hostName = manager().Resolve(mPanels + "/LAMP.BMP");
  ASSERT_TRUE(hostName.has_value());
  EXPECT_EQ(hostName->fullPath, mPanels + "/LAMP.BMP");
}

TEST_F(PathManagerTest, JoinPutsOneSeparatorAndRefusesWhatExceedsMaxpath) {
  ASSERT_TRUE(manager().SetBase(mPanels));
  EXPECT_EQ(manager().Join("lamp.bmp"), mPanels + "/lamp.bmp");
  EXPECT_EQ(manager().Join("bitmaps\\lamp.bmp"), mPanels + "/bitmaps\\lamp.bmp");
  const size_t room = prt::MAXPATH - 1 - (mPanels.size() + 1);
  EXPECT_EQ(manager().Join(std::string(room, 'n'))->size(), prt::MAXPATH - 1);
  EXPECT_FALSE(manager().Join(std::string(room + 1, 'n')).has_value());
}

TEST(PathNames, AbsoluteNamesAreDriveLettersUncNamesAndHostPaths) {
  struct Case {
    const char* name;
    bool absolute;
  };
  const Case cases[] = {{"C:\\x", true}, {"c:x", true},    {"\\\\server\\x", true}, {"//server/x", true},
                        {"/home/x", true}, {"\\x", false},  {"x\\y", false},         {"1:x", false},
                        {"", false},       {"C", false}};
  for (const Case& c : cases) EXPECT_EQ(prt::IsAbsoluteName(c.name), c.absolute) << c.name;
}

}  // namespace
