/*
 * Parses a .bmp file held in memory into a DibImage of 0x00RRGGBB pixels, top row first, or
 * refuses it with a message. DibParser reads every field through Bytes, which checks each offset
 * against the buffer and throws DibError otherwise. parse runs a fixed order: file header, core or
 * info header, format checks and masks, palette, then RLE or uncompressed rows. ReadDib turns a
 * DibError into a result with no image and the message. LoadDibFile first reads the file, refusing
 * one larger than kMaxFileSize.
 */
#include "platform/gdi/dib_reader.h"

#include <bit>
#include <stdexcept>

#include "prtwin/regular_file.h"

namespace prtwin::gdi {

namespace {

// Byte sizes of the BITMAPFILEHEADER, the BITMAPCOREHEADER and the BITMAPINFOHEADER.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
// Files larger than this are not read into memory at all.
constexpr size_t kMaxFileSize = 256u << 20;
// A run of at most 255 pixels takes two bytes of run-length data, so the data
// of a picture that truly has its declared size holds at least one byte per
// 128 pixels. Pictures this small pass whatever their data, as writers may
// leave the end of a picture to the end-of-bitmap marker.
constexpr long long kRlePixelsPerByte = 128;
// 262,144 pixels, for example 512 by 512, pass the density check in decodeRle whatever their data
// length.
constexpr long long kSparseRlePixels = 1LL << 18;

// ReadDib catches only this type, so any other exception thrown during parsing leaves ReadDib.
struct DibError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Require(bool condition, const char* message) {
  if (!condition) throw DibError(message);
}

// Little-endian fields read byte by byte, each checked against the buffer.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> data) : mData(data) {}

  size_t size() const { return mData.size(); }
  // Checking offset first and then comparing count with what remains avoids overflow in offset +
  // count. With size 10, offset 8 and count 3: 3 <= 2 fails.
  bool has(size_t offset, size_t count) const {
    return offset <= mData.size() && count <= mData.size() - offset;
  }
  void require(size_t offset, size_t count, const char* message) const {
    Require(has(offset, count), message);
  }

  uint8_t u8(size_t offset) const {
    require(offset, 1, "unexpected end of file");
    return mData[offset];
  }
  uint16_t u16(size_t offset) const {
    require(offset, 2, "unexpected end of file");
    return static_cast<uint16_t>(mData[offset] | mData[offset + 1] << 8);
  }
  uint32_t u32(size_t offset) const {
    require(offset, 4, "unexpected end of file");
    return static_cast<uint32_t>(mData[offset]) | static_cast<uint32_t>(mData[offset + 1]) << 8 |
           static_cast<uint32_t>(mData[offset + 2]) << 16 | static_cast<uint32_t>(mData[offset + 3]) << 24;
  }
  // Reinterprets the bits, so 0xFFFFFFFF reads as -1; a negative info-header height means
  // top-down.
  int32_t i32(size_t offset) const { return static_cast<int32_t>(u32(offset)); }

 private:
  std::span<const uint8_t> mData;
};

// Gives the packed form the decoded pixels use: RGB(1, 2, 3) becomes 0x010203.
uint32_t PixelFromColorRef(COLORREF color) {
  return static_cast<uint32_t>(GetRValue(color)) << 16 | static_cast<uint32_t>(GetGValue(color)) << 8 |
         GetBValue(color);
}

// A channel's mask: where its bits are, and how to widen them to 8 bits.
class ChannelMask {
 public:
  explicit ChannelMask(DWORD mask)
      : mMask(mask), mShift(mask ? std::countr_zero(mask) : 0), mBits(std::popcount(mask)) {
    // Shifted down to bit 0, a contiguous mask is all ones, and adding one gives a power of two.
    // 0x7C00 >> 10 is 0x1F, plus one is 0x20: accepted. 0x0500 >> 8 is 5, plus one is 6: refused.
    // The 64-bit widening keeps 0xFFFFFFFF + 1 from wrapping to 0. A zero mask passes as 0 + 1.
    Require(std::has_single_bit((static_cast<uint64_t>(mask) >> mShift) + 1),
            "bit-field mask is not contiguous");
  }
  DWORD mask() const { return mMask; }
  // A channel of 8 bits or more keeps its top 8 bits. Fewer bits are scaled to 0..255 with
  // rounding. For 5 bits, max is 31: raw 31 gives (7905 + 15) / 31 = 255, and raw 16 gives 4095 /
  // 31 = 132. A zero mask always gives 0.
  uint32_t extract(uint32_t value) const {
    if (mBits == 0) return 0;
    const uint32_t raw = (value & mMask) >> mShift;
    if (mBits >= 8) return raw >> (mBits - 8);
    const uint32_t max = (1u << mBits) - 1;
    return (raw * 255 + max / 2) / max;
  }

