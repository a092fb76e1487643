// The inner form of a resource library (prtap01.so, prtap49.so, ...): one
// table of texts by number, reached through one exported function, so the
// runtime finds everything with a single GetProcAddress. Texts are
// Windows-1252, as all text of the runtime is.
//
// The layout only ever grows at the end: a later layout appends dialog
// templates and bitmaps after the strings and raises kTableLayout, and a
// reader checks `layout` before it touches a field that came later.
#pragma once

#include <cstddef>
#include <cstdint>

namespace prtres {

constexpr const char* kTableSymbol = "PrtResourceTable";
constexpr uint32_t kTableLayout = 1;

struct StringResource {
  uint32_t id;
  const char* text;  // zero-terminated
};

struct ResourceTable {
  uint32_t layout;  // kTableLayout of the library's build
  uint32_t stringCount;
  const StringResource* strings;  // ascending by id, no id twice, so readers can search by halves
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
  return ResourceTable{kTableLayout, static_cast<uint32_t>(N), strings};
}

}  // namespace prtres

// Defined once in every resource library; the only symbol it exports.
extern "C" __attribute__((visibility("default"))) const prtres::ResourceTable* PrtResourceTable();
