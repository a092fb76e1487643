// Global memory blocks with the Win32 rules: a fixed block's handle is its
// address; a moveable block is reached through GlobalLock, which counts
// locks. Handles of both kinds are checked, so a wrong handle fails with
// ERROR_INVALID_HANDLE instead of touching memory.
#pragma once

#include <cstddef>

#include "prt/wintypes.h"

typedef void* HGLOBAL;
typedef size_t SIZE_T;
typedef const void* LPCVOID;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Grows or shrinks a block, keeping its bytes (new ones zero with
// GMEM_ZEROINIT). A fixed block moves only when GMEM_MOVEABLE is given.
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
// Null for a moveable block of size 0.
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);  // FALSE when the block is no longer locked
SIZE_T GlobalSize(HGLOBAL memory);
UINT GlobalFlags(HGLOBAL memory);  // lock count and GMEM_MOVEABLE-style flags
HGLOBAL GlobalHandle(LPCVOID address);
// Null on success, the handle on failure.
HGLOBAL GlobalFree(HGLOBAL memory);
