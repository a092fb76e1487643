// The stream each element line of a panel file is read from. One serves
// every line of a file: making a stream costs more than reading most lines.
// Whole numbers, which make up most of a line, are read straight from the
// line by a facet of the stream's own, with the standard facet's results.
#pragma once

#include <istream>
#include <sstream>
#include <string>

class VPanelLineStream : public std::istream {
 public:
  VPanelLineStream();

  // Starts reading `line` with the state and formatting of a new stream.
  void Start(const std::string& line);

  // The line's characters not read yet.
  class Buffer : public std::stringbuf {
   public:
    const char* Next() const { return gptr(); }
    const char* End() const { return egptr(); }
    void Skip(const char* to) { gbump(static_cast<int>(to - gptr())); }
  };

 private:
  Buffer mBuffer;
  std::ios::fmtflags mFreshFlags;
};
