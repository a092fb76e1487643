/*
 * Tests how stored file-name records are parsed and how they are resolved to host paths.
 * `VFileName::ReadRecord` and `VBasedFileName::ReadFrom` read a `<VFileName Vn flags>` header, a
 * record flag and one or two names, or take a bare word as the whole name. The version and the
 * flag letters decide how many names follow, whether they are quoted and which one becomes the
 * name. The fixture maps a temporary folder to the drive root and sets the process-wide
 * `VPathManager` base to C:\Panels, so resolution finds real files. It restores the root, the
 * current directory and the base afterwards because all tests share them.
 */
#include "support/file_name.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "prtwin/host_path.h"
#include "support/pathman.h"

namespace {

namespace fs = std::filesystem;

// One parse case: the record text, the name and second name it must yield, and whether its flag
// number was 1.
struct RecordCase {
  std::string text;
  std::string name;
  std::string secondName;
  bool recordFlag;
};

class FileNameRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(FileNameRecordTest, ReadsTheNamesAndStopsAfterTheRecord) {
  const RecordCase& c = GetParam();
  // The trailing word shows that the reader consumes exactly the record and leaves the stream at
  // whatever follows it.
  std::istringstream in(c.text + " next");
  prt::VFileName fileName;
  ASSERT_TRUE(fileName.ReadRecord(in));
  EXPECT_EQ(fileName.GetName(), c.name);
  EXPECT_EQ(fileName.GetSecondName(), c.secondName);
  EXPECT_EQ(fileName.GetRecordFlag(), c.recordFlag);
  std::string following;
  in >> following;
  EXPECT_EQ(following, "next");
}

// Rules traced by these cases. In version 4, only QSL reads two names and keeps the second as the
// name. Version 3 reads two names, and with S the second replaces the first. Without Q, names are
// whitespace-separated words, and only the first loses a leading `~` on a longer word. Any
// whitespace separates tokens. Names longer than 259 characters are cut to 259, whether quoted or
// not.
INSTANTIATE_TEST_SUITE_P(
    Records, FileNameRecordTest,
    testing::Values(
        // The editor's form: L and S together make the second name the one to use.
        RecordCase{"<VFileName V4 QSL> 1 \"lamp.bmp\" \"LAMP.BMP\" ", "LAMP.BMP", "", true},
        RecordCase{"<VFileName V4 QL> 0 \"my lamp.bmp\"", "my lamp.bmp", "", false},
        RecordCase{"<VFileName V4 QS> 1 \"a.bmp\"", "a.bmp", "", true},  // version 4 without L: one name
        RecordCase{"<VFileName V4 QSL> 2 \"x\" \"y\"", "y", "", false},  // only 1 sets the flag
        RecordCase{"<VFileName V4 QL> 1 plain.bmp", "plain.bmp", "", true},  // Q allows an unquoted word
        RecordCase{"<VFileName V4 QL> 1 \"\"", "", "", true},
        RecordCase{"<VFileName V3 QL> 1 \"a b.bmp\" \"c.bmp\"", "a b.bmp", "c.bmp", true},
        RecordCase{"<VFileName V3 QSL> 0 \"long name.bmp\" \"LONGNA~1.BMP\"", "LONGNA~1.BMP", "", false},
        RecordCase{"<VFileName V3 L> 0 ~x.bmp y.bmp", "x.bmp", "y.bmp", false},
        RecordCase{"<VFileName V2> 0 ~lamp.bmp LAMP.BMP", "lamp.bmp", "LAMP.BMP", false},
        RecordCase{"<VFileName V2> 1 ~ ~b", "~", "~b", true},  // a lone `~` stays; the second keeps its `~`
        RecordCase{"<VFileName\tV2>\n0   ~a.bmp\tb.bmp", "a.bmp", "b.bmp", false},
        RecordCase{"~lamp.bmp", "~lamp.bmp", "", false},  // the old form keeps the `~`
        RecordCase{"Bitmaps\\Lamp.BMP", "Bitmaps\\Lamp.BMP", "", false},
        RecordCase{"<VFileName V4 QL> 1 \"" + std::string(300, 'q') + "\"", std::string(259, 'q'), "", true},
        RecordCase{"<VFileName V2> 0 ~" + std::string(300, 'w') + " s", std::string(259, 'w'), "s", false}));

// Records that end too early or never close their quote: the stream fails,
// nothing half-read is kept, and the reader goes no further than its line.
TEST(FileNameRecord, AMalformedRecordFailsTheStreamAndKeepsNoName) {
  // Each text stops at a different point: empty or blank input, a header cut short, a missing flag
  // or name, an open quote, a flag or version that is not a number, and a version 2 record with
  // only one name.
  const std::string cases[] = {
      "",
      "   ",
      "<VFileName",
      "<VFileName V4",
      "<VFileName V4 QSL>",
      "<VFileName V4 QSL> 1",
      "<VFileName V4 QSL> 1 \"lamp.bmp\"",
      "<VFileName V4 QSL> 1 \"lamp.bmp\" \"LAMP",
      "<VFileName V4 QL> x \"lamp.bmp\"",
      "<VFileName V2> 0 ~lamp.bmp",
      "<VFileName Vx> 0 a b",
      "<VFileName V QL> 0 \"a\"",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::istringstream in(text);
    // Resolving is on, yet a failure must leave the name invalid and its full path empty, not only
    // the stream failed.
    prt::VBasedFileName fileName;
    EXPECT_FALSE(fileName.ReadFrom(in, true));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(fileName.GetName(), "");
    EXPECT_EQ(fileName.GetSecondName(), "");
    EXPECT_FALSE(fileName.IsValid());
    EXPECT_EQ(fileName.GetFullPath(), "");
  }
}

TEST(FileNameRecord, AnOpenQuoteEndsAtItsLine) {
  // The first record's quote is never closed on its line; the second record starts on the next
  // line.
  std::istringstream in("<VFileName V4 QL> 1 \"lamp.bmp\n<VFileName V4 QL> 1 \"next.bmp\"\n");
  prt::VFileName fileName;
  EXPECT_FALSE(fileName.ReadRecord(in));
  // The failed read set the fail bit, which must be cleared before the stream reads again. The
  // second read then succeeds only if the first one stopped at the newline.
  in.clear();
  ASSERT_TRUE(fileName.ReadRecord(in));
  EXPECT_EQ(fileName.GetName(), "next.bmp");
}

// C:\Panels under a temporary drive root, holding LAMP.BMP and bitmaps\lamp.bmp.
class BasedFileNameTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the pattern lives in a writable string.
    std::string pattern = (fs::temp_directory_path() / "prt-filename-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The root is kept in canonical form so that paths built from it can be compared as strings
    // with resolved paths.
    mRoot = fs::canonical(pattern).string();
    mPanels = mRoot + "/Panels";
    fs::create_directories(mPanels + "/bitmaps");
    std::ofstream(mPanels + "/LAMP.BMP") << "lamp";
    std::ofstream(mPanels + "/bitmaps/lamp.bmp") << "small lamp";
    // Drive root, current directory and base are process-wide. They are saved here and put back in
    // TearDown so that tests do not leak state into each other.
    mSavedRoot = prtwin::GetDriveRoot();
    mSavedDirectory = fs::current_path();
    mSavedBase = prt::VPathManager::Instance().GetBase();
    prtwin::SetDriveRoot(mRoot);
    ASSERT_TRUE(prt::VPathManager::Instance().SetBase("C:\\Panels"));
  }

  // Puts the base back first, while the temporary drive root is still in force, then the directory
  // and the root, and removes the tree last.
  void TearDown() override {
    prt::VPathManager::Instance().SetBase(mSavedBase);
    fs::current_path(mSavedDirectory);
    prtwin::SetDriveRoot(mSavedRoot);
    fs::remove_all(mRoot);
  }

  // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
  // returns a value. A failed read is reported and the invalid name is returned.
  static prt::VBasedFileName Read(const std::string& record) {
    std::istringstream in(record);
    prt::VBasedFileName fileName;
    EXPECT_TRUE(fileName.ReadFrom(in, true)) << record;
    return fileName;
  }

  std::string mRoot;
  std::string mPanels;
  std::string mSavedRoot;
  std::string mSavedBase;
  fs::path mSavedDirectory;
};

TEST_F(BasedFileNameTest, TheEditorsRecordResolvesFromItsLongName) {
  const prt::VBasedFileName fileName = Read("<VFileName V4 QSL> 1 \"lamp.bmp\" \"LAMP.BMP\" ");
  EXPECT_EQ(fileName.GetName(), "LAMP.BMP");
  EXPECT_TRUE(fileName.IsValid());
  // The second quoted name, LAMP.BMP, is the one that matched a file, so the resolution counts as
  // coming from the stored name.
  EXPECT_TRUE(fileName.IsResolvedFromStoredName());
  EXPECT_TRUE(fileName.IsFile());
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/LAMP.BMP");
}

TEST_F(BasedFileNameTest, AWindowsNameInAnotherCaseGivesAPathThatOpensHere) {
  const prt::VBasedFileName fileName = Read("<VFileName V4 QL> 1 \"Bitmaps\\Lamp.BMP\"");
  ASSERT_TRUE(fileName.IsValid());
  EXPECT_TRUE(fileName.IsResolvedFromStoredName());
  // The stored name differs in case in both components. The path must use the names as they exist
  // on disk so that the file opens.
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/bitmaps/lamp.bmp");
  std::ifstream file(fileName.GetFullPath());
  std::string content;
  std::getline(file, content);
  EXPECT_EQ(content, "small lamp");
}

TEST_F(BasedFileNameTest, VersionTwoDropsTheTildeAndResolvesTheFirstName) {
  // Version 2 keeps both names. The first, with its `~` removed, resolves case-insensitively to
  // LAMP.BMP.
  const prt::VBasedFileName fileName = Read("<VFileName V2> 0 ~lamp.bmp LAMP.BMP");
  EXPECT_EQ(fileName.GetName(), "lamp.bmp");
  EXPECT_EQ(fileName.GetSecondName(), "LAMP.BMP");
  EXPECT_TRUE(fileName.IsResolvedFromStoredName());
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/LAMP.BMP");
}

TEST_F(BasedFileNameTest, TheSecondNameServesWhenTheFirstCannotResolve) {
  // Gone does not exist under the base, so the first name fails and the second is tried; that does
  // not count as resolved from the stored name.
  const prt::VBasedFileName fileName = Read("<VFileName V3 QL> 0 \"Gone\\lamp.bmp\" \"bitmaps\\LAMP.BMP\"");
  EXPECT_TRUE(fileName.IsValid());
  EXPECT_FALSE(fileName.IsResolvedFromStoredName());
  EXPECT_TRUE(fileName.IsFile());
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/bitmaps/lamp.bmp");

  // A drive-absolute second name also resolves, through the drive root rather than the base.
  const prt::VBasedFileName absolute = Read("<VFileName V3 QL> 0 \"Gone\\lamp.bmp\" \"C:\\Panels\\LAMP.BMP\"");
  EXPECT_EQ(absolute.GetFullPath(), mPanels + "/LAMP.BMP");
}

// An empty or missing second name must not resolve to the base directory
// itself; a name that resolves nowhere gives an empty path.
TEST_F(BasedFileNameTest, ANameThatResolvesNowhereIsInvalid) {
  // The cases are: a single missing name, an empty second name, version 2 with both names missing,
  // an old-form bare path, and a one-letter name with no such file.
  for (const char* record : {"<VFileName V4 QL> 1 \"Gone\\lamp.bmp\"", "<VFileName V3 QL> 1 \"Gone\\lamp.bmp\" \"\"",
                             "<VFileName V2> 0 ~Gone\\a.bmp Gone\\b.bmp", "Gone\\lamp.bmp", "x"}) {
    const prt::VBasedFileName fileName = Read(record);
    EXPECT_FALSE(fileName.IsValid()) << record;
    EXPECT_FALSE(fileName.IsResolvedFromStoredName()) << record;
    EXPECT_EQ(fileName.GetFullPath(), "") << record;
  }
}

// A name too short to resolve against the base is still found as it stands
// in the base, where Windows would find it through the current directory.
TEST_F(BasedFileNameTest, AOneLetterNameIsFoundInTheBase) {
  // The file is created before reading so that the lookup in the base can find it.
  std::ofstream(mPanels + "/b") << "b";
  const prt::VBasedFileName fileName = Read("<VFileName V4 QL> 1 \"b\"");
  EXPECT_TRUE(fileName.IsValid());
  EXPECT_FALSE(fileName.IsResolvedFromStoredName());
  EXPECT_TRUE(fileName.IsFile());
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/b");
}

TEST_F(BasedFileNameTest, ReadingWithoutResolvingLeavesTheNameInvalidUntilResolved) {
  std::istringstream in("<VFileName V4 QL> 1 \"LAMP.BMP\"");
  prt::VBasedFileName fileName;
  // Passing false skips resolution: the name is kept, but the path stays empty until Resolve is
  // called.
  ASSERT_TRUE(fileName.ReadFrom(in, false));
  EXPECT_EQ(fileName.GetName(), "LAMP.BMP");
  EXPECT_FALSE(fileName.IsValid());
  EXPECT_EQ(fileName.GetFullPath(), "");
  EXPECT_TRUE(fileName.Resolve());
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/LAMP.BMP");
}

TEST_F(BasedFileNameTest, ReadingAgainForgetsTheEarlierName) {
  prt::VBasedFileName fileName;
  // Starts from a resolved name so the test can see the failed read discard it.
  ASSERT_TRUE(fileName.Assign("LAMP.BMP"));
  std::istringstream truncated("<VFileName V4 QSL> 1 \"lamp.bmp\"");
  EXPECT_FALSE(fileName.ReadFrom(truncated, true));
  EXPECT_FALSE(fileName.IsValid());
  EXPECT_EQ(fileName.GetFullPath(), "");
  // A failing Assign also leaves the path empty instead of keeping the previous one.
  EXPECT_FALSE(fileName.Assign("Gone\\x.bmp"));
  EXPECT_EQ(fileName.GetFullPath(), "");
}

TEST_F(BasedFileNameTest, APlainFileNameResolvesOnlyNamesThatExist) {
  // The directory of Gone.bmp exists, yet a plain VFileName passes over it because the file itself
  // is missing.
  std::istringstream in("<VFileName V3 QL> 1 \"Gone.bmp\" \"LAMP.BMP\"");
  prt::VFileName fileName;
  ASSERT_TRUE(fileName.ReadRecord(in));
  EXPECT_EQ(fileName.GetFullPath(), mPanels + "/LAMP.BMP");
  // GetFullPath looks the names up against the base in force at the call. From the drive root
  // neither name exists, so the path becomes empty.
  ASSERT_TRUE(prt::VPathManager::Instance().SetBase(mRoot));
  EXPECT_EQ(fileName.GetFullPath(), "");
}

}  // namespace
