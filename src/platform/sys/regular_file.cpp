#include "prtwin/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <streambuf>
#include <system_error>

namespace prtwin {
namespace {

// EISDIR for a folder, EINVAL for anything else that is no regular file.
int KindError(const struct stat& info) { return S_ISDIR(info.st_mode) ? EISDIR : EINVAL; }

int Refuse(int error, std::string* whyNot) {
  if (whyNot) *whyNot = error == EINVAL ? "is not a regular file" : std::strerror(error);
  errno = error;
  return -1;
}

}  // namespace

bool IsRegularFile(const std::string& nativePath) {
  struct stat info;
  return stat(nativePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int OpenRegularFile(const std::string& nativePath, std::string* whyNot) {
  // Looked at before opening, so opening a device cannot act on it; opened
  // without blocking, so a FIFO put in the file's place meanwhile is caught
  // by the second look instead of waiting for a writer.
  struct stat info;
  if (stat(nativePath.c_str(), &info) != 0) return Refuse(errno, whyNot);
  if (!S_ISREG(info.st_mode)) return Refuse(KindError(info), whyNot);
  const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Refuse(errno, whyNot);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = KindError(info);
    close(fd);
    return Refuse(error, whyNot);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadRegularFile(const std::string& nativePath, size_t maxBytes, std::vector<uint8_t>& bytes,
                     std::string& whyNot) {
  bytes.clear();
  const int fd = OpenRegularFile(nativePath, &whyNot);
  if (fd < 0) return false;
  struct stat info;
  const bool sizeFits = fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) <= maxBytes;
  if (sizeFits) bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[65536];
  // One byte past the limit tells a file that grew while it was read.
  while (sizeFits && bytes.size() <= maxBytes) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      whyNot = std::strerror(errno);
      close(fd);
      return false;
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  close(fd);
  if (!sizeFits || bytes.size() > maxBytes) {
    bytes.clear();
    whyNot = "file larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  return true;
}

// Reads the descriptor in blocks; a read error is thrown, which the stream
// turns into its bad state.
class RegularFileStream::DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : mFd(fd) {}
  ~DescriptorBuffer() override { close(mFd); }

 protected:
  int_type underflow() override {
    ssize_t count;
    do {
      count = ::read(mFd, mBlock, sizeof mBlock);
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw std::system_error(errno, std::generic_category());
    if (count == 0) return traits_type::eof();
    setg(mBlock, mBlock, mBlock + count);
    return traits_type::to_int_type(mBlock[0]);
  }

 private:
  int mFd;
  char mBlock[16384];
};

RegularFileStream::RegularFileStream(const std::string& nativePath) : std::istream(nullptr) {
  const int fd = OpenRegularFile(nativePath, &mWhyNotOpen);
  if (fd < 0) {
    setstate(std::ios::failbit);
    return;
  }
  mBuffer = std::make_unique<DescriptorBuffer>(fd);
  rdbuf(mBuffer.get());
}

RegularFileStream::~RegularFileStream() = default;

LineRead ReadLineWithin(std::istream& in, std::string& line, size_t limit) {
  line.clear();
  // The stream's own getline scans its buffer a block at a time; a chunk
  // that fills up without a line feed is followed by the next.
  char chunk[256];
  bool anything = false, tooLong = false;
  try {
    for (;;) {
      in.getline(chunk, sizeof chunk);
      if (in.bad()) return LineRead::kEnd;  // a line cut short by a read error is no line
      const auto count = static_cast<size_t>(in.gcount());
      const bool chunkFull = in.fail() && !in.eof() && count == sizeof chunk - 1;
      if (chunkFull) in.clear(in.rdstate() & ~std::ios::failbit);
      const bool lineFeedRead = !chunkFull && !in.eof();
      const size_t length = lineFeedRead ? count - 1 : count;
      anything = anything || count > 0;
      const size_t room = limit - std::min(limit, line.size());
      line.append(chunk, std::min(length, room));
      tooLong = tooLong || length > room;
      if (!chunkFull) break;
    }
  } catch (...) {
    in.setstate(std::ios::badbit);
    return LineRead::kEnd;
  }
  if (!anything) return LineRead::kEnd;
  return tooLong ? LineRead::kTooLong : LineRead::kLine;
}

}  // namespace prtwin
