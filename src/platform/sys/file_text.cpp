/*
 * Replaces a file's text by writing a temporary file beside it and renaming that file over the
 * target, so a failed write leaves the old text intact. When stat fails, the file is instead
 * created exclusively and removed again if its write fails. When the folder refuses a temporary
 * file with EACCES, the file is truncated and rewritten in place. WriteAll loops over short and
 * interrupted writes, and WriteAndClose adds the error from close.
 */
#include "platform/sys/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace prtwin {
namespace {

// Writes all of `text` to `fd`; returns 0 or an errno.
int WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(fd, text.data() + written, text.size() - written);
    // A write interrupted by a signal is retried rather than reported.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    written += static_cast<size_t>(count);
  }
  return 0;
}

// Writes `text` to a file opened by `open`, closes it; returns 0 or an errno.
int WriteAndClose(int fd, const std::string& text) {
  int error = WriteAll(fd, text);
  // The close error is kept only when the write succeeded, so the first failure is the one
  // returned.
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int ReplaceFileText(const std::string& path, const std::string& text) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    // O_EXCL makes this fail with EEXIST if a file appeared after the stat, rather than writing
    // into it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const int error = WriteAndClose(fd, text);
    if (error != 0) unlink(path.c_str());
    return error;
  }
  char* resolved = realpath(path.c_str(), nullptr);  // replace a link's target, not the link
  const std::string target = resolved != nullptr ? resolved : path;
  std::free(resolved);
  std::string temporary = target + ".XXXXXX";
  // mkostemp replaces the six X's in place with a unique suffix, which is why `temporary` is a
  // mutable string.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    // EACCES means no file can be made in the target's folder; any other failure is returned as
    // is.
    if (errno != EACCES) return errno;
    const int inPlace = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return inPlace < 0 ? errno : WriteAndClose(inPlace, text);
  }
  // The rename replaces the original file, so the temporary file takes over its permission bits. A
  // failed fchmod still closes the descriptor before its error is returned.
  int error = fchmod(fd, info.st_mode & 07777) == 0 ? 0 : errno;
  const int writeError = WriteAndClose(fd, text);
  if (error == 0) error = writeError;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

}  // namespace prtwin
