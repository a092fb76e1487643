/*
 * Small platform helpers: existence checks for files and directories, a temporary directory found
 * through fallbacks, path shortening, and starting a command line. Both shortening entry points
 * share ShortenPath. It tries the whole path, then versions with middle folders replaced by
 * "[..]", then ever shorter prefixes followed by "[..]". The two entry points differ only in their
 * test of what fits: pixel width in a window's font, or character count.
 */
#include "support/util.h"

#include <cstring>
#include <vector>

#include "platform/sys/file_system.h"
#include "platform/sys/process.h"
#include "prtwin/host_path.h"
#include "prtwin/wingdi.h"
#include "prtwin/winuser.h"

namespace prt {
namespace {

constexpr const char* kCutMarker = "[..]";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool CopyIfFits(const std::string& text, LPSTR buffer, DWORD size) {
  // There must be room for the terminator: with size 4, "abc" fits and "abcd" does not.
  if (text.size() >= size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// Measures text in a window's font; a window without a device context (or
// no window) measures in the default font of a memory context.
class TextMeasure {
 public:
  // When the window is null or GetDC yields no context, a memory DC compatible with the screen is
  // created and owned instead.
  explicit TextMeasure(HWND window) : mWindow(window), mDc(window != nullptr ? GetDC(window) : nullptr) {
    if (mDc == nullptr) {
      mDc = CreateCompatibleDC(nullptr);
      mOwnsDc = true;
    }
    const auto font = window != nullptr ? reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)) : nullptr;
    if (font != nullptr && mDc != nullptr) mPreviousFont = SelectObject(mDc, font);
  }
  ~TextMeasure() {
    if (mDc == nullptr) return;
    // The original font is selected back before the DC is released or deleted.
    if (mPreviousFont != nullptr) SelectObject(mDc, mPreviousFont);
    if (mOwnsDc) {
      DeleteDC(mDc);
    } else {
      ReleaseDC(mWindow, mDc);
    }
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  int Width(const std::string& text) const {
    SIZE size{0, 0};
    if (mDc != nullptr) GetTextExtentPoint32A(mDc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HWND mWindow;
  HDC mDc;
  bool mOwnsDc = false;
  HGDIOBJ mPreviousFont = nullptr;
};

// Where the first component (drive, or top folder with its leading
// separators) ends.
size_t HeadEnd(std::string_view path) {
  // Example: for "C:\a\b\c.txt" the head ends at 2, after "C:"; for "\\srv\share" both leading
  // separators are skipped and the head ends after "srv".
  size_t end = 0;
  while (end < path.size() && IsSeparator(path[end])) ++end;
  while (end < path.size() && !IsSeparator(path[end])) ++end;
  return end;
}

// Separators after the first component that start another component; a
// trailing separator starts none.
std::vector<size_t> ComponentStarts(std::string_view path) {
  std::vector<size_t> starts;
  // For "C:\a\b\c.txt" the starts are 2, 4 and 6; a run of separators counts once, at its last
  // one.
  for (size_t i = HeadEnd(path); i + 1 < path.size(); ++i)
    if (IsSeparator(path[i]) && !IsSeparator(path[i + 1])) starts.push_back(i);
  return starts;
}

// Shortenings by dropped middle folders, fewest dropped first.
std::vector<std::string> MiddleCuts(std::string_view path) {
  const char separator = path.find('\\') != std::string_view::npos ? '\\' : '/';
  const std::string head = std::string(path.substr(0, HeadEnd(path))) + separator + kCutMarker;
  const std::vector<size_t> starts = ComponentStarts(path);
  std::vector<std::string> cuts;
  // dropped stays below the number of starts, so the last component is always kept. The example
  // above yields "C:\[..]\b\c.txt" and then "C:\[..]\c.txt".
  for (size_t dropped = 1; dropped < starts.size(); ++dropped)
    cuts.push_back(head + std::string(path.substr(starts[dropped])));
  return cuts;
}

// The shortening rules, with `fits` deciding what is short enough.
template <typename Fits>
std::string ShortenPath(std::string_view path, Fits&& fits) {
  const std::string whole(path);
  if (fits(whole)) return whole;
  for (const std::string& cut : MiddleCuts(path))
    if (fits(cut)) return cut;
  // kept starts at one less than the length, so every prefix from length minus one down to empty
  // is tried. For "abcdefgh" with at most 6 characters, the first fit is "ab[..]".
  for (size_t kept = path.size(); kept-- > 0;) {
    std::string cut = whole.substr(0, kept) + kCutMarker;
    if (fits(cut)) return cut;
  }
  // The bare marker is returned even when it does not fit either.
  return kCutMarker;
}

}  // namespace

bool IsExistingFile(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  const DWORD attributes = GetFileAttributesA(path);
  // A file counts only when the archive or normal attribute is set, so one with neither reads as
  // missing.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL)) != 0;
}

bool IsExistingDirectory(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool GetTempDirectory(LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return false;
  const DWORD tempLength = GetTempPathA(size, buffer);
  // A length of 0, or one not below size, means failure or truncation; the result must also name
  // an existing directory before the later fallbacks are skipped.
  if (tempLength > 0 && tempLength < size && IsExistingDirectory(buffer)) return true;
  const UINT windowsLength = GetWindowsDirectoryA(buffer, size);
  if (windowsLength > 0 && windowsLength < size && IsExistingDirectory(buffer)) return true;
  // The last fallback is the C: drive root in the host's native form, copied only when it and its
  // terminator fit.
  const std::string driveRoot = prtwin::ToNativePath("C:\\");
  if (IsExistingDirectory(driveRoot.c_str()) && CopyIfFits(driveRoot, buffer, size)) return true;
  // On failure the buffer is left holding an empty string.
  buffer[0] = '\0';
  return false;
}

std::string ShortenPathForDisplay(HWND window, std::string_view path, int maxWidth) {
  const TextMeasure measure(window);
  return ShortenPath(path, [&](const std::string& text) { return measure.Width(text) <= maxWidth; });
}

std::string ShortenPathToLength(std::string_view path, size_t maxLength) {
  return ShortenPath(path, [&](const std::string& text) { return text.size() <= maxLength; });
}

// WinExec reports success with a value above 31; smaller values are error codes.
bool StartCommandLine(const char* commandLine, UINT showMode) { return WinExec(commandLine, showMode) > 31; }

}  // namespace prt
