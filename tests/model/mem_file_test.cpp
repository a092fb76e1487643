/*
 * Exercises the in-memory file classes: VMemFile copying, assignment, naming and byte equality,
 * then CMemFile growth, seeking, truncation and buffers the caller supplies. Holding builds a
 * filled VMemFile and ReadAll reads one back whole. ReadAll leaves the position where the read
 * stopped, so tests check positions before calling it.
 */
#include "model/mem_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sizes the buffer to the whole length, reads from the start and trims to the count actually
// returned, so a short read yields only real bytes.
std::string ReadAll(CFile& file) {
  std::string text(static_cast<size_t>(file.GetLength()), '\0');
  file.SeekToBegin();
  text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
  return text;
}

// A failed write is recorded in the calling test without stopping it, and the file is then
// returned by value.
VMemFile Holding(const std::string& text, UINT grow = 1024) {
  VMemFile file(grow);
  EXPECT_TRUE(file.Write(text.data(), static_cast<UINT>(text.size())));
  return file;
}

TEST(MemFile, CopyReadsBackFromTheStart) {
  VMemFile source = Holding("0123456789");
  source.Seek(4, CFile::begin);
  // The copy starts at position 0 even though the source sits at 4.
  const VMemFile copy(source);
  EXPECT_EQ(copy.GetPosition(), 0u);
  EXPECT_EQ(copy.GetLength(), 10u);
  VMemFile reader(copy);
  char bytes[16] = {};
  // The buffer has room for 16, but only 10 bytes exist, so the count shows the read stops at the
  // end.
  EXPECT_EQ(reader.Read(bytes, sizeof bytes), 10u);
  EXPECT_EQ(std::string(bytes, 10), "0123456789");
  EXPECT_EQ(source.GetPosition(), 4u);  // the source keeps its place
}

TEST(MemFile, AssigningAnEmptyFileEmptiesTheTarget) {
  VMemFile target = Holding("data");
  target = VMemFile();
  EXPECT_EQ(target.GetLength(), 0u);
  EXPECT_EQ(target.Data(), nullptr);
  target = target;  // self-assignment keeps it as it is
  EXPECT_EQ(target.GetLength(), 0u);
}

TEST(MemFile, SettingThePathChangesOnlyTheName) {
  VMemFile file = Holding("abc");
  file.Seek(1, CFile::begin);
  file.SetFilePath("C:\\Panels\\state.bin");
  EXPECT_EQ(file.GetFilePath(), "C:\\Panels\\state.bin");
  EXPECT_EQ(file.GetPosition(), 1u);
  EXPECT_EQ(ReadAll(file), "abc");
}

TEST(MemFile, EqualityComparesTheBytesHeld) {
  const struct {
    const char* label;
    VMemFile a;
    VMemFile b;
    bool equal;
  } kCases[] = {
      {"both empty", VMemFile(), VMemFile(4096), true},
      {"same bytes, other growth steps", Holding("abc", 16), Holding("abc", 4096), true},
      {"other bytes", Holding("abc"), Holding("abd"), false},
      {"a prefix", Holding("ab"), Holding("abc"), false},
      {"empty and not", VMemFile(), Holding("a"), false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.label;
    EXPECT_EQ(c.a != c.b, !c.equal) << c.label;
  }
  const VMemFile source = Holding("payload", 8);
  EXPECT_EQ(VMemFile(source), source);
}

TEST(MemFile, GrowsInStepsAndSeeksWithinReason) {
  CMemFile file(8);
  EXPECT_TRUE(file.Write("0123456789", 10));
  EXPECT_EQ(file.GetLength(), 10u);
  // 10 - 3 gives 7.
  EXPECT_EQ(file.Seek(-3, CFile::end), 7);
  // 7 - 8 would be -1, so Seek returns -1 and the position stays at 7.
  EXPECT_EQ(file.Seek(-8, CFile::current), -1);  // before the start: no move
  EXPECT_EQ(file.GetPosition(), 7u);
  EXPECT_EQ(file.Seek(20, CFile::begin), 20);  // past the end reads nothing
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  EXPECT_TRUE(file.SetLength(4));
  // Truncating to 4 pulls the position back from 20 to the new end.
  EXPECT_EQ(file.GetPosition(), 4u);
  EXPECT_EQ(ReadAll(file), "0123");
}

TEST(MemFile, CallersBufferStaysTheCallers) {
  BYTE fixed[4] = {'w', 'x', 'y', 'z'};
  // With no growth step the whole 4-byte buffer counts as content, so the length is 4 from the
  // start.
  CMemFile whole(fixed, sizeof fixed);
  EXPECT_EQ(ReadAll(whole), "wxyz");
  whole.SeekToEnd();
  EXPECT_FALSE(whole.Write("!", 1));  // no growth step: no room
  EXPECT_EQ(whole.GetLength(), 4u);

  BYTE room[2] = {};
  // Given a growth step, the buffer is only room, so the length starts at 0.
  CMemFile growing(room, sizeof room, 16);
  EXPECT_EQ(growing.GetLength(), 0u);
  EXPECT_TRUE(growing.Write("abcdef", 6));  // moves to a buffer of its own
  EXPECT_EQ(ReadAll(growing), "abcdef");
  // The caller's array is never written, not even the first two bytes that would have fit.
  EXPECT_EQ(room[0], 0);
}

}  // namespace
