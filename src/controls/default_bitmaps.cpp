/*
 * Links the default .bmp files into read-only data with assembler directives, finds them by
 * default index and resource id, and turns one into a GDI bitmap on request. Two tables chain the
 * lookups: default index to resource id, then resource id to the embedded bytes and their size.
 */
#include "controls/default_bitmaps.h"

#include <array>

#include "platform/gdi/dib_reader.h"

// The pictures are drawn by resources/bitmaps/make_default_bitmaps.py; the
// build passes their folder as PRT_DEFAULT_BITMAP_DIR and the assembler
// copies each file into read-only data, followed by its size.
#define PRT_EMBED_BITMAP(id)                                                 \
  ".balign 8\n"                                                              \
  ".globl prt_default_bitmap_" #id "\n"                                      \
  ".hidden prt_default_bitmap_" #id "\n"                                     \
  "prt_default_bitmap_" #id ":\n"                                            \
  ".incbin \"" PRT_DEFAULT_BITMAP_DIR "/default" #id ".bmp\"\n"              \
  "prt_default_bitmap_" #id "_end:\n"                                        \
  ".balign 8\n"                                                              \
  ".globl prt_default_bitmap_" #id "_size\n"                                 \
  ".hidden prt_default_bitmap_" #id "_size\n"                                \
  "prt_default_bitmap_" #id "_size:\n"                                       \
  ".quad prt_default_bitmap_" #id "_end - prt_default_bitmap_" #id "\n"

// Each file gets a start symbol, an end label and an 8-byte-aligned 64-bit size that the assembler
// computes as end minus start, so the byte count needs no entry by hand.
asm(".pushsection .rodata\n" PRT_EMBED_BITMAP(6) PRT_EMBED_BITMAP(7) PRT_EMBED_BITMAP(8) PRT_EMBED_BITMAP(9)
        PRT_EMBED_BITMAP(10) PRT_EMBED_BITMAP(11) PRT_EMBED_BITMAP(12) PRT_EMBED_BITMAP(11505) ".popsection\n");

// The C++ side of the assembler symbols; hidden visibility matches the .hidden directives, so the
// names resolve inside the module.
#define PRT_DECLARE_BITMAP(id)                                                         \
  extern "C" __attribute__((visibility("hidden"))) const uint8_t prt_default_bitmap_##id[]; \
  extern "C" __attribute__((visibility("hidden"))) const uint64_t prt_default_bitmap_##id##_size;

PRT_DECLARE_BITMAP(6)
PRT_DECLARE_BITMAP(7)
PRT_DECLARE_BITMAP(8)
PRT_DECLARE_BITMAP(9)
PRT_DECLARE_BITMAP(10)
PRT_DECLARE_BITMAP(11)
PRT_DECLARE_BITMAP(12)
PRT_DECLARE_BITMAP(11505)

namespace prt {
namespace {

struct EmbeddedBitmap {
  int resourceId;
  const uint8_t* bytes;
  const uint64_t* size;
};

#define PRT_BITMAP_ROW(id) EmbeddedBitmap{id, prt_default_bitmap_##id, &prt_default_bitmap_##id##_size}
// The size is kept by address because its value is fixed only at link time, while an address can
// still sit in this constexpr table.
constexpr std::array kEmbedded = {PRT_BITMAP_ROW(6),  PRT_BITMAP_ROW(7),  PRT_BITMAP_ROW(8),
                                  PRT_BITMAP_ROW(9),  PRT_BITMAP_ROW(10), PRT_BITMAP_ROW(11),
                                  PRT_BITMAP_ROW(12), PRT_BITMAP_ROW(11505)};

// Default index -> resource id; the indexes between have no picture.
struct IndexRow {
  int defaultIndex;
  int resourceId;
};
constexpr IndexRow kResourceIds[] = {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {11, 11}, {12, 12}};

}  // namespace

// A linear search of the short table; index 5, for example, has no row and gives 0.
int DefaultBitmapResourceId(int defaultIndex) {
  for (const IndexRow& row : kResourceIds)
    if (row.defaultIndex == defaultIndex) return row.resourceId;
  return 0;
}

// An id without a row, including the 0 an unknown index gives, yields an empty span.
std::span<const uint8_t> DefaultBitmapFile(int resourceId) {
  for (const EmbeddedBitmap& e : kEmbedded)
    if (e.resourceId == resourceId) return {e.bytes, static_cast<size_t>(*e.size)};
  return {};
}

// When ReadDib returns no image, an empty span included, the result is null and no bitmap is made.
HBITMAP LoadModuleBitmap(int resourceId) {
  const prtwin::gdi::DibResult dib = prtwin::gdi::ReadDib(DefaultBitmapFile(resourceId));
  return dib.image ? prtwin::gdi::CreateBitmapFromDib(*dib.image) : nullptr;
}

}  // namespace prt
