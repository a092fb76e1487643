// Streams, byte arrays and structured storage: IStream and ILockBytes over
// global memory, and IStorage on compound files (the format Windows writes:
// a tree of named storages and streams in one byte array). An opened
// storage is read into memory whole and written back, as a compound file,
// when it is committed (and, in direct mode, when its last object is
// released).
#pragma once

#include "prtwin/com/com_base.h"
#include "prtwin/file_time.h"
#include "prtwin/global_memory.h"

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};

union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};

// Access and sharing modes.
constexpr DWORD STGM_READ = 0x00000000;
constexpr DWORD STGM_WRITE = 0x00000001;
constexpr DWORD STGM_READWRITE = 0x00000002;
constexpr DWORD STGM_SHARE_DENY_NONE = 0x00000040;
constexpr DWORD STGM_SHARE_DENY_READ = 0x00000030;
constexpr DWORD STGM_SHARE_DENY_WRITE = 0x00000020;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
constexpr DWORD STGM_PRIORITY = 0x00040000;
constexpr DWORD STGM_CREATE = 0x00001000;
constexpr DWORD STGM_CONVERT = 0x00020000;
constexpr DWORD STGM_FAILIFTHERE = 0x00000000;
constexpr DWORD STGM_DIRECT = 0x00000000;
constexpr DWORD STGM_TRANSACTED = 0x00010000;
constexpr DWORD STGM_DELETEONRELEASE = 0x04000000;
constexpr DWORD STGM_SIMPLE = 0x08000000;

constexpr DWORD STGC_DEFAULT = 0;
constexpr DWORD STGC_OVERWRITE = 1;
constexpr DWORD STGC_ONLYIFCURRENT = 2;

constexpr DWORD STGMOVE_MOVE = 0;
constexpr DWORD STGMOVE_COPY = 1;

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;
constexpr DWORD STGTY_LOCKBYTES = 3;

constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;

constexpr DWORD LOCK_WRITE = 1;
constexpr DWORD LOCK_EXCLUSIVE = 2;
constexpr DWORD LOCK_ONLYONCE = 4;

constexpr HRESULT STG_E_INVALIDFUNCTION = HResult(0x80030001);
constexpr HRESULT STG_E_FILENOTFOUND = HResult(0x80030002);
constexpr HRESULT STG_E_PATHNOTFOUND = HResult(0x80030003);
constexpr HRESULT STG_E_ACCESSDENIED = HResult(0x80030005);
constexpr HRESULT STG_E_INVALIDHANDLE = HResult(0x80030006);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = HResult(0x80030008);
constexpr HRESULT STG_E_INVALIDPOINTER = HResult(0x80030009);
constexpr HRESULT STG_E_NOMOREFILES = HResult(0x80030012);
constexpr HRESULT STG_E_SEEKERROR = HResult(0x80030019);
constexpr HRESULT STG_E_WRITEFAULT = HResult(0x8003001D);
constexpr HRESULT STG_E_READFAULT = HResult(0x8003001E);
constexpr HRESULT STG_E_LOCKVIOLATION = HResult(0x80030021);
constexpr HRESULT STG_E_FILEALREADYEXISTS = HResult(0x80030050);  // also: the bytes are no compound file
constexpr HRESULT STG_E_INVALIDPARAMETER = HResult(0x80030057);
constexpr HRESULT STG_E_MEDIUMFULL = HResult(0x80030070);
constexpr HRESULT STG_E_INVALIDHEADER = HResult(0x800300FB);
constexpr HRESULT STG_E_INVALIDNAME = HResult(0x800300FC);
constexpr HRESULT STG_E_INVALIDFLAG = HResult(0x800300FF);
constexpr HRESULT STG_E_REVERTED = HResult(0x80030102);
constexpr HRESULT STG_E_DOCFILECORRUPT = HResult(0x80030109);

