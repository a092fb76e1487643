/*
 * Keeps the table that maps element-line tags to builders, and builds elements from lines. The
 * table starts with every file-format tag in a fixed order and no builder. RegisterElementKind
 * fills a row in place or appends a new tag, so the order of registration does not change the
 * order of comparison. CreateElementWith reads the tag, finds its row and lets the builder read
 * the rest of the line. It then either removes an element whose read failed or calls its
 * AfterRead.
 */
#include "model/elem_factory.h"

#include <iomanip>
#include <vector>

#include "model/elem.h"
#include "model/elem_list.h"

namespace {

// A longer tag is read as only its first 99 characters, which must then match a row.
constexpr size_t kMaxTag = 99;

// Every tag a panel file may carry, in the order they are compared. A row
// whose kind is not registered reads as an unknown tag.
constexpr const char* kFileFormatTags[] = {
    "ElemBMMultiState",
    "ElemFrame",
    "ElemSwitchAndDisplay",
    "ElemST",
    "ElemSBM",
    "ElemBM2States",
    "ElemBN",
    "ElemRB",
    "ElemRBT",
    "ElemSL",
    "ElemSLInt",
    "ElemSlI",
    "ElemSlF",
    "ElemSW",
    "ElemEF",
    "ElemBM",
    "ElemEI",
    "ElemBEI",
    "ElemES",
    "ElemEdit",
    "ElemMeter",
    "ElemHexEdit",
    "ElemPanelCtrlBN",
    "ElemPanelRecorder",
    "ElemPanelHelp",
    "ElemValueTableBox",
    "ElemAddressableControl",
    "ElemOCX",
    "SymbElemOCX",
};

std::vector<VTagRow>& Rows() {
  // Built on first use, so builders registered from other units' static initialisers find the rows
  // whatever the initialisation order.
  static std::vector<VTagRow> rows = [] {
    std::vector<VTagRow> initial;
    for (const char* tag : kFileFormatTags) initial.push_back(VTagRow{tag, nullptr});
    return initial;
  }();
  return rows;
}

const VTagRow* FindRow(std::span<const VTagRow> table, const std::string& tag) {
  for (const VTagRow& row : table)
    if (tag == row.tag) return &row;
  return nullptr;
}

}  // namespace

bool RegisterElementKind(const char* tag, VElemBuilder build) {
  for (VTagRow& row : Rows()) {
    // A tag already present gets its builder replaced; registering it twice keeps the last
    // builder.
    if (std::string(row.tag) == tag) {
      row.build = build;
      return true;
    }
  }
  // A new tag goes after the file-format tags. Appending can reallocate, so a span from TagTable
  // must not be held across a registration.
  Rows().push_back(VTagRow{tag, build});
  return true;
}

std::span<const VTagRow> TagTable() { return Rows(); }

std::string ReadRestOfLine(std::istream& line, size_t limit) {
  std::string rest;
  std::getline(line, rest);
  if (rest.size() > limit) rest.resize(limit);
  return rest;
}

VElem* ReadThroughCopy(std::istream& copy, std::istream& line, VElem* element) {
  // Only failbit is set on the line. The element is returned either way, so the factory removes
  // it.
  if (!copy) line.setstate(std::ios::failbit);
  return element;
}

VElem* CreateElement(VElemList& list, std::istream& line, std::istream& file, int& lineCounter,
                     const std::string& lineText) {
  return CreateElementWith(TagTable(), list, line, file, lineCounter, lineText);
}

VElem* CreateElementWith(std::span<const VTagRow> table, VElemList& list, std::istream& line, std::istream& file,
                         int& lineCounter, const std::string& lineText) {
  std::string tag;
  line >> std::ws >> std::setw(int(kMaxTag)) >> tag;
  // An empty or blank line gives an empty tag and no element.
  if (tag.empty()) return nullptr;
  const VTagRow* row = FindRow(table, tag);
  // A known tag without a registered builder is treated like an unknown one.
  if (!row || !row->build) return nullptr;
  VElem* element = row->build(list, line, file, lineCounter, lineText, row->tag);
  list.ElementsChanged();  // the element joined the ring before it read its reference and place
  // A builder may return null. A non-null element whose read set the line's failbit is removed
  // from the list, and nothing is returned.
  if (element && line.fail()) {
    list.Remove(element, true);
    return nullptr;
  }
  // AfterRead runs only for elements that are kept, after the list has been told of the change.
  if (element) element->AfterRead();
  return element;
}
