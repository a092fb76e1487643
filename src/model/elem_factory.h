// Turns one element line into an element: the tag picks the kind, the
// kind's reading constructor reads the rest of the line.
#pragma once

#include <istream>
#include <span>
#include <string>

class VElem;
class VElemList;

// Builds the element of one row; `tag` is the row's tag.
using VElemBuilder = VElem* (*)(VElemList& list, std::istream& line, std::istream& file, int& lineCounter,
                                const std::string& lineText, const char* tag);

struct VTagRow {
  const char* tag;
  VElemBuilder build;  // null while no kind is registered for the tag
};

// Each element kind registers its builder for its tags once, at start-up.
// A tag of the panel file format keeps its place in the order of comparison;
// any other tag is compared after them.
bool RegisterElementKind(const char* tag, VElemBuilder build);

// For the kinds whose builder reads a changed copy of the line's rest: the
// rest as it stands (at most `limit` characters), and the element built from
// the copy, whose failure becomes the line's, so the factory drops the
// element and reports the line.
std::string ReadRestOfLine(std::istream& line, size_t limit);
VElem* ReadThroughCopy(std::istream& copy, std::istream& line, VElem* element);

// The tags in their order of comparison.
std::span<const VTagRow> TagTable();

// Creates the element of one element line with the tag table. Nothing for an
// unknown tag, an empty line or a line that fails to read; a half-read
// element never stays in the list.
VElem* CreateElement(VElemList& list, std::istream& line, std::istream& file, int& lineCounter,
                     const std::string& lineText);
VElem* CreateElementWith(std::span<const VTagRow> table, VElemList& list, std::istream& line, std::istream& file,
                         int& lineCounter, const std::string& lineText);