 private:
  DWORD mMask;
  int mShift;
  int mBits;
};

struct Masks {
  ChannelMask red, green, blue;
  uint32_t pixel(uint32_t value) const {
    return red.extract(value) << 16 | green.extract(value) << 8 | blue.extract(value);
  }
};

// The three masks are read from consecutive 32-bit fields starting at `offset`. All three masks
// together must be non-zero and must not overlap each other.
Masks ReadMasks(const Bytes& bytes, size_t offset, int bitsPerPixel) {
  const Masks masks{ChannelMask(bytes.u32(offset)), ChannelMask(bytes.u32(offset + 4)),
                    ChannelMask(bytes.u32(offset + 8))};
  const DWORD all = masks.red.mask() | masks.green.mask() | masks.blue.mask();
  Require(all != 0, "bit-field masks are all zero");
  // A 16 bits-per-pixel pixel has only its low 16 bits, so a mask above them could never match
  // anything.
  Require(bitsPerPixel == 32 || all <= 0xFFFF, "bit-field mask wider than the pixel");
  Require((masks.red.mask() & masks.green.mask()) == 0 && (masks.red.mask() & masks.blue.mask()) == 0 &&
              (masks.green.mask() & masks.blue.mask()) == 0,
          "bit-field masks overlap");
  return masks;
}

// Used for 16, 24 and 32 bits per pixel without bit fields: 5-5-5 for 16, 8-8-8 in the low 24 bits
// otherwise. 24-bit pixels are read byte by byte, so for them the masks are only recorded in the
// image.
Masks DefaultMasks(int bitsPerPixel) {
  if (bitsPerPixel == 16) return {ChannelMask(0x7C00), ChannelMask(0x03E0), ChannelMask(0x001F)};
  return {ChannelMask(0xFF0000), ChannelMask(0x00FF00), ChannelMask(0x0000FF)};
}

bool IsSupported(int bitsPerPixel, DWORD compression) {
  switch (compression) {
    case BI_RGB:
      return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
             bitsPerPixel == 24 || bitsPerPixel == 32;
    case BI_RLE8: return bitsPerPixel == 8;
    case BI_RLE4: return bitsPerPixel == 4;
    case BI_BITFIELDS: return bitsPerPixel == 16 || bitsPerPixel == 32;
    default: return false;
  }
}

class DibParser {
 public:
  explicit DibParser(std::span<const uint8_t> file) : mBytes(file) {}

  // Each step relies on fields the earlier ones set. checkFormat needs the depth and compression,
  // readPalette needs mPaletteOffset, and decoding needs the palette and masks.
  DibImage parse() {
    Require(mBytes.has(0, kFileHeaderSize + 4), "file too short for a bitmap header");
    Require(mBytes.u8(0) == 'B' && mBytes.u8(1) == 'M', "not a bitmap: bad magic");
    mDataOffset = mBytes.u32(10);
    mImage.headerSize = mBytes.u32(kFileHeaderSize);
    // The whole declared header must lie inside the file, including sizes the info reader later
    // refuses.
    mBytes.require(kFileHeaderSize, mImage.headerSize, "bitmap header past end of file");
    // Any size other than the core header's goes to readInfoHeader, which accepts only 40, 52, 56,
    // 108 and 124.
    if (mImage.headerSize == kCoreHeaderSize)
      readCoreHeader();
    else
      readInfoHeader();
    checkFormat();
    readPalette();
    Require(mDataOffset <= mBytes.size(), "pixel data offset past end of file");
    if (mImage.compression == BI_RLE8 || mImage.compression == BI_RLE4)
      decodeRle();
    else
      decodeUncompressed();
    return std::move(mImage);
  }

