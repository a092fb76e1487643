// A control's persisted state as bytes: little-endian numbers and
// length-prefixed texts behind a four-byte mark and a format version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prtwin/com.h"

namespace sample {

class StateWriter {
 public:
  StateWriter(const char (&mark)[5], uint16_t version);

  void Put(uint64_t value, int bytes);
  void PutDouble(double value);
  void PutText(std::u16string_view text);
  const std::vector<uint8_t>& Bytes() const { return mBytes; }
  HRESULT WriteTo(IStream& stream) const;

 private:
  std::vector<uint8_t> mBytes;
};

// Reading past the end or a wrong mark or version marks the reader failed;
// its values are then 0 and the caller keeps its state as it was.
class StateReader {
 public:
  // Reads at most `maxBytes` from the stream.
  StateReader(IStream& stream, const char (&mark)[5], uint16_t version, size_t maxBytes);

  uint64_t Get(int bytes);
  double GetDouble();
  std::u16string GetText(size_t maxLength);
  bool Failed() const { return mFailed; }

 private:
  std::vector<uint8_t> mBytes;
  size_t mAt = 0;
  bool mFailed = false;
};

}  // namespace sample
