/*
 * Maps task-memory calls onto the C heap, turning zero-byte requests into one-byte ones so
 * malloc(0) and realloc(p, 0) are never asked for.
 */
#include <cstdlib>

#include "prtwin/com/com_base.h"

void* CoTaskMemAlloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }

void* CoTaskMemRealloc(void* memory, size_t size) { return std::realloc(memory, size == 0 ? 1 : size); }

void CoTaskMemFree(void* memory) { std::free(memory); }
