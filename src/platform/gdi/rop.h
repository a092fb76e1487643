// Raster operations as Windows defines them: bitwise functions of the pattern
// (brush or pen) P, the source S and the destination D, given by their truth
// table. Bit i of a ternary code is the result for P = bit 2 of i, S = bit 1,
// D = bit 0; the code is the second byte of a ROP3 value such as SRCCOPY.
#pragma once

#include <cstdint>

#include "prt/wintypes.h"

namespace prtwin::gdi {

inline uint8_t Rop3Code(DWORD rop) { return static_cast<uint8_t>(rop >> 16); }

inline bool Rop3UsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
inline bool Rop3UsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }
inline bool Rop3UsesDestination(uint8_t code) { return ((code >> 1) ^ code) & 0x55; }

// R2_* values are 1 + a truth table over P (bit 1) and D (bit 0).
inline uint8_t Rop2ToRop3Code(int rop2) {
  const int table = rop2 - 1;
  uint8_t code = 0;
  for (int i = 0; i < 8; ++i) {
    const int pd = ((i >> 2) & 1) << 1 | (i & 1);
    code |= static_cast<uint8_t>(((table >> pd) & 1) << i);
  }
  return code;
}

// The low 24 bits hold the colour; the result is opaque.
inline uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  switch (code) {
    case 0xCC: r = s; break;
    case 0xF0: r = p; break;
    case 0x00: r = 0; break;
    case 0xFF: r = ~0u; break;
    default:
      for (int i = 0; i < 8; ++i)
        if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r | 0xFF000000u;
}

}  // namespace prtwin::gdi