 private:
  // Core headers have unsigned 16-bit sizes, so they are never top-down. Their palette entries are
  // 3 bytes, and compression stays BI_RGB.
  void readCoreHeader() {
    mImage.width = mBytes.u16(18);
    mImage.height = mBytes.u16(20);
    Require(mBytes.u16(22) == 1, "planes must be 1");
    mImage.bitsPerPixel = mBytes.u16(24);
    Require(mImage.bitsPerPixel != 16 && mImage.bitsPerPixel != 32, "unsupported depth for a core header");
    mPaletteEntrySize = 3;
    mPaletteOffset = kFileHeaderSize + kCoreHeaderSize;
  }

  void readInfoHeader() {
    const DWORD size = mImage.headerSize;
    Require(size == 40 || size == 52 || size == 56 || size == 108 || size == 124, "unsupported header size");
    mImage.width = mBytes.i32(18);
    const int32_t height = mBytes.i32(22);
    // INT32_MIN has no positive int32 counterpart, so negating it below would overflow.
    Require(height != INT32_MIN, "bad height");
    mImage.topDown = height < 0;
    mImage.height = height < 0 ? -height : height;
    Require(mBytes.u16(26) == 1, "planes must be 1");
    mImage.bitsPerPixel = mBytes.u16(28);
    mImage.compression = mBytes.u32(30);
    mImageSize = mBytes.u32(34);
    // Offsets 46 and 50 lie inside even the smallest accepted header, 40 bytes after the 14-byte
    // file header.
    mImage.colorsUsed = mBytes.u32(46);
    mImage.colorsImportant = mBytes.u32(50);
    mPaletteEntrySize = 4;
    mPaletteOffset = kFileHeaderSize + size;
    // An info header is followed by the masks; later headers contain them.
    if (mImage.compression == BI_BITFIELDS && size == kInfoHeaderSize) mPaletteOffset += 12;
  }

  void checkFormat() {
    Require(mImage.width > 0 && mImage.height > 0, "zero or negative size");
    // The product is taken in long long so that two large int sides cannot overflow before the
    // comparison.
    Require(static_cast<long long>(mImage.width) * mImage.height <= kMaxDibPixels, "image too large");
    Require(IsSupported(mImage.bitsPerPixel, mImage.compression), "unsupported depth or compression");
    Require(!mImage.topDown || mImage.compression == BI_RGB || mImage.compression == BI_BITFIELDS,
            "compressed bitmaps cannot be top-down");
    if (mImage.compression == BI_BITFIELDS) {
      // The masks sit right after a 40-byte info header. In V4 and V5 headers the same offset
      // holds the header's own mask fields, so one offset serves every accepted header.
      const size_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
      mBytes.require(maskOffset, 12, "bit-field masks past end of file");
      mMasks = ReadMasks(mBytes, maskOffset, mImage.bitsPerPixel);
    } else if (mImage.bitsPerPixel > 8) {
      mMasks = DefaultMasks(mImage.bitsPerPixel);
    }
    // Set only for bit fields or more than 8 bits per pixel, so paletted images keep zero masks in
    // the result.
    if (mMasks) {
      mImage.redMask = mMasks->red.mask();
      mImage.greenMask = mMasks->green.mask();
      mImage.blueMask = mMasks->blue.mask();
    }
  }

