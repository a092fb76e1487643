// Numbers in value texts as the C library's atoi and atof read them, without
// their undefined behaviour on overflow and whatever the locale.
#pragma once

#include <string>

// The leading integer (blanks, a sign, digits); 0 without one, saturated
// beyond the range of long long.
long long ValueTextInteger(const std::string& text);
// The leading real, '.' as the decimal point; 0 without one.
double ValueTextReal(const std::string& text);
