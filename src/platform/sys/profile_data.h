// Parsed settings (INI) files: the line grammar shared by reading and
// writing, the merged view reads use, and a cache of parsed files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace prtwin {

// One line of a settings file, without its line ending.
struct ProfileLine {
  enum class Kind { Blank, Comment, Section, Entry };
  Kind kind = Kind::Blank;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // entry value, trimmed, quotes kept
  bool hasValue = false;   // whether the entry line has an `=`
};

ProfileLine ClassifyProfileLine(std::string_view line);

// Splits text into lines, dropping `\n` or `\r\n` endings.
std::vector<std::string_view> SplitProfileLines(std::string_view text);

// A value without one pair of matching enclosing quotes.
std::string_view UnquoteProfileValue(std::string_view value);

struct ProfileEntry {
  std::string key;
  std::string value;  // trimmed, quotes kept
  bool hasValue = false;
};

// A section with every block of the same name merged in file order; the
// first entry of a key hides later ones.
struct ProfileSection {
  std::string name;
  std::vector<ProfileEntry> entries;
  std::unordered_map<std::string, size_t> entryByLowerKey;
};

class ProfileData {
 public:
  static ProfileData Parse(std::string_view text);

  const std::vector<ProfileSection>& Sections() const { return mSections; }
  const ProfileSection* FindSection(std::string_view name) const;
  const ProfileEntry* FindEntry(std::string_view section, std::string_view key) const;

 private:
  ProfileSection& SectionNamed(std::string_view name);

  std::vector<ProfileSection> mSections;
  std::unordered_map<std::string, size_t> mSectionByLowerName;
};

// The parsed file at `nativePath`, null when it cannot be read. Parsed files
// are kept and reused while the file keeps its identity, size and
// modification time.
std::shared_ptr<const ProfileData> LoadProfile(const std::string& nativePath);

// Appends what is left to read from `fd` to `text`; returns 0 or an errno.
int ReadWholeFile(int fd, std::string& text);

// Drops the cached parse of `nativePath`, after this process rewrote it.
void ForgetProfile(const std::string& nativePath);

}  // namespace prtwin