  void readPalette() {
    if (mImage.bitsPerPixel > 8) return;
    // Zero colours used means the full palette: 4 bits per pixel gives 16 entries, 64 bytes of
    // 4-byte entries.
    const DWORD maxColors = 1u << mImage.bitsPerPixel;
    Require(mImage.colorsUsed <= maxColors, "more colours than the depth allows");
    const DWORD count = mImage.colorsUsed ? mImage.colorsUsed : maxColors;
    mBytes.require(mPaletteOffset, static_cast<size_t>(count) * mPaletteEntrySize,
                   "palette past end of file");
    for (DWORD i = 0; i < count; ++i) {
      const size_t entry = mPaletteOffset + static_cast<size_t>(i) * mPaletteEntrySize;
      // Entries are stored blue, green, red, with a fourth reserved byte in the 4-byte form.
      mImage.palette.push_back(RGB(mBytes.u8(entry + 2), mBytes.u8(entry + 1), mBytes.u8(entry)));
    }
  }

  // Indexes past a short palette decode as black rather than being refused.
  uint32_t paletteColor(uint32_t index) const {
    return index < mImage.palette.size() ? PixelFromColorRef(mImage.palette[index]) : 0;
  }

  // File rows run bottom-up unless the height was negative.
  uint32_t& pixelAt(int x, int fileRow) {
    // Bottom-up files store the bottom row first: with height 3, file row 0 becomes image row 2.
    const int row = mImage.topDown ? fileRow : mImage.height - 1 - fileRow;
    return mImage.pixels[static_cast<size_t>(row) * mImage.width + x];
  }

  void decodeUncompressed() {
    const int bpp = mImage.bitsPerPixel;
    // Rows are padded to 4 bytes. A width of 3 at 24 bits is 72 bits, (72 + 31) / 32 * 4 gives 12
    // bytes.
    const size_t stride = (static_cast<size_t>(mImage.width) * bpp + 31) / 32 * 4;
    // One check covers every row, so the per-pixel reads below cannot fail.
    mBytes.require(mDataOffset, stride * mImage.height, "pixel data truncated");
    mImage.pixels.resize(static_cast<size_t>(mImage.width) * mImage.height);
    for (int row = 0; row < mImage.height; ++row) {
      const size_t start = mDataOffset + stride * row;
      for (int x = 0; x < mImage.width; ++x) pixelAt(x, row) = readPixel(start, x, bpp);
    }
  }

