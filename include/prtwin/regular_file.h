// Reading files that a panel folder names. Only regular files are opened:
// a FIFO or a device named in place of a file would block the caller or never
// end. Opening never blocks, and callers read no more than their format
// allows.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace prtwin {

// Whether `nativePath` (links followed) is a regular file.
bool IsRegularFile(const std::string& nativePath);

// A descriptor open for reading (close-on-exec) on the regular file at
// `nativePath`, or -1 with errno set (EISDIR for a folder, EINVAL for any
// other kind of file) and `whyNot`, when given, saying why.
int OpenRegularFile(const std::string& nativePath, std::string* whyNot = nullptr);

// The whole regular file at `nativePath` when it holds at most `maxBytes`;
// otherwise false with `whyNot` saying why.
bool ReadRegularFile(const std::string& nativePath, size_t maxBytes, std::vector<uint8_t>& bytes,
                     std::string& whyNot);

// An input stream over a regular file, as std::ifstream is over any file. A
// read error leaves the stream bad, as a failing file stream does.
class RegularFileStream : public std::istream {
 public:
  explicit RegularFileStream(const std::string& nativePath);
  ~RegularFileStream() override;
  RegularFileStream(const RegularFileStream&) = delete;
  RegularFileStream& operator=(const RegularFileStream&) = delete;

  bool is_open() const { return mBuffer != nullptr; }
  // Why opening failed; empty when it did not.
  const std::string& WhyNotOpen() const { return mWhyNotOpen; }

 private:
  class DescriptorBuffer;
  std::unique_ptr<DescriptorBuffer> mBuffer;
  std::string mWhyNotOpen;
};

enum class LineRead { kLine, kTooLong, kEnd };

// Reads one line, without its line feed, keeping at most `limit` characters
// of it in `line`: a longer line is consumed to its end without being held,
// and reported as kTooLong. kEnd when nothing is left to read.
LineRead ReadLineWithin(std::istream& in, std::string& line, size_t limit);

}  // namespace prtwin
