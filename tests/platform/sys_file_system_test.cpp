/*
 * Tests the Windows file calls against a real temporary folder on the host. Windows names, with
 * backslashes and any letter case, are matched case-blind onto existing entries and come back with
 * the host spelling. Each fixture test gets a fresh folder from mkdtemp. TearDown puts back the
 * current directory and drive root saved in SetUp, since several tests change that process-wide
 * state. Failures are checked through the last error code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/file_system.h"
#include "platform/sys/last_error.h"
#include "prtwin/host_path.h"

namespace {

namespace fs = std::filesystem;

class SysFileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prt-fs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // canonical resolves any symbolic link in the temporary path, so strings built from mDir match
    // paths read back from the real current directory.
    mDir = fs::canonical(pattern).string();
    // Alpha.txt holds five bytes, checked later as its size; the mixed letter case of the names is
    // what the case-blind lookups run against.
    std::ofstream(mDir + "/Alpha.txt") << "hello";
    std::ofstream(mDir + "/beta.TXT") << "";
    std::ofstream(mDir + "/gamma") << "";
    std::ofstream(mDir + "/Delta.tvp") << "";
    fs::create_directory(mDir + "/Sub");
    mSavedDirectory = fs::current_path();
    mSavedRoot = prtwin::GetDriveRoot();
  }

  void TearDown() override {
    fs::current_path(mSavedDirectory);
    prtwin::SetDriveRoot(mSavedRoot);
    fs::remove_all(mDir);
  }

  // Every name the search finds, in order; checks how the search ends.
  static std::vector<std::string> FindAll(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(data.cFileName);
    } while (FindNextFileA(search, &data));
    // The search must end because the entries ran out, not through some other failure.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
  }

  std::string mDir;
  fs::path mSavedDirectory;
  std::string mSavedRoot;
};

TEST_F(SysFileSystemTest, FindsNamesMatchingWildcards) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    Names expected;
  };
  // Each list is in case-blind order, so Delta.tvp falls between beta.TXT and gamma, with dot
  // entries first; *.* also matches names without a dot, such as gamma and Sub.
  const Case cases[] = {
      {"*", {".", "..", "Alpha.txt", "beta.TXT", "Delta.tvp", "gamma", "Sub"}},
      {"*.*", {".", "..", "Alpha.txt", "beta.TXT", "Delta.tvp", "gamma", "Sub"}},
      {"*.txt", {"Alpha.txt", "beta.TXT"}},
      {"?AMMA", {"gamma"}},
      {"d*.TVP", {"Delta.tvp"}},
      {"alpha.TXT", {"Alpha.txt"}},
      {"*a", {"gamma"}},
      {"*l*.t?p", {"Delta.tvp"}},
      {"s*", {"Sub"}},
      {"nothing*", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindAll(mDir + "\\" + c.pattern), c.expected) << c.pattern;
  }
}

TEST_F(SysFileSystemTest, FindReportsEntryDetailsAndErrors) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((mDir + "/ALPHA.*").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "Alpha.txt");
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_TRUE(FindClose(search));
  // A second close of the same handle fails with ERROR_INVALID_HANDLE, and the closed handle can
  // no longer be advanced.
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindNextFileA(search, &data));

  ASSERT_NE(search = FindFirstFileA((mDir + "/s*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(search);

  // A missing name in an existing folder gives ERROR_FILE_NOT_FOUND, while a missing folder on the
  // way gives ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(FindFirstFileA((mDir + "/none*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileA((mDir + "/missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(SysFileSystemTest, DriveRootListsNoDotEntries) {
  prtwin::SetDriveRoot(mDir);
  EXPECT_EQ(FindAll("C:\\*"), (std::vector<std::string>{"Alpha.txt", "beta.TXT", "Delta.tvp", "gamma", "Sub"}));
  EXPECT_EQ(FindAll("C:\\SUB\\*.*"), (std::vector<std::string>{".", ".."}));
}

TEST_F(SysFileSystemTest, ReportsAttributes) {
  std::ofstream(mDir + "/locked") << "x";
  // Taking away every write bit makes the file report FILE_ATTRIBUTE_READONLY next to
  // FILE_ATTRIBUTE_ARCHIVE.
  fs::permissions(mDir + "/locked", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    std::string name;
    DWORD attributes;
    DWORD error;  // checked when the attributes are INVALID_FILE_ATTRIBUTES
  };
  const Case cases[] = {
      {"Alpha.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"ALPHA.TXT", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"sub", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"locked", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
      {"missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"missing\\x.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA((mDir + "\\" + c.name).c_str()), c.attributes) << c.name;
    if (c.attributes == INVALID_FILE_ATTRIBUTES) {
      EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
  }
}

TEST_F(SysFileSystemTest, CurrentDirectoryFollowsWindowsReturnRules) {
  ASSERT_TRUE(SetCurrentDirectoryA((mDir + "\\SUB").c_str()));
  const std::string expected = mDir + "/Sub";
  const DWORD length = static_cast<DWORD>(expected.size());
  // The call returns the size needed with the terminator when the buffer is too small, and the
  // length without it on success. For a 20-character path, sizes 0 and 20 return 21, and size 21
  // returns 20.
  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);

  std::vector<char> buffer(length + 1, '#');
  EXPECT_EQ(GetCurrentDirectoryA(length, buffer.data()), length + 1);
  EXPECT_EQ(buffer[0], '#') << "a too small buffer stays untouched";
  EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer.data()), length);
  EXPECT_EQ(std::string(buffer.data()), expected);

  // Failed changes leave the current directory at Sub; naming a file instead of a folder gives
  // ERROR_DIRECTORY.
  EXPECT_FALSE(SetCurrentDirectoryA((mDir + "/missing").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(SetCurrentDirectoryA((mDir + "/Alpha.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  EXPECT_EQ(fs::current_path().string(), expected);
}

TEST_F(SysFileSystemTest, FullPathNameIsAbsoluteAndPointsAtTheName) {
  fs::current_path(mDir);
  char buffer[512];
  LPSTR filePart = nullptr;
  const std::string expected = mDir + "/Alpha.txt";
  // The .. is resolved and alpha.TXT takes the host spelling Alpha.txt; the returned length
  // excludes the terminator, and filePart points at the last component inside buffer.
  EXPECT_EQ(GetFullPathNameA("Sub\\..\\alpha.TXT", sizeof buffer, buffer, &filePart), expected.size());
  EXPECT_EQ(std::string(buffer), expected);
  ASSERT_NE(filePart, nullptr);
  EXPECT_STREQ(filePart, "Alpha.txt");
  EXPECT_EQ(GetFullPathNameA("alpha.txt", 4, buffer, &filePart), expected.size() + 1);
}

TEST_F(SysFileSystemTest, FixedFolders) {
  prtwin::SetDriveRoot(mDir);
  char buffer[512];
  // The Windows folder is the drive root plus /windows, eight characters, hence mDir.size() + 8.
  EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), mDir.size() + 8);
  EXPECT_EQ(std::string(buffer), mDir + "/windows");

  // TMPDIR is saved and put back because the test changes the process environment. GetTempPathA
  // uses it with a trailing slash and falls back to /tmp/, five characters, so a five-byte buffer
  // yields 6, the size needed with the terminator.
  const char* savedTemp = std::getenv("TMPDIR");
  const std::string restore = savedTemp != nullptr ? savedTemp : "";
  setenv("TMPDIR", mDir.c_str(), 1);
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), mDir.size() + 1);
  EXPECT_EQ(std::string(buffer), mDir + "/");
  unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 5u);
  EXPECT_STREQ(buffer, "/tmp/");
  EXPECT_EQ(GetTempPathA(5, buffer), 6u);
  if (savedTemp != nullptr) setenv("TMPDIR", restore.c_str(), 1);
}

TEST_F(SysFileSystemTest, CreatesAndDeletes) {
  const std::string folder = mDir + "\\NewFolder";
  EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(mDir + "/NewFolder"));
  // Another letter case of an existing name counts as existing.
  EXPECT_FALSE(CreateDirectoryA((mDir + "\\newfolder").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryA((mDir + "\\missing\\x").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_TRUE(DeleteFileA((mDir + "\\ALPHA.TXT").c_str()));
  EXPECT_FALSE(fs::exists(mDir + "/Alpha.txt"));
  EXPECT_FALSE(DeleteFileA((mDir + "\\alpha.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // DeleteFileA refuses a folder with ERROR_ACCESS_DENIED and leaves it in place.
  EXPECT_FALSE(DeleteFileA((mDir + "\\Sub").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_directory(mDir + "/Sub"));
}

TEST(SysErrorMode, KeepsTheModeAndReturnsThePrevious) {
  const UINT saved = GetErrorMode();
  // Each SetErrorMode returns the mode before it, so the last call both checks and restores the
  // saved value.
  EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX), saved);
  EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(SetErrorMode(saved), SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace
