// Which files a check covers, in which order, and what it skips.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_dir.h"
#include "error.h"
#include "panel_search.h"

namespace prtview {
namespace {

namespace fs = std::filesystem;

// Case does not matter, but a name that is only ".tvp" is refused, and so is any name where ".tvp"
// is not the very end.
TEST(PanelSearch, ThePanelExtensionInAnyLetterCase) {
  for (const char* name : {"a.tvp", "A.TVP", "b.Tvp", "x.y.tVp"}) EXPECT_TRUE(HasPanelExtension(name)) << name;
  for (const char* name : {".tvp", "a.tvp~", "a.tv", "tvp", "a.tvp.bak", ""}) EXPECT_FALSE(HasPanelExtension(name)) << name;
}

class PanelSearchTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder "folder.tvp" checks that a folder whose name ends in .tvp is searched like a
    // folder, not taken as a panel.
    for (const char* folder : {"p/nested/deep", "p/folder.tvp", "p/z"}) fs::create_directories(dir.Path() / folder);
    for (const char* file : {"p/good.tvp", "p/bad.tvp", "p/notes.txt", "p/nested/deep/UPPER.TVP",
                             "p/folder.tvp/inner.tvp", "p/z/last.Tvp", "readme.txt"})
      dir.Write(file, "x");
    fs::create_symlink("..", dir.Path() / "p/nested/loop");         // back to p
    fs::create_symlink("../nested", dir.Path() / "p/z/again");      // p/nested, searched already
    fs::create_symlink("good.tvp", dir.Path() / "p/alias.tvp");     // one file, two names
    // A broken link whose name ends in .tvp is still listed as a panel.
    fs::create_symlink("nowhere.tvp", dir.Path() / "p/dangling.tvp");
  }
  std::string P(const std::string& relative) const { return dir.PathOf(relative); }
  commontest::TempDir dir;
};

TEST_F(PanelSearchTree, FoldersAreSearchedByNameEachFileOnceAndLoopsAreNotFollowed) {
  // Results are ordered by full path. good.tvp, which is named directly and also lies inside p,
  // appears only under the alias name that sorts first. notes.txt inside a folder is dropped
  // without a report, p/z/again leads to a folder already searched and is not reported, and only
  // readme.txt, named directly, is reported as skipped.
  const PanelSearch search = FindPanelFiles({P("p"), P("p/good.tvp"), P("readme.txt")});
  EXPECT_EQ(search.panels, (std::vector<std::string>{P("p/alias.tvp"), P("p/bad.tvp"), P("p/dangling.tvp"),
                                                     P("p/folder.tvp/inner.tvp"), P("p/nested/deep/UPPER.TVP"),
                                                     P("p/z/last.Tvp")}));
  ASSERT_EQ(search.skipped.size(), 2u);
  EXPECT_EQ(search.skipped[0].file, P("p/nested/loop"));
  EXPECT_EQ(search.skipped[0].severity, prtwin::DiagnosticSeverity::Warning);
  EXPECT_EQ(search.skipped[0].message, "symbolic link back to the folder \"" + P("p") + "\" that holds it; not followed");
  EXPECT_EQ(search.skipped[1].file, P("readme.txt"));
  EXPECT_EQ(search.skipped[1].message, "not a panel file (its name does not end in .tvp); skipped");
}

TEST_F(PanelSearchTree, AFolderLinkedToItselfEnds) {
  fs::create_directory(dir.Path() / "q");
  dir.Write("q/one.tvp", "x");
  // A link to its own folder is reported once as skipped, and the search ends.
  fs::create_symlink(".", dir.Path() / "q/self");
  const PanelSearch search = FindPanelFiles({P("q")});
  EXPECT_EQ(search.panels, (std::vector<std::string>{P("q/one.tvp")}));
  ASSERT_EQ(search.skipped.size(), 1u);
  EXPECT_EQ(search.skipped[0].file, P("q/self"));
}

TEST_F(PanelSearchTree, APathThatNamesNothingIsAMistakeOnTheCommandLine) {
  try {
    // A missing path throws even though a good path comes before it, so no partial result is
    // returned.
    FindPanelFiles({P("p"), P("missing")});
    FAIL() << "accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), P("missing") + ": no such file or folder");
    EXPECT_EQ(error.ExitStatus(), 2);
  }
}

}  // namespace
}  // namespace prtview
