/*
 * Checks the profile functions against a settings file that SetUp writes into a fresh temporary
 * folder with CRLF line ends, and that TearDown removes. Each test reads through
 * GetPrivateProfileStringA, IntA, SectionA or SectionNamesA, or writes through
 * WritePrivateProfileStringA, then compares the buffer, the returned count or the file's bytes
 * with a table of expected values. The Read helper places a guard byte past the caller's size, so
 * any write beyond the given length fails the test. Together the cases cover case-blind names,
 * quoting, defaults, truncation, merged duplicate sections, integers, missing and special files,
 * edits after a read, edits that keep other lines, and refused writes.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/last_error.h"
#include "platform/sys/profile.h"
#include "prtwin/host_path.h"

namespace {

namespace fs = std::filesystem;

// Written with CRLF line ends, as settings files authored on Windows are.
const char* const kSettingsLines[] = {
    "; settings of the test panel",
    "[General]",
    "  Name = Panel One  ",
    "Quoted=\"  spaced  \"",
    "Single='x'",
    "Mismatch=\"abc'",
    "Empty=",
    "Count=42",
    "Negative=-17",
    "Signed=+8",
    "Trailing=12abc",
    "NotNumber=abc",
    "QuotedNumber=\"7\"",
    "; Commented=1",
    "Dup=first",
    "",
    "[Other]",
    "Key=other",
    "[general]",
    "Dup=second",
    "Extra=merged",
};

// The file is opened in binary mode so CR bytes survive and comparisons see the exact bytes on
// disk.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode sends "\r\n" through unchanged. The temporary stream is flushed and closed at the
// end of the statement, before any later read.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class SysProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, which is why it is given the string's mutable
    // data rather than a copy.
    std::string pattern = (fs::temp_directory_path() / "prt-ini-XXXXXX").string();
    // An ASSERT in SetUp stops the test before it can use a folder that was never made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mDir = pattern;
    mFile = mDir + "/settings.ini";
    std::string text;
    // Every line ends in "\r\n", so the reader must strip the CR from keys and values for the
    // expected strings to match.
    for (const char* line : kSettingsLines) text += std::string(line) + "\r\n";
    WriteText(mFile, text);
  }

  // remove_all also clears the FIFOs, links and extra .ini files that single tests create in the
  // folder.
  void TearDown() override { fs::remove_all(mDir); }

  // The whole returned list or value, zeros included.
  std::string Read(const char* section, const char* key, const char* defaultValue, DWORD size, DWORD& result) {
    // For size 6 the vector holds 7 bytes, and index 6 is the guard that must still read '#'.
    std::vector<char> buffer(size + 1, '#');  // one guard byte past the size
    result = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), size, mFile.c_str());
    EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
    // With both section and key given, the count is the value's length without its zero, so
    // exactly the value is returned. For lists (null section or key) all size bytes are returned,
    // embedded zeros and untouched '#' included, so list endings can be compared.
    return std::string(buffer.data(), section != nullptr && key != nullptr ? result : size);
  }

  std::string mDir;
  std::string mFile;
};

TEST_F(SysProfileTest, ReadsValuesWithWindowsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* defaultValue;
    DWORD size;
    std::string expected;
  };
  // The rows show that names are trimmed and case-blind, and that matching quotes are removed
  // while mismatched ones stay. The first Dup wins even though "[general]" repeats later, and
  // Extra is still found there. "; Commented" is a comment, not a key. A default loses trailing
  // blanks but keeps leading ones. Size 6 gives "Panel" plus a zero, size 1 gives only the zero,
  // and size 4 cuts "abcdef" to "abc".
  const Case cases[] = {
      {"General", "Name", "-", 64, "Panel One"},
      {"GENERAL", "nAmE", "-", 64, "Panel One"},
      {"General", "Quoted", "-", 64, "  spaced  "},
      {"General", "Single", "-", 64, "x"},
      {"General", "Mismatch", "-", 64, "\"abc'"},
      {"General", "Empty", "-", 64, ""},
      {"General", "Dup", "-", 64, "first"},
      {"general", "Extra", "-", 64, "merged"},
      {"Other", "KEY", "-", 64, "other"},
      {"General", "; Commented", "none", 64, "none"},
      {"General", "Missing", "dflt  \t ", 64, "dflt"},
      {"General", "Missing", "  lead", 64, "  lead"},
      {"General", "Missing", nullptr, 64, ""},
      {"Missing", "Name", "dflt", 64, "dflt"},
      {"General", "Name", "-", 6, "Panel"},
      {"General", "Name", "-", 1, ""},
      {"General", "Missing", "abcdef", 4, "abc"},
  };
  // The count must equal the copied length, so a cut value returns size minus one.
  for (const Case& c : cases) {
    DWORD result = 0;
    EXPECT_EQ(Read(c.section, c.key, c.defaultValue, c.size, result), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(result, c.expected.size()) << c.section << "/" << c.key;
  }
}

TEST_F(SysProfileTest, ListsSectionsAndKeys) {
  struct Case {
    const char* section;
    DWORD size;
    std::string expected;  // the buffer's first `size` bytes; `#` is untouched
    DWORD result;
  };
  using namespace std::string_literals;
  // "[general]" is not listed again: 7+1+5+1 gives 14, and the 16th byte stays '#'. When the list
  // is cut, the count is size minus 2 and the buffer ends in two zeros, as in 10 giving 8. Other
  // at size 5 fits exactly and returns 4. A missing section gives an empty list, and the "dflt"
  // default is not used for lists.
  const Case cases[] = {
      {nullptr, 16, "General\0Other\0\0#"s, 14},
      {nullptr, 10, "General\0\0\0"s, 8},
      {nullptr, 3, "G\0\0"s, 1},
      {"OTHER", 6, "Key\0\0#"s, 4},
      {"Other", 5, "Key\0\0"s, 4},
      {"Other", 4, "Ke\0\0"s, 2},
      {"Missing", 3, "\0\0#"s, 0},
  };
  for (const Case& c : cases) {
    DWORD result = 0;
    // The key is null, so Read returns the whole buffer and the list's zeros can be checked.
    EXPECT_EQ(Read(c.section, nullptr, "dflt", c.size, result), c.expected) << (c.section ? c.section : "(null)");
    EXPECT_EQ(result, c.result) << (c.section ? c.section : "(null)");
  }
  char names[32];
  // The dedicated call gives the same 14 as a null section does.
  ASSERT_EQ(GetPrivateProfileSectionNamesA(names, sizeof names, mFile.c_str()), 14u);
  // 15 bytes are compared so the closing second zero is checked.
  EXPECT_EQ(std::string(names, 15), "General\0Other\0\0"s);
}

TEST_F(SysProfileTest, ListsMergedSectionEntries) {
  using namespace std::string_literals;
  char entries[256];
  // "general" collects the lines of both "[General]" and "[general]".
  const DWORD length = GetPrivateProfileSectionA("general", entries, sizeof entries, mFile.c_str());
  // Entries are trimmed around key and value, but their quotes are kept. The comment line is
  // dropped. Dup=second from the later section is left out because Dup was already listed, while
  // Extra=merged is added.
  const std::string expected =
      "Name=Panel One\0Quoted=\"  spaced  \"\0Single='x'\0Mismatch=\"abc'\0Empty=\0Count=42\0Negative=-17\0"
      "Signed=+8\0Trailing=12abc\0NotNumber=abc\0QuotedNumber=\"7\"\0Dup=first\0Extra=merged\0"s;
  // The returned length leaves out the final zero, so one more byte is compared to reach it.
  EXPECT_EQ(std::string(entries, length + 1), expected + '\0');
}

TEST_F(SysProfileTest, ReadsLeadingIntegers) {
  struct Case {
    const char* key;
    UINT expected;
  };
  // A leading sign is allowed and digits are read up to the first non-digit ("12abc" gives 12). No
  // digits or an empty value give 0, not the default. Quotes are removed before parsing. Only a
  // missing key gives the default 5. -17 comes back as its UINT wraparound.
  const Case cases[] = {
      {"Count", 42},      {"Negative", static_cast<UINT>(-17)}, {"Signed", 8}, {"Trailing", 12},
      {"NotNumber", 0},   {"Empty", 0},                         {"QuotedNumber", 7},
      {"Missing", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileIntA("general", c.key, 5, mFile.c_str()), c.expected) << c.key;
  }
  // A negative default also comes back as its UINT wraparound.
  EXPECT_EQ(GetPrivateProfileIntA("Missing", "Count", -3, mFile.c_str()), static_cast<UINT>(-3));
}

TEST_F(SysProfileTest, MissingFileGivesDefaults) {
  const std::string missing = mDir + "/missing.ini";
  char value[16];
  // The default "dflt " loses its trailing blank, so 4 characters are counted.
  EXPECT_EQ(GetPrivateProfileStringA("General", "Name", "dflt ", value, sizeof value, missing.c_str()), 4u);
  EXPECT_STREQ(value, "dflt");
  EXPECT_EQ(GetPrivateProfileIntA("General", "Count", 9, missing.c_str()), 9u);
  // With no file the list is empty: the count is 0 and the buffer still gets its two zeros.
  EXPECT_EQ(GetPrivateProfileSectionNamesA(value, sizeof value, missing.c_str()), 0u);
  EXPECT_EQ(value[0], '\0');
  EXPECT_EQ(value[1], '\0');
}

// Opening a FIFO without a writer would block for ever.
TEST_F(SysProfileTest, AFifoOrADeviceReadsAsNoFileAndTakesNoWrite) {
  const std::string fifo = mDir + "/fifo.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // /dev/zero is a device, not a regular file. Like the FIFO, it must read as no file (default 9)
  // and refuse a write.
  for (const std::string& file : {fifo, std::string("/dev/zero")}) {
    EXPECT_EQ(GetPrivateProfileIntA("General", "Count", 9, file.c_str()), 9u) << file;
    EXPECT_FALSE(WritePrivateProfileStringA("General", "Count", "1", file.c_str())) << file;
  }
}

TEST_F(SysProfileTest, SeesAFileEditedAfterItWasRead) {
  const std::string path = mDir + "/edited.ini";
  // This first read loads the original text, so the later reads must notice the changes.
  WriteText(path, "[S]\nKey=aaa\n");
  char value[16];
  GetPrivateProfileStringA("S", "Key", "", value, sizeof value, path.c_str());
  ASSERT_STREQ(value, "aaa");

  // Same size, later modification time.
  WriteText(path, "[S]\nKey=bbb\n");
  // UTIME_OMIT keeps the access time. The modification time is set 10 seconds ahead, so it differs
  // from the first write's time even if both writes fall within one clock tick.
  const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 10, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
  GetPrivateProfileStringA("S", "Key", "", value, sizeof value, path.c_str());
  EXPECT_STREQ(value, "bbb");

  // The value grows from 3 to 6 characters, so the size change alone must be noticed, without
  // touching the time.
  WriteText(path, "[S]\nKey=longer\n");
  GetPrivateProfileStringA("S", "Key", "", value, sizeof value, path.c_str());
  EXPECT_STREQ(value, "longer");
}

TEST_F(SysProfileTest, NameWithoutFolderIsInTheWindowsDirectory) {
  // The drive root is pointed at mDir, so the bare name resolves under mDir/windows. It is
  // restored right after the read, before the check.
  const std::string savedRoot = prtwin::GetDriveRoot();
  prtwin::SetDriveRoot(mDir);
  fs::create_directory(mDir + "/windows");
  WriteText(mDir + "/windows/Host.ini", "[Paths]\nPanels=C:\\Panels\n");
  char value[32];
  // The file is found under differently cased names for the file, section and key, and the
  // backslash in the value comes back unchanged.
  GetPrivateProfileStringA("paths", "panels", "", value, sizeof value, "HOST.INI");
  prtwin::SetDriveRoot(savedRoot);
  EXPECT_STREQ(value, "C:\\Panels");
}

TEST_F(SysProfileTest, WritesKeepOtherLines) {
  const std::string original = "; top\n[A]\nx=1\n; note\ny=2\n\n[B]\nz=3\n[a]\nx=late\n";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
  };
  // A replacement keeps the written key's case ("X=10") and touches only the first [A], while a
  // new key goes after the section's last entry, before the blank line. A null value deletes the
  // key from both [A] and [a]. A null key drops both sections with their comments and blank lines,
  // but keeps "; top". A new section follows a blank line and uses the file's LF ends. Deleting a
  // missing key leaves the text unchanged yet returns TRUE.
  const Case cases[] = {
      {"a", "X", "10", "; top\n[A]\nX=10\n; note\ny=2\n\n[B]\nz=3\n[a]\nx=late\n"},
      {"A", "new", "n", "; top\n[A]\nx=1\n; note\ny=2\nnew=n\n\n[B]\nz=3\n[a]\nx=late\n"},
      {"A", "x", nullptr, "; top\n[A]\n; note\ny=2\n\n[B]\nz=3\n[a]\n"},
      {"a", nullptr, nullptr, "; top\n[B]\nz=3\n"},
      {"C", "k", "v w", "; top\n[A]\nx=1\n; note\ny=2\n\n[B]\nz=3\n[a]\nx=late\n\n[C]\nk=v w\n"},
      {"B", "missing", nullptr, original},
  };
  const std::string path = mDir + "/write.ini";
  for (const Case& c : cases) {
    // The original is rewritten before every case, so each case starts from the same text.
    WriteText(path, original);
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
    EXPECT_EQ(ReadText(path), c.expected) << c.section << "/" << (c.key ? c.key : "(null)");
  }
}

TEST_F(SysProfileTest, WriteThenReadBack) {
  const std::string path = mDir + "/new.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("Window", "Left", "120", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Window", "Title", "Main panel", path.c_str()));
  // A file created by writing gets CRLF line ends, and keys keep their insertion order.
  EXPECT_EQ(ReadText(path), "[Window]\r\nLeft=120\r\nTitle=Main panel\r\n");
  EXPECT_EQ(GetPrivateProfileIntA("window", "left", 0, path.c_str()), 120u);

  ASSERT_TRUE(WritePrivateProfileStringA("Window", "Left", "-5", path.c_str()));
  EXPECT_EQ(GetPrivateProfileIntA("window", "left", 0, path.c_str()), static_cast<UINT>(-5));
  // A null value deletes the key, so the next read falls back to the default 77.
  ASSERT_TRUE(WritePrivateProfileStringA("Window", "Left", nullptr, path.c_str()));
  EXPECT_EQ(GetPrivateProfileIntA("window", "left", 77, path.c_str()), 77u);
}

TEST_F(SysProfileTest, RewriteKeepsPermissionsAndLinks) {
  const std::string target = mDir + "/target.ini";
  const std::string link = mDir + "/link.ini";
  WriteText(target, "[S]\nk=1\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(target, link);

  // The write goes through the link: the link must stay a link, the target must get the new value,
  // and mode 0640 must survive.
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "2", link.c_str()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadText(target), "[S]\nk=2\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The 3 entries are settings.ini from SetUp, target.ini and link.ini.
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 3) << "a temporary file was left";
}

TEST_F(SysProfileTest, RefusedWritesChangeNothing) {
  const std::string before = ReadText(mFile);
  // The error is cleared first, so the check sees only the code set by this call.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("General", "Name", "two\nlines", mFile.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A key that contains '=' is refused too, and neither refusal may change the file.
  EXPECT_FALSE(WritePrivateProfileStringA("General", "a=b", "v", mFile.c_str()));
  EXPECT_EQ(ReadText(mFile), before);

  const std::string unreachable = mDir + "/no/such/folder/x.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", unreachable.c_str()));
  // A path whose folder does not exist fails with ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
