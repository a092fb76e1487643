/*
 * Emulates the Win32 global-memory calls on the host heap. Every block lives in one mutex-guarded
 * table keyed by handle. A fixed block's handle is its data address. A moveable block's handle is
 * a separate one-byte allocation, so its data can be reallocated while the handle stays the same.
 * Each call takes the table lock and looks up the handle, setting ERROR_INVALID_HANDLE for an
 * unknown one. Lock counts grow only for moveable blocks.
 */
#include "prtwin/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/sys/last_error.h"

namespace {

// `size` is the requested size, which can be 0 even though an empty fixed block holds one byte;
// `locks` stays 0 for fixed blocks.
struct Block {
  void* data = nullptr;
  SIZE_T size = 0;
  bool moveable = false;
  UINT locks = 0;
};

// Every live block by handle. Moveable blocks get a handle of their own: a
// one-byte allocation that only serves as a unique address.
class BlockTable {
 public:
  std::mutex mutex;
  std::unordered_map<HGLOBAL, Block> blocks;

  Block* Find(HGLOBAL handle) {
    const auto found = blocks.find(handle);
    if (found != blocks.end()) return &found->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
};

BlockTable& Table() {
  static BlockTable* table = new BlockTable;  // lives as long as any block may
  return *table;
}

void* AllocateBytes(SIZE_T bytes, bool zero) {
  // A zero-byte request gives null without setting an error.
  void* data = bytes ? (zero ? std::calloc(1, bytes) : std::malloc(bytes)) : nullptr;
  if (bytes && data == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return data;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  const bool moveable = (flags & GMEM_MOVEABLE) != 0;
  // A fixed block is its address, so even an empty one needs one.
  void* data = AllocateBytes(moveable ? bytes : (bytes ? bytes : 1), (flags & GMEM_ZEROINIT) != 0);
  // A moveable block of 0 bytes succeeds with null data; null data in any other case is an
  // allocation failure.
  if (data == nullptr && (bytes || !moveable)) return nullptr;
  HGLOBAL handle = moveable ? std::malloc(1) : data;
  if (handle == nullptr) {
    std::free(data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.blocks[handle] = Block{data, bytes, moveable, 0};
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(memory);
  if (block == nullptr) return nullptr;
  // With GMEM_MODIFY nothing changes here: the size is ignored and the same handle is returned.
  if (flags & GMEM_MODIFY) return memory;
  const bool zero = (flags & GMEM_ZEROINIT) != 0;
  // Only the recorded size shrinks, and the memory is not reallocated, so GlobalSize reports the
  // smaller size.
  if (bytes <= block->size && !block->moveable) {
    block->size = bytes;  // a fixed block shrinks in place
    return memory;
  }
  // A fixed block may grow only by moving, and only when the caller allows that with
  // GMEM_MOVEABLE.
  if (!block->moveable && (flags & GMEM_MOVEABLE) == 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* data = AllocateBytes(block->moveable ? bytes : (bytes ? bytes : 1), false);
  if (data == nullptr && bytes) return nullptr;
  // Growing 10 bytes to 16 with GMEM_ZEROINIT copies 10 bytes and zeroes bytes 10 to 15; shrinking
  // copies only the new size.
  const SIZE_T kept = bytes < block->size ? bytes : block->size;
  if (kept) std::memcpy(data, block->data, kept);
  if (zero && bytes > kept) std::memset(static_cast<char*>(data) + kept, 0, bytes - kept);
  std::free(block->data);
  block->data = data;
  block->size = bytes;
  if (block->moveable) return memory;
  // The fixed block moved: its handle is its new address.
  Block moved = *block;
  table.blocks.erase(memory);
  table.blocks[data] = moved;
  return data;
}

LPVOID GlobalLock(HGLOBAL memory) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(memory);
  if (block == nullptr) return nullptr;
  // The count stops at GMEM_LOCKCOUNT, and fixed blocks are never counted.
  if (block->moveable && block->locks < GMEM_LOCKCOUNT) ++block->locks;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(memory);
  if (block == nullptr || block->locks == 0) {
    // Unlocking a valid but unlocked block returns FALSE with ERROR_SUCCESS, telling it apart from
    // an invalid handle.
    if (block) SetLastError(ERROR_SUCCESS);
    return FALSE;
  }
  // Stays TRUE while other locks remain.
  return --block->locks != 0;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  const Block* block = table.Find(memory);
  return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL memory) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  const Block* block = table.Find(memory);
  return block ? block->locks : GMEM_INVALID_HANDLE;
}

HGLOBAL GlobalHandle(LPCVOID address) {
  if (address == nullptr) return nullptr;
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Linear scan over every block; a null address returns early, so empty moveable blocks with null
  // data are never matched.
  for (const auto& [handle, block] : table.blocks)
    if (block.data == address) return handle;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(memory);
  // An unknown handle is returned unchanged; null means the block was freed.
  if (block == nullptr) return memory;
  std::free(block->data);
  // A moveable handle is its own allocation and is freed along with the data.
  if (block->moveable) std::free(memory);
  table.blocks.erase(memory);
  return nullptr;
}
