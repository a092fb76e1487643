// The framework's files: CFile names a file and declares the operations;
// CMemFile keeps the file's bytes in a buffer that grows in steps. Where the
// framework would throw, these calls report failure by their result.
#pragma once

#include <cstdint>
#include <string>

#include "prt/wintypes.h"

class CFile {
 public:
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  virtual ~CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual void SetFilePath(const char* path) { mFilePath = path ? path : ""; }
  const std::string& GetFilePath() const { return mFilePath; }

  virtual UINT Read(void* buffer, UINT count) = 0;
  // False when the bytes do not fit (nothing is written then).
  virtual bool Write(const void* buffer, UINT count) = 0;
  // The new position, or -1 (and no move) for a position before the start.
  virtual int64_t Seek(int64_t offset, UINT from) = 0;
  virtual uint64_t GetLength() const = 0;
  virtual bool SetLength(uint64_t length) = 0;
  virtual uint64_t GetPosition() const = 0;
  virtual void Close() = 0;

  void SeekToBegin() { Seek(0, begin); }
  uint64_t SeekToEnd() { return static_cast<uint64_t>(Seek(0, end)); }

 private:
  std::string mFilePath;
};

class CMemFile : public CFile {
 public:
  explicit CMemFile(UINT growBytes = 1024);
  // Over the caller's buffer, which stays the caller's: with a growth step
  // of 0 the file holds the whole buffer and cannot grow; otherwise it
  // starts empty and moves to a buffer of its own when it must grow.
  CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  ~CMemFile() override;

  UINT Read(void* buffer, UINT count) override;
  bool Write(const void* buffer, UINT count) override;
  int64_t Seek(int64_t offset, UINT from) override;
  uint64_t GetLength() const override { return mFileSize; }
  bool SetLength(uint64_t length) override;
  uint64_t GetPosition() const override { return mPosition; }
  // Releases an owned buffer; the file is empty afterwards.
  void Close() override;

  void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  // Hands the buffer to the caller (who frees an owned one with free()); the
  // file is empty afterwards.
  BYTE* Detach();

 protected:
  // Makes room for `size` bytes in whole growth steps.
  bool GrowFile(uint64_t size);

  UINT mGrowBytes;
  uint64_t mPosition = 0;
  uint64_t mBufferSize = 0;
  uint64_t mFileSize = 0;
  BYTE* mBuffer = nullptr;
  bool mAutoDelete = true;  // the buffer is the file's own
};
