// The names of the pictures of several frames.
#include <gtest/gtest.h>

#include "png_output.h"

namespace prtview {
namespace {

// Number 1 keeps the name unchanged. Other numbers add "-N" before the extension of the last path
// component, or at the end when that component has none; the dot in the folder name "dir.v1" does
// not count as an extension.
TEST(PrtviewPngOutput, OthersGetTheirNumberBeforeTheExtension) {
  struct Case {
    const char* file;
    size_t number;
    const char* name;
  };
  const Case cases[] = {
      {"out.png", 1, "out.png"},          {"out.png", 2, "out-2.png"},
      {"out.png", 12, "out-12.png"},      {"dir.v1/out", 3, "dir.v1/out-3"},
      {"/tmp/a.b.png", 2, "/tmp/a.b-2.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberedFileName(c.file, c.number), c.name) << c.file << " " << c.number;
}

}  // namespace
}  // namespace prtview
