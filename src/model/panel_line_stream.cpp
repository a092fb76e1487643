#include "model/panel_line_stream.h"

#include <limits>
#include <locale>
#include <type_traits>

namespace {

// Reads what the standard facet reads in decimal: an optional sign and
// digits; no digits is a failure that reads 0, a value out of range a
// failure that reads the nearest limit, and an unsigned value may be
// negated. Returns where reading stopped.
template <typename T>
const char* ReadWhole(const char* next, const char* end, std::ios_base::iostate& err, T& value) {
  using Magnitude = std::make_unsigned_t<T>;
  bool negative = false;
  if (next != end && (*next == '-' || *next == '+')) negative = *next++ == '-';
  const Magnitude limit = std::is_signed_v<T> && negative ? Magnitude(std::numeric_limits<T>::max()) + 1
                                                          : Magnitude(std::numeric_limits<T>::max());
  Magnitude magnitude = 0;
  bool digits = false, overflow = false;
  for (; next != end && *next >= '0' && *next <= '9'; ++next) {
    digits = true;
    const auto digit = Magnitude(*next - '0');
    if (magnitude > (limit - digit) / 10)
      overflow = true;
    else
      magnitude = magnitude * 10 + digit;
  }
  err = next == end ? std::ios_base::eofbit : std::ios_base::goodbit;
  if (!digits) {
    value = 0;
    err |= std::ios_base::failbit;
  } else if (overflow) {
    value = std::is_signed_v<T> && negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    err |= std::ios_base::failbit;
  } else {
    value = T(negative ? Magnitude(0) - magnitude : magnitude);
  }
  return next;
}

// Whole numbers in decimal for one line stream, read from its buffer
// without the standard facet's character-by-character locale machinery.
// Other streams, other bases and the other types go to the standard facet.
class VDecimalNumGet : public std::num_get<char> {
 public:
  VDecimalNumGet(const std::ios_base& stream, VPanelLineStream::Buffer& buffer)
      : mStream(stream), mBuffer(buffer) {}

 protected:
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   bool& value) const override {
    if (!Mine(io) || (io.flags() & std::ios_base::boolalpha)) return num_get::do_get(in, end, io, err, value);
    long number = -1;
    const iter_type after = Read(err, number);
    if (number == 0 || number == 1) {
      value = number == 1;
    } else {
      value = true;
      err = std::ios_base::failbit | (mBuffer.Next() == mBuffer.End() ? std::ios_base::eofbit : std::ios_base::goodbit);
    }
    return after;
  }
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   long& value) const override {
    return Mine(io) ? Read(err, value) : num_get::do_get(in, end, io, err, value);
  }
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   long long& value) const override {
    return Mine(io) ? Read(err, value) : num_get::do_get(in, end, io, err, value);
  }
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   unsigned short& value) const override {
    return Mine(io) ? Read(err, value) : num_get::do_get(in, end, io, err, value);
  }
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   unsigned int& value) const override {
    return Mine(io) ? Read(err, value) : num_get::do_get(in, end, io, err, value);
  }
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   unsigned long& value) const override {
    return Mine(io) ? Read(err, value) : num_get::do_get(in, end, io, err, value);
  }
  iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                   unsigned long long& value) const override {
    return Mine(io) ? Read(err, value) : num_get::do_get(in, end, io, err, value);
  }

 private:
  // Reading for the line stream itself, in decimal: the iterator the stream
  // hands over stands at its buffer's next character.
  bool Mine(const std::ios_base& io) const {
    return &io == &mStream && (io.flags() & std::ios_base::basefield) == std::ios_base::dec;
  }

  template <typename T>
  iter_type Read(std::ios_base::iostate& err, T& value) const {
    mBuffer.Skip(ReadWhole(mBuffer.Next(), mBuffer.End(), err, value));
    return iter_type(&mBuffer);
  }

  const std::ios_base& mStream;
  VPanelLineStream::Buffer& mBuffer;
};

}  // namespace

VPanelLineStream::VPanelLineStream() : std::istream(nullptr), mFreshFlags(flags()) {
  rdbuf(&mBuffer);
  imbue(std::locale(std::locale::classic(), new VDecimalNumGet(*this, mBuffer)));
}

void VPanelLineStream::Start(const std::string& line) {
  mBuffer.str(line);
  clear();
  flags(mFreshFlags);
  width(0);
}