  uint32_t readPixel(size_t rowStart, int x, int bpp) const {
    switch (bpp) {
      // The most significant bit is the leftmost pixel: x = 9 reads byte 1 shifted right by 6.
      case 1: return paletteColor((mBytes.u8(rowStart + x / 8) >> (7 - x % 8)) & 1);
      // The high nibble holds the even, left pixel.
      case 4: return paletteColor((mBytes.u8(rowStart + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F);
      case 8: return paletteColor(mBytes.u8(rowStart + x));
      case 16: return mMasks->pixel(mBytes.u16(rowStart + 2 * static_cast<size_t>(x)));
      case 24: {
        const size_t p = rowStart + 3 * static_cast<size_t>(x);
        return static_cast<uint32_t>(mBytes.u8(p + 2)) << 16 | mBytes.u8(p + 1) << 8 | mBytes.u8(p);
      }
      // Only 32 bits per pixel reaches here, since checkFormat allowed no other depth.
      default: return mMasks->pixel(mBytes.u32(rowStart + 4 * static_cast<size_t>(x)));
    }
  }

  // Run-length encoding: pairs of (count, value) runs, or an escape (0, code):
  // 0 ends a row, 1 ends the bitmap, 2 moves by (dx, dy), 3 and more give
  // that many pixels literally, padded to a 16-bit boundary.
  void decodeRle() {
    // A zero image size means the run-length data may run to the end of the file.
    size_t end = mBytes.size();
    if (mImageSize) {
      mBytes.require(mDataOffset, mImageSize, "RLE data past end of file");
      end = mDataOffset + mImageSize;
    }
    // A few bytes declaring a huge picture would cost its whole size.
    const long long pixels = static_cast<long long>(mImage.width) * mImage.height;
    // A picture above the sparse limit needs one byte per 128 pixels: 1000 by 1000 needs at least
    // 7,813 bytes. mDataOffset was checked against the file size in parse, so the subtraction
    // cannot wrap.
    Require(pixels <= kSparseRlePixels ||
                pixels <= static_cast<long long>(end - mDataOffset) * kRlePixelsPerByte,
            "RLE data too short for the declared size");
    // Pixels the encoding skips keep colour 0.
    mImage.pixels.assign(static_cast<size_t>(mImage.width) * mImage.height, paletteColor(0));
    const bool fourBit = mImage.compression == BI_RLE4;
    size_t pos = mDataOffset;
    int x = 0, row = 0;
    // Bounded by `end`, not only by the buffer, so data after the declared image size is never
    // read as runs.
    const auto next = [&] {
      Require(pos < end, "RLE data ends before the end-of-bitmap marker");
      return mBytes.u8(pos++);
    };
    // put does not check bounds; every caller runs checkRun for the whole run first.
    const auto put = [&](uint8_t index) { pixelAt(x++, row) = paletteColor(index); };
    // Also refuses runs after the last row, such as following too many end-of-row escapes.
    const auto checkRun = [&](int count) {
      Require(row < mImage.height && count <= mImage.width - x, "RLE run overruns the row");
    };
    for (;;) {
      const uint8_t count = next();
      const uint8_t value = next();
      if (count > 0) {
        checkRun(count);
        // A 4-bit run alternates the two nibbles of its byte, high first: count 3 and value 0x12
        // give 1, 2, 1.
        for (int i = 0; i < count; ++i) put(fourBit ? (i % 2 ? value & 0x0F : value >> 4) : value);
        continue;
      }
      // The row may move past the last one here; only a later run is refused, by checkRun.
      if (value == 0) {
        ++row;
        x = 0;
      } else if (value == 1) {
        return;
      } else if (value == 2) {
        const uint8_t dx = next(), dy = next();
        x += dx;
        row += dy;
        // The delta may end exactly at the width or height, but any run from there fails checkRun,
        // since no room is left.
        Require(x <= mImage.width && row <= mImage.height, "RLE delta leaves the image");
      } else {
        checkRun(value);
        uint8_t byte = 0;
        for (int i = 0; i < value; ++i) {
          if (!fourBit || i % 2 == 0) byte = next();
          put(fourBit ? (i % 2 ? byte & 0x0F : byte >> 4) : byte);
        }
        // Literal data is padded to 16 bits. An 8-bit literal of 3 uses 3 bytes, and a 4-bit
        // literal of 5 uses 3 bytes; each skips one pad byte.
        const int bytesUsed = fourBit ? (value + 1) / 2 : value;
        if (bytesUsed % 2) next();
      }
    }
  }

  Bytes mBytes;
  DibImage mImage;
  size_t mDataOffset = 0;
  size_t mPaletteOffset = 0;
  size_t mPaletteEntrySize = 4;
  // The image size from the info header; zero for core headers and when the file leaves it unset.
  DWORD mImageSize = 0;
  // Engaged only for bit fields or more than 8 bits per pixel; readPixel dereferences it only for
  // 16 and 32 bits.
  std::optional<Masks> mMasks;
};

}  // namespace

DibResult ReadDib(std::span<const uint8_t> file) {
  try {
    return {DibParser(file).parse(), {}};
  } catch (const DibError& error) {
    return {std::nullopt, error.what()};
  }
}

DibResult LoadDibFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string whyNot;
  // Files larger than kMaxFileSize are refused without being read into memory.
  if (!ReadRegularFile(path, kMaxFileSize, bytes, whyNot)) return {std::nullopt, "cannot open " + path + ": " + whyNot};
  return ReadDib(bytes);
}

}  // namespace prtwin::gdi
