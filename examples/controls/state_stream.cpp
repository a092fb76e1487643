/*
 * Turns control state into bytes and back. StateWriter collects the mark, a two-byte version and
 * little-endian fields, then writes them with one Write call. StateReader reads up to a limit at
 * once, checks the mark and version, and returns fields in the order they were written. Once it
 * has failed, it stays failed.
 */
#include "state_stream.h"

#include <cstring>

namespace sample {

StateWriter::StateWriter(const char (&mark)[5], uint16_t version) {
  // Only the four characters are kept; the array's terminating null is left out.
  mBytes.assign(mark, mark + 4);
  Put(version, 2);
}

void StateWriter::Put(uint64_t value, int bytes) {
  // Least significant byte first: Put(0x0102, 2) appends 02 then 01, and bytes above `bytes` are
  // dropped.
  for (int i = 0; i < bytes; ++i) mBytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void StateWriter::PutDouble(double value) {
  uint64_t bits = 0;
  // The double's raw bits are stored as eight little-endian bytes.
  std::memcpy(&bits, &value, sizeof bits);
  Put(bits, 8);
}

void StateWriter::PutText(std::u16string_view text) {
  Put(text.size(), 2);
  for (const char16_t c : text) Put(c, 2);
}

HRESULT StateWriter::WriteTo(IStream& stream) const {
  ULONG written = 0;
  const HRESULT hr = stream.Write(mBytes.data(), static_cast<ULONG>(mBytes.size()), &written);
  // A write that succeeds but stores fewer bytes is reported as STG_E_MEDIUMFULL.
  return SUCCEEDED(hr) && written != mBytes.size() ? STG_E_MEDIUMFULL : hr;
}

StateReader::StateReader(IStream& stream, const char (&mark)[5], uint16_t version, size_t maxBytes) {
  mBytes.resize(maxBytes);
  ULONG read = 0;
  // A failed Read counts as zero bytes, so the mark check then fails.
  if (FAILED(stream.Read(mBytes.data(), static_cast<ULONG>(maxBytes), &read))) read = 0;
  mBytes.resize(read);
  mFailed = mBytes.size() < 4 || std::memcmp(mBytes.data(), mark, 4) != 0;
  mAt = 4;
  // Get fails by itself when fewer than six bytes arrived, so short streams are caught here as
  // well.
  if (Get(2) != version) mFailed = true;
}

uint64_t StateReader::Get(int bytes) {
  // A failed reader stays failed: later Gets return 0 and do not advance.
  if (mFailed || mAt + static_cast<size_t>(bytes) > mBytes.size()) {
    mFailed = true;
    return 0;
  }
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(mBytes[mAt++]) << (8 * i);
  return value;
}

double StateReader::GetDouble() {
  const uint64_t bits = Get(8);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::u16string StateReader::GetText(size_t maxLength) {
  const size_t length = static_cast<size_t>(Get(2));
  // A length over the limit fails before any character is read, and a failure partway through
  // returns an empty text.
  if (length > maxLength) mFailed = true;
  std::u16string text;
  for (size_t i = 0; i < length && !mFailed; ++i) text.push_back(static_cast<char16_t>(Get(2)));
  return mFailed ? std::u16string() : text;
}

}  // namespace sample
