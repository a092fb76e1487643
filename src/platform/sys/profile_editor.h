// Edits the text of a settings file line by line, keeping every line it does
// not have to change (comments, blank lines, other sections) as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace prtwin {

class ProfileEditor {
 public:
  // Keeps the line-ending style of `text` (CRLF for a new file, as Windows
  // writes them).
  explicit ProfileEditor(std::string_view text);

  // Each returns whether the text changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  std::string Text() const;

 private:
  // Lines [begin, end) of one block of a section; begin is its header.
  struct Block {
    size_t begin;
    size_t end;
  };

  std::vector<Block> BlocksOf(std::string_view section) const;
  bool IsEntryFor(size_t line, std::string_view key) const;

  std::vector<std::string> mLines;
  std::string mLineEnd;
};

}  // namespace prtwin
