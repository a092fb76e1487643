// The inner form of a resource library (prtap01.so, prtap49.so, ...): one
// table of texts by number and of dialog templates by number, reached
// through one exported function, so the runtime finds everything with a
// single GetProcAddress. Texts are Windows-1252, as all text of the runtime
// is.
//
// The layout only ever grows at the end: layout 2 appended the dialog
// templates after the strings, and a reader checks `layout` before it
// touches a field that came later.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prtwin/dialog_template.h"

namespace prtres {

constexpr const char* kTableSymbol = "PrtResourceTable";
constexpr uint32_t kTableLayout = 2;
// The first layout with dialog templates.
constexpr uint32_t kDialogsLayout = 2;

struct StringResource {
  uint32_t id;
  const char* text;  // zero-terminated
};

struct ResourceTable {
  uint32_t layout;  // kTableLayout of the library's build
  uint32_t stringCount;
  const StringResource* strings;  // ascending by id, no id twice, so readers can search by halves
  // From kDialogsLayout on.
  uint32_t dialogCount;
  const prtwin::DialogTemplate* dialogs;  // in any order
};

using TableFunction = const ResourceTable* (*)();

// The ordering a table must have; each library checks its own at compile time.
template <size_t N>
constexpr bool IsStrictlyAscending(const StringResource (&strings)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (strings[i - 1].id >= strings[i].id) return false;
  return true;
}

template <size_t N>
constexpr ResourceTable MakeTable(const StringResource (&strings)[N]) {
  return ResourceTable{kTableLayout, static_cast<uint32_t>(N), strings, 0, nullptr};
}

template <size_t N, size_t D>
constexpr ResourceTable MakeTable(const StringResource (&strings)[N], const prtwin::DialogTemplate (&dialogs)[D]) {
  return ResourceTable{kTableLayout, static_cast<uint32_t>(N), strings, static_cast<uint32_t>(D), dialogs};
}

}  // namespace prtres

// Defined once in every resource library; the only symbol it exports.
extern "C" __attribute__((visibility("default"))) const prtres::ResourceTable* PrtResourceTable();
