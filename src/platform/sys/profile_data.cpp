/*
 * Parses settings text into sections of entries, looked up by lower-cased name, and caches each
 * parsed file by path. Parse splits the text into lines, classifies each with ClassifyProfileLine,
 * and adds each entry to the section of the latest header. Blocks sharing a name therefore merge,
 * and the first entry of a key wins. LoadProfile stamps the opened file by device, inode, size and
 * modification time, and reads and parses it only when that stamp differs from the cached one. The
 * cache is shared under one mutex, and ForgetProfile drops a path so the next load parses it
 * again.
 */
#include "platform/sys/profile_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/sys/ascii_case.h"
#include "prtwin/regular_file.h"

namespace prtwin {
namespace {

// Strips spaces, tabs, carriage returns, vertical tabs and form feeds from both ends; line feeds
// are not stripped.
std::string_view Trim(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// What identifies one version of a file for the cache.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  // Nanoseconds are compared too, so two writes in one second that leave the same size still
  // differ when the file system records finer times.
  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

FileStamp StampOf(const struct stat& info) { return {info.st_dev, info.st_ino, info.st_size, info.st_mtim}; }

struct CachedProfile {
  FileStamp stamp;
  std::shared_ptr<const ProfileData> data;
};

// A host reads a handful of settings files; the bound only guards against a
// caller that walks many.
constexpr size_t kMaxCachedProfiles = 64;

// Keyed by the native path exactly as given, so two spellings of one file get separate entries.
std::mutex cacheMutex;
std::unordered_map<std::string, CachedProfile> cache;

}  // namespace

// Reads 8192 bytes at a time until read returns 0, retrying on EINTR; on an error, `text` keeps
// whatever was appended before it.
int ReadWholeFile(int fd, std::string& text) {
  char chunk[8192];
  for (;;) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count == 0) return 0;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    text.append(chunk, static_cast<size_t>(count));
  }
}

// A line starting with ';' is a comment, one starting with '[' is a header, and any other
// non-blank line is an entry, even without '='.
ProfileLine ClassifyProfileLine(std::string_view line) {
  ProfileLine parsed;
  line = Trim(line);
  if (line.empty()) return parsed;
  if (line.front() == ';') {
    parsed.kind = ProfileLine::Kind::Comment;
  } else if (line.front() == '[') {
    parsed.kind = ProfileLine::Kind::Section;
    const size_t close = line.find(']');
    // The name runs to the first ']', or to the line's end when there is none: for "[Main]" close
    // is 5 and substr(1, 4) gives "Main"; text after the ']' is ignored.
    parsed.name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  } else {
    parsed.kind = ProfileLine::Kind::Entry;
    const size_t equals = line.find('=');
    // An entry without '=' keeps its whole trimmed text as the name, with an empty value and
    // hasValue false.
    parsed.hasValue = equals != std::string_view::npos;
    parsed.name = Trim(line.substr(0, equals));
    if (parsed.hasValue) parsed.value = Trim(line.substr(equals + 1));
  }
  return parsed;
}

// A final line feed adds no empty line: "a\nb\n" gives two lines. Empty lines in between are kept,
// and empty text gives none.
std::vector<std::string_view> SplitProfileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// Only one matching pair of double or single quotes is removed: "x" in double quotes gives x,
// while a value opened with one quote kind and closed with the other is kept as it is.
std::string_view UnquoteProfileValue(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

ProfileData ProfileData::Parse(std::string_view text) {
  ProfileData data;
  ProfileSection* section = nullptr;  // entries before the first section belong nowhere
  for (std::string_view raw : SplitProfileLines(text)) {
    const ProfileLine line = ClassifyProfileLine(raw);
    if (line.kind == ProfileLine::Kind::Section) {
      // A repeated header returns the existing section, so the entries of later blocks are
      // appended to it.
      section = &data.SectionNamed(line.name);
    } else if (line.kind == ProfileLine::Kind::Entry && section != nullptr) {
      // The index offered is the position the entry would take; when the lower-cased key is
      // already present, try_emplace keeps the earlier index and this entry is dropped.
      const auto [it, inserted] =
          section->entryByLowerKey.try_emplace(ToLowerAscii(line.name), section->entries.size());
      if (inserted) section->entries.push_back({std::string(line.name), std::string(line.value), line.hasValue});
    }
  }
  return data;
}

// The first header's spelling is kept as the name. The returned reference is only good until the
// next new section is added, since push_back may move the vector; Parse takes a fresh reference at
// each header.
ProfileSection& ProfileData::SectionNamed(std::string_view name) {
  const auto [it, inserted] = mSectionByLowerName.try_emplace(ToLowerAscii(name), mSections.size());
  if (inserted) mSections.push_back({std::string(name), {}, {}});
  return mSections[it->second];
}

const ProfileSection* ProfileData::FindSection(std::string_view name) const {
  const auto it = mSectionByLowerName.find(ToLowerAscii(name));
  return it == mSectionByLowerName.end() ? nullptr : &mSections[it->second];
}

const ProfileEntry* ProfileData::FindEntry(std::string_view section, std::string_view key) const {
  const ProfileSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  const auto it = found->entryByLowerKey.find(ToLowerAscii(key));
  return it == found->entryByLowerKey.end() ? nullptr : &found->entries[it->second];
}

std::shared_ptr<const ProfileData> LoadProfile(const std::string& nativePath) {
  const int fd = OpenRegularFile(nativePath);
  if (fd < 0) return nullptr;
  struct stat info;
  // fstat on the open descriptor ties the stamp to the file that is then read, not to whatever the
  // path names later.
  if (fstat(fd, &info) != 0) {
    close(fd);
    return nullptr;
  }
  const FileStamp stamp = StampOf(info);
  {
    std::lock_guard lock(cacheMutex);
    const auto it = cache.find(nativePath);
    // A hit returns the shared parse without reading the file.
    if (it != cache.end() && it->second.stamp == stamp) {
      close(fd);
      return it->second.data;
    }
  }
  // The read and parse run outside the lock, so two threads loading the same changed file may both
  // parse it; the later store wins.
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  const int error = ReadWholeFile(fd, text);
  close(fd);
  if (error != 0) return nullptr;
  auto data = std::make_shared<const ProfileData>(ProfileData::Parse(text));
  std::lock_guard lock(cacheMutex);
  // Reaching the bound empties the whole cache at once. Callers holding a parse keep it alive
  // through their shared_ptr.
  if (cache.size() >= kMaxCachedProfiles) cache.clear();
  cache[nativePath] = {stamp, data};
  return data;
}

void ForgetProfile(const std::string& nativePath) {
  std::lock_guard lock(cacheMutex);
  cache.erase(nativePath);
}

}  // namespace prtwin
