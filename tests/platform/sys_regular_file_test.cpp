/*
 * Checks the regular-file helpers in a temporary folder that holds a file, a link to it, a FIFO
 * and a subfolder. Opening accepts the file and the link but refuses the FIFO, /dev/zero, the
 * folder and a missing path, setting errno and a reason. IsRegularFile and RegularFileStream must
 * agree with that verdict. ReadRegularFile loads a whole file only up to a byte limit, and
 * ReadLineWithin reads lines while keeping at most a given number of characters.
 */
#include "prtwin/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"

namespace {

using prtwin::LineRead;

// A folder holding a file, a link to it, a FIFO and a subfolder.
class RegularFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The 13-byte file's path is kept for the link and for the read tests.
    file = dir.Write("file.txt", "first\nsecond\n");
    std::filesystem::create_symlink(file, dir.PathOf("link.txt"));
    ASSERT_EQ(mkfifo(dir.PathOf("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.PathOf("folder"));
  }
  commontest::TempDir dir;
  std::string file;
};

// Nothing here may wait for a writer: a FIFO without one would block for ever.
TEST_F(RegularFiles, OnlyRegularFilesOpenAndNothingElseBlocks) {
  struct Case {
    std::string path;
    int error;  // 0: opens
    const char* why;
  };
  // Refused paths pair an errno with a reason. Non-regular files give EINVAL, while the folder and
  // the missing path give the system's own error text.
  const Case cases[] = {
      {file, 0, ""},
      {dir.PathOf("link.txt"), 0, ""},
      {dir.PathOf("fifo"), EINVAL, "is not a regular file"},
      {"/dev/zero", EINVAL, "is not a regular file"},
      {dir.PathOf("folder"), EISDIR, "Is a directory"},
      {dir.PathOf("missing"), ENOENT, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    // errno is cleared so the check sees only the value set by this open.
    errno = 0;
    const int fd = prtwin::OpenRegularFile(c.path, &why);
    EXPECT_EQ(prtwin::IsRegularFile(c.path), c.error == 0);
    if (c.error == 0) {
      EXPECT_GE(fd, 0);
      close(fd);
      continue;
    }
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(why, c.why);
    // The stream must refuse the same path and report the same reason.
    prtwin::RegularFileStream stream(c.path);
    EXPECT_FALSE(stream.is_open());
    EXPECT_FALSE(stream);
    EXPECT_EQ(stream.WhyNotOpen(), c.why);
  }
}

TEST_F(RegularFiles, ReadingAWholeFileStopsAtTheLimit) {
  std::vector<uint8_t> bytes;
  std::string why;
  // The file is exactly 13 bytes, so a limit of 13 accepts it. 12 is one short and must fail,
  // leaving bytes empty.
  ASSERT_TRUE(prtwin::ReadRegularFile(file, 13, bytes, why)) << why;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "first\nsecond\n");
  EXPECT_FALSE(prtwin::ReadRegularFile(file, 12, bytes, why));
  EXPECT_EQ(why, "file larger than 12 bytes");
  EXPECT_TRUE(bytes.empty());
  // The FIFO is refused without waiting for a writer.
  EXPECT_FALSE(prtwin::ReadRegularFile(dir.PathOf("fifo"), 100, bytes, why));
  EXPECT_EQ(why, "is not a regular file");
}

TEST_F(RegularFiles, AStreamReadsTheFileLineByLine) {
  prtwin::RegularFileStream stream(file);
  ASSERT_TRUE(stream.is_open());
  std::string line;
  EXPECT_EQ(prtwin::ReadLineWithin(stream, line, 100), LineRead::kLine);
  EXPECT_EQ(line, "first");
  EXPECT_EQ(prtwin::ReadLineWithin(stream, line, 100), LineRead::kLine);
  EXPECT_EQ(line, "second");
  // After the last line, kEnd is returned with eof set but not bad.
  EXPECT_EQ(prtwin::ReadLineWithin(stream, line, 100), LineRead::kEnd);
  EXPECT_TRUE(stream.eof());
  EXPECT_FALSE(stream.bad());
}

TEST(ReadLineWithin, KeepsAtMostTheLimitAndFindsTheNextLineAfterALongOne) {
  struct Expected {
    LineRead read;
    std::string line;
  };
  // With a limit of 5, "short" fits exactly. The 5000 x's keep "xxxxx", and the rest is skipped so
  // the next call starts at "abcdef", which keeps "abcde". "abcd\r" fits, and its CR is kept. The
  // unterminated "last" is still a line, and kEnd then clears line.
  std::istringstream in("short\n" + std::string(5000, 'x') + "\nabcdef\nabcd\r\n\nlast");
  const Expected lines[] = {
      {LineRead::kLine, "short"}, {LineRead::kTooLong, "xxxxx"}, {LineRead::kTooLong, "abcde"},
      {LineRead::kLine, "abcd\r"}, {LineRead::kLine, ""},        {LineRead::kLine, "last"},
      {LineRead::kEnd, ""},
  };
  std::string line;
  for (const Expected& e : lines) {
    EXPECT_EQ(prtwin::ReadLineWithin(in, line, 5), e.read) << e.line;
    EXPECT_EQ(line, e.line);
  }
  // A small capacity shows the 5000-character line was never buffered whole.
  EXPECT_LE(line.capacity(), 100u);  // the long line was never held
}

}  // namespace
