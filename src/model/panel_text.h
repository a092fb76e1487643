// Lexical pieces of panel file lines shared by the reader and the element
// kinds.
#pragma once

#include <istream>
#include <string>

#include "prt/wintypes.h"

// Positions and sizes from a panel file are kept within the 16 bits the
// window system's messages carry them in, so any sum of a few of them (a
// position and a size, a size and a frame) is still an int.
constexpr int kMaxCoordinate = 32767;
int ClampCoordinate(int value);

// The longest line the format holds: a line buffer of 500 bytes.
constexpr size_t kPanelLineLimit = 499;

// Reads the next line of a panel file without its line end (a carriage
// return before the line feed is dropped). A line longer than
// kPanelLineLimit is read to its end without being held, and reported
// through `tooLong`; `line` then holds its start. False at the end of the
// file.
bool ReadPanelLine(std::istream& file, std::string& line, bool& tooLong);

// The rest of the line as it stands (at most 101 characters) less its first
// and last characters, which writers make double quotes. The stream fails
// when nothing is left to read.
std::string ReadQuotedText(std::istream& in);

// A colour triple: red, green and blue, each cut to its low 8 bits.
COLORREF ReadColorTriple(std::istream& in);

// A colour stored as one unsigned number 0x00BBGGRR.
COLORREF ReadColorValue(std::istream& in);