// An element's statistics; pwcsName comes from CoTaskMemAlloc.
struct STATSTG {
  LPOLESTR pwcsName;
  DWORD type;  // STGTY_*
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

typedef OLECHAR** SNB;  // a null-terminated list of element names

inline constexpr IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream = {0x0000000C, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ILockBytes = {0x0000000A, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IStorage = {0x0000000B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IEnumSTATSTG = {0x0000000D, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct ISequentialStream : IUnknown {
  static constexpr const IID& kIid = IID_ISequentialStream;
  using Base = IUnknown;

  virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
  static constexpr const IID& kIid = IID_IStream;
  using Base = ISequentialStream;

  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) = 0;
  virtual HRESULT Stat(STATSTG* statistics, DWORD flags) = 0;
  virtual HRESULT Clone(IStream** clone) = 0;
};
typedef IStream* LPSTREAM;

struct ILockBytes : IUnknown {
  static constexpr const IID& kIid = IID_ILockBytes;
  using Base = IUnknown;

  virtual HRESULT ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG size, ULONG* read) = 0;
  virtual HRESULT WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG size, ULONG* written) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) = 0;
  virtual HRESULT Stat(STATSTG* statistics, DWORD flags) = 0;
};

struct IEnumSTATSTG : IUnknown {
  static constexpr const IID& kIid = IID_IEnumSTATSTG;
  using Base = IUnknown;

  virtual HRESULT Next(ULONG count, STATSTG* elements, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSTATSTG** clone) = 0;
};

struct IStorage : IUnknown {
  static constexpr const IID& kIid = IID_IStorage;
  using Base = IUnknown;

  virtual HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                               IStream** stream) = 0;
  virtual HRESULT OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2,
                             IStream** stream) = 0;
  virtual HRESULT CreateStorage(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                IStorage** storage) = 0;
  virtual HRESULT OpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                              IStorage** storage) = 0;
  virtual HRESULT CopyTo(DWORD excludeCount, const IID* excludeIids, SNB excludeNames, IStorage* target) = 0;
  virtual HRESULT MoveElementTo(const OLECHAR* name, IStorage* target, const OLECHAR* newName, DWORD flags) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** elements) = 0;
  virtual HRESULT DestroyElement(const OLECHAR* name) = 0;
  virtual HRESULT RenameElement(const OLECHAR* oldName, const OLECHAR* newName) = 0;
  virtual HRESULT SetElementTimes(const OLECHAR* name, const FILETIME* created, const FILETIME* accessed,
                                  const FILETIME* modified) = 0;
  virtual HRESULT SetClass(REFCLSID clsid) = 0;
  virtual HRESULT SetStateBits(DWORD bits, DWORD mask) = 0;
  virtual HRESULT Stat(STATSTG* statistics, DWORD flags) = 0;
};
typedef IStorage* LPSTORAGE;

// A stream over `memory` (null: a new moveable block); the stream's size is
// the block's. With `deleteOnRelease` the block is freed with the stream.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream);
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory);
HRESULT CreateILockBytesOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, ILockBytes** lockBytes);
HRESULT GetHGlobalFromILockBytes(ILockBytes* lockBytes, HGLOBAL* memory);

// Opens the compound file held by `lockBytes`; bytes that are no compound
// file give STG_E_FILEALREADYEXISTS, a damaged one STG_E_DOCFILECORRUPT.
// `priority` must be null; elements named in `exclude` are left out.
HRESULT StgOpenStorageOnILockBytes(ILockBytes* lockBytes, IStorage* priority, DWORD mode, SNB exclude,
                                   DWORD reserved, IStorage** storage);
// A new, empty compound file, written to `lockBytes` at once.
HRESULT StgCreateDocfileOnILockBytes(ILockBytes* lockBytes, DWORD mode, DWORD reserved, IStorage** storage);
// S_OK when the bytes start with the compound file signature, else S_FALSE.
HRESULT StgIsStorageILockBytes(ILockBytes* lockBytes);
HRESULT ReadClassStg(IStorage* storage, CLSID* clsid);
HRESULT WriteClassStg(IStorage* storage, REFCLSID clsid);
