#include "support/file_name.h"

#include <charconv>

#include "platform/sys/file_system.h"
#include "support/pathman.h"

namespace prt {
namespace {

constexpr std::string_view kRecordTag = "<VFileName";
// The name fields hold MAXPATH characters with the terminating zero.
constexpr size_t kMaxNameLength = MAXPATH - 1;

using Traits = std::istream::traits_type;

void CutToField(std::string& name) {
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
}

bool ReadWord(std::istream& in, std::string& word) { return static_cast<bool>(in >> word); }

// A name in double quotes (blanks allowed inside), else a word. A quoted name
// must close on its own line, so a missing quote cannot swallow the lines
// that follow in the file.
bool ReadQuotedOrWord(std::istream& in, std::string& name) {
  if (!(in >> std::ws)) return false;
  if (in.peek() != '"') return ReadWord(in, name);
  in.get();
  name.clear();
  for (Traits::int_type c = in.peek(); c != '"'; c = in.peek()) {
    if (Traits::eq_int_type(c, Traits::eof()) || c == '\n') {
      in.setstate(std::ios::failbit);
      return false;
    }
    name.push_back(Traits::to_char_type(in.get()));
  }
  in.get();
  return true;
}

// The number after the first character of the version word (`V4`, `V2>`).
bool ParseVersion(const std::string& word, int& version) {
  if (word.size() < 2) return false;
  const char* end = word.data() + word.size();
  return std::from_chars(word.data() + 1, end, version).ec == std::errc();
}

struct RecordFlags {
  bool quoted = false;
  bool hasShortName = false;
  bool longNameSecond = false;
};

bool ReadFlags(std::istream& in, RecordFlags& flags) {
  std::string word;
  if (!ReadWord(in, word)) return false;
  flags.quoted = word.find('Q') != std::string::npos;
  flags.hasShortName = word.find('S') != std::string::npos;
  flags.longNameSecond = word.find('L') != std::string::npos;
  return true;
}

// The fields of a record after its tag.
bool ReadVersionedRecord(std::istream& in, std::string& first, std::string& second, bool& recordFlag) {
  std::string versionWord;
  int version = 0;
  if (!ReadWord(in, versionWord)) return false;
  if (!ParseVersion(versionWord, version)) {
    in.setstate(std::ios::failbit);
    return false;
  }
  RecordFlags flags;
  if (version >= 3 && !ReadFlags(in, flags)) return false;
  if (version >= 2) {
    int value = 0;
    if (!(in >> value)) return false;
    recordFlag = value == 1;
  }
  // Version 4 writes the second name only when it names both names.
  const bool hasSecond = !(version > 3 && (!flags.longNameSecond || !flags.hasShortName));
  if (flags.quoted) {
    if (!ReadQuotedOrWord(in, first)) return false;
    if (hasSecond && !ReadQuotedOrWord(in, second)) return false;
  } else {
    if (!ReadWord(in, first)) return false;
    if (first.size() > 1 && first[0] == '~') first.erase(0, 1);
    if (hasSecond && !ReadWord(in, second)) return false;
  }
  if (flags.longNameSecond && flags.hasShortName) {
    first = std::move(second);
    second.clear();
  }
  return true;
}

// A relative name is taken from the base, the folder of the panel file being
// read, where Windows would find it through the current directory.
std::string FullPathOfExisting(const std::string& name) {
  if (name.empty()) return {};
  const std::optional<std::string> path = IsAbsoluteName(name) ? name : VPathManager::Instance().Join(name);
  if (!path || GetFileAttributesA(path->c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  char full[MAXPATH];
  const DWORD length = GetFullPathNameA(path->c_str(), MAXPATH, full, nullptr);
  return length != 0 && length < MAXPATH ? std::string(full, length) : std::string();
}

}  // namespace

bool VFileName::ReadRecord(std::istream& in) {
  mName.clear();
  mSecondName.clear();
  mRecordFlag = false;
  std::string word;
  bool complete = ReadWord(in, word);
  if (complete && word == kRecordTag) {
    complete = ReadVersionedRecord(in, mName, mSecondName, mRecordFlag);
  } else if (complete) {
    mName = std::move(word);  // the old form keeps the name as written, `~` included
  }
  if (!complete) {
    mName.clear();
    mSecondName.clear();
    mRecordFlag = false;
    return false;
  }
  CutToField(mName);
  CutToField(mSecondName);
  if (in.good()) in >> std::ws;
  return true;
}

std::string VFileName::GetFullPath() const {
  std::string path = FullPathOfExisting(mName);
  return path.empty() ? FullPathOfExisting(mSecondName) : path;
}

bool VBasedFileName::ReadFrom(std::istream& in, bool resolve) {
  Invalidate();
  if (!ReadRecord(in)) return false;
  if (resolve) Resolve();
  return true;
}

bool VBasedFileName::Assign(std::string_view name) {
  mName = name;
  CutToField(mName);
  mSecondName.clear();
  mRecordFlag = false;
  return Resolve();
}

bool VBasedFileName::Resolve() {
  Invalidate();
  if (std::optional<VResolvedName> resolved = VPathManager::Instance().Resolve(mName)) {
    mFullPath = std::move(resolved->fullPath);
    mIsFile = resolved->isFile;
    mValid = mResolvedFromStoredName = true;
    return true;
  }
  if (ResolveSecondName()) return true;
  mFullPath = VFileName::GetFullPath();
  mValid = !mFullPath.empty();
  mIsFile = mValid && AttributesNameAFile(GetFileAttributesA(mFullPath.c_str()));
  return mValid;
}

bool VBasedFileName::ResolveSecondName() {
  if (mSecondName.empty()) return false;
  const std::optional<std::string> candidate =
      IsAbsoluteName(mSecondName) ? mSecondName : VPathManager::Instance().Join(mSecondName);
  if (!candidate) return false;
  const DWORD attributes = GetFileAttributesA(candidate->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  std::optional<std::string> host = HostPathWithinLimit(*candidate);
  if (!host) return false;
  mFullPath = std::move(*host);
  mIsFile = AttributesNameAFile(attributes);
  mValid = true;
  return true;
}

std::string VBasedFileName::GetFullPath() const { return mValid ? mFullPath : std::string(); }

void VBasedFileName::Invalidate() {
  mFullPath.clear();
  mValid = mResolvedFromStoredName = mIsFile = false;
}

}  // namespace prt
