/*
 * Holds a settings file as a list of lines, edits them in place, and writes them back with the
 * line ending found in the input. Each edit first finds the section's blocks with BlocksOf,
 * comparing names without regard to case; a block runs from a header to the line before the next
 * header. SetValue, DeleteKey and DeleteSection then change lines inside those blocks, or append
 * at the end of the file. Text joins the lines, with the chosen ending after each one, the last
 * included.
 */
#include "platform/sys/profile_editor.h"

#include "platform/sys/ascii_case.h"
#include "platform/sys/profile_data.h"

namespace prtwin {
namespace {

bool IsBlank(const std::string& line) { return ClassifyProfileLine(line).kind == ProfileLine::Kind::Blank; }

}  // namespace

ProfileEditor::ProfileEditor(std::string_view text) {
  const size_t newline = text.find('\n');
  // Only the first line break decides: a bare '\n' there selects LF, while '\r\n', or no break at
  // all, selects CRLF.
  mLineEnd = newline != std::string_view::npos && (newline == 0 || text[newline - 1] != '\r') ? "\n" : "\r\n";
  for (std::string_view line : SplitProfileLines(text)) mLines.emplace_back(line);
}

std::vector<ProfileEditor::Block> ProfileEditor::BlocksOf(std::string_view section) const {
  std::vector<Block> blocks;
  bool inSection = false;
  for (size_t i = 0; i < mLines.size(); ++i) {
    const ProfileLine line = ClassifyProfileLine(mLines[i]);
    if (line.kind != ProfileLine::Kind::Section) continue;
    // Any header closes the open matching block; a block still open at the last line runs to the
    // end of the file.
    if (inSection) blocks.back().end = i;
    inSection = EqualsIgnoreCase(line.name, section);
    if (inSection) blocks.push_back({i, mLines.size()});
  }
  return blocks;
}

bool ProfileEditor::IsEntryFor(size_t line, std::string_view key) const {
  const ProfileLine parsed = ClassifyProfileLine(mLines[line]);
  return parsed.kind == ProfileLine::Kind::Entry && EqualsIgnoreCase(parsed.name, key);
}

bool ProfileEditor::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry(key);
  entry += '=';
  entry += value;
  const std::vector<Block> blocks = BlocksOf(section);
  for (const Block& block : blocks) {
    // Only the first entry of the key in the first block holding it is replaced, which is the
    // entry reads see.
    for (size_t i = block.begin + 1; i < block.end; ++i) {
      if (!IsEntryFor(i, key)) continue;
      // The comparison is on the exact line text, so "Key = v" is rewritten as "Key=v" even though
      // the value is the same.
      if (mLines[i] == entry) return false;
      mLines[i] = std::move(entry);
      return true;
    }
  }
  if (!blocks.empty()) {
    // After the block's last non-blank line, so the blank line that
    // separates it from the next section stays below.
    size_t insertAt = blocks.front().end;
    while (insertAt > blocks.front().begin + 1 && IsBlank(mLines[insertAt - 1])) --insertAt;
    mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    return true;
  }
  // A new section is set off from earlier text by one blank line, unless the file already ends in
  // one.
  if (!mLines.empty() && !IsBlank(mLines.back())) mLines.emplace_back();
  mLines.push_back("[" + std::string(section) + "]");
  mLines.push_back(std::move(entry));
  return true;
}

bool ProfileEditor::DeleteKey(std::string_view section, std::string_view key) {
  bool changed = false;
  const std::vector<Block> blocks = BlocksOf(section);
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
    // Walking blocks and lines backwards keeps the indices still to visit valid after each erase;
    // every entry of the key is removed, not only the first.
    for (size_t i = block->end; i > block->begin + 1; --i) {
      if (!IsEntryFor(i - 1, key)) continue;
      mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(i - 1));
      changed = true;
    }
  }
  return changed;
}

bool ProfileEditor::DeleteSection(std::string_view section) {
  const std::vector<Block> blocks = BlocksOf(section);
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
    // Erases the header and every line up to the next header, comments and blank lines included.
    mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(block->begin),
                 mLines.begin() + static_cast<std::ptrdiff_t>(block->end));
  }
  return !blocks.empty();
}

std::string ProfileEditor::Text() const {
  std::string text;
  for (const std::string& line : mLines) {
    text += line;
    text += mLineEnd;
  }
  return text;
}

}  // namespace prtwin
