/*
 * Checks the COM memory and structured storage layer against Win32 behaviour, and against libgsf
 * as an independent reader and writer of compound files. Small helpers move bytes between vectors,
 * HGLOBAL blocks, ILockBytes and streams. Compound files built in an ILockBytes over global memory
 * have their raw bytes parsed by libgsf. Files that libgsf writes are opened through
 * StgOpenStorageOnILockBytes. The tests cover global memory blocks, HGLOBAL streams, round trips
 * in both directions, rejection of bytes that are no compound file, element naming rules, and
 * direct versus transacted mode.
 */
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "prtwin/com/com_ptr.h"
#include "prtwin/com/storage.h"
#include "prtwin/com/text_conversion.h"

namespace {

using prtwin::ComPtr;
using Bytes = std::vector<uint8_t>;

// Elements are opened with exclusive sharing throughout; ElementRules shows that STGM_READWRITE
// alone is refused when creating a stream.
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// STGM_CREATE replaces an element of the same name instead of failing; ElementRules checks that
// without it a duplicate name yields STG_E_FILEALREADYEXISTS.
constexpr DWORD kCreate = STGM_CREATE | kReadWrite;
// Arbitrary class IDs whose fields all differ, so a swapped or truncated class ID shows up when
// the 16 bytes are compared.
constexpr CLSID kRootClass = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}};
constexpr CLSID kSubClass = {0xA1B2C3D4, 0x0102, 0x0304, {5, 6, 7, 8, 9, 10, 11, 12}};

// Deterministic content that differs by seed and by position, so streams cannot be mixed up or
// read at the wrong offset unnoticed. The cast takes the value modulo 256: Pattern(3, 5) is {5,
// 12, 19}, and Pattern(40, 0) wraps at index 37, where 259 becomes 3.
Bytes Pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// Returns a moveable block holding a copy of bytes, owned by the caller. A zero-size block is
// never locked, since the GlobalMemory test shows that locking one yields null.
HGLOBAL GlobalFrom(const Bytes& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
  }
  return memory;
}

// Copies the whole block at the size GlobalSize reports, so a block grown by GlobalReAlloc is read
// in full.
Bytes BytesOf(HGLOBAL memory) {
  const auto* data = static_cast<const uint8_t*>(GlobalLock(memory));
  Bytes bytes(data, data + GlobalSize(memory));
  GlobalUnlock(memory);
  return bytes;
}

// TRUE hands the block to the lock-bytes object, which frees it on final release, so the caller is
// left with no HGLOBAL to free.
ComPtr<ILockBytes> LockBytesOver(const Bytes& bytes) {
  ComPtr<ILockBytes> lockBytes;
  EXPECT_EQ(CreateILockBytesOnHGlobal(GlobalFrom(bytes), TRUE, lockBytes.Receive()), S_OK);
  return lockBytes;
}

// Returns a copy of the bytes currently behind the lock bytes; the block itself stays owned by the
// lock-bytes object.
Bytes LockBytesContent(ILockBytes* lockBytes) {
  HGLOBAL memory = nullptr;
  EXPECT_EQ(GetHGlobalFromILockBytes(lockBytes, &memory), S_OK);
  return BytesOf(memory);
}

// Reads a whole stream by first asking Stat for its size; STATFLAG_NONAME avoids allocating a name
// that would then need freeing. When the stream cannot be opened, the failed expectation is
// recorded and an empty vector comes back.
Bytes ReadStream(IStorage& storage, const OLECHAR* name) {
  ComPtr<IStream> stream;
  EXPECT_EQ(storage.OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Receive()), S_OK);
  if (!stream) return {};
  STATSTG statistics{};
  EXPECT_EQ(stream->Stat(&statistics, STATFLAG_NONAME), S_OK);
  Bytes bytes(statistics.cbSize.QuadPart);
  ULONG read = 0;
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), S_OK);
  EXPECT_EQ(read, bytes.size());
  return bytes;
}

// ASSERT_EQ can only return from a void function, hence no result here; a failed assertion stops
// this helper, while the calling test continues.
void WriteStream(IStorage& storage, const OLECHAR* name, const Bytes& bytes) {
  ComPtr<IStream> stream;
  ASSERT_EQ(storage.CreateStream(name, kCreate, 0, 0, stream.Receive()), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  EXPECT_EQ(written, bytes.size());
}

// --- libgsf's view ----------------------------------------------------------

struct GsfEntry {
  // True for a storage; such entries carry a class ID and no bytes, while streams carry bytes and
  // an empty clsid.
  bool storage = false;
  Bytes bytes;
  Bytes clsid;
};

// Every element of a compound file by path ("Sub/Inner"), as libgsf reads it.
void CollectWithGsf(GsfInfile* directory, const std::string& prefix, std::map<std::string, GsfEntry>& entries) {
  // Entries are keyed by full path, so all levels land in one flat map; a storage's own entry is
  // stored after its subtree has been visited.
  for (int i = 0; i < gsf_infile_num_children(directory); ++i) {
    const std::string path = prefix + gsf_infile_name_by_index(directory, i);
    GsfInput* child = gsf_infile_child_by_index(directory, i);
    GsfEntry entry;
    // A non-negative child count is taken as a storage and a negative count as a stream, so an
    // empty storage still counts as a storage.
    if (gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
      entry.storage = true;
      entry.clsid.resize(16);
      gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child), entry.clsid.data());
      CollectWithGsf(GSF_INFILE(child), path + "/", entries);
    } else {
      // The read is skipped for empty streams, so a zero-size stream gives an empty vector without
      // calling gsf_input_read.
      entry.bytes.resize(static_cast<size_t>(gsf_input_size(child)));
      if (!entry.bytes.empty()) gsf_input_read(child, entry.bytes.size(), entry.bytes.data());
    }
    entries[path] = entry;
    // Drops the reference from gsf_infile_child_by_index once the child and its subtree have been
    // read.
    g_object_unref(child);
  }
}

// Parses file as a compound file and returns its elements; rootClass receives the root's 16-byte
// class ID only when parsing succeeds. On failure the error text is attached to the failed
// expectation and an empty map comes back.
std::map<std::string, GsfEntry> ReadWithGsf(const Bytes& file, Bytes& rootClass) {
  gsf_init();
  // FALSE leaves the buffer owned by file, which must therefore outlive every read below; all
  // reading finishes before the function returns.
  GsfInput* input = gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE);
  GError* error = nullptr;
  GsfInfile* infile = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  std::map<std::string, GsfEntry> entries;
  EXPECT_NE(infile, nullptr) << (error ? error->message : "");
  if (error) g_error_free(error);
  if (infile == nullptr) return entries;
  rootClass.resize(16);
  gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(infile), rootClass.data());
  CollectWithGsf(infile, "", entries);
  g_object_unref(infile);
  return entries;
}

// The tests compare these bytes directly with the 16 bytes libgsf reports for a class.
Bytes ClassBytes(const CLSID& clsid) {
  Bytes bytes(16);
  std::memcpy(bytes.data(), &clsid, 16);  // little-endian fields, as the file keeps them
  return bytes;
}

// Writes one plain stream (FALSE: not a directory) and closes it before dropping the reference, so
// its content belongs to the parent by the time the parent closes.
void GsfWrite(GsfOutfile* parent, const char* name, const Bytes& bytes) {
  GsfOutput* child = gsf_outfile_new_child(parent, name, FALSE);
  gsf_output_write(child, bytes.size(), bytes.data());
  gsf_output_close(child);
  g_object_unref(child);
}

// A compound file as libgsf writes it: streams small and large, a storage
// with a class and a nested storage.
Bytes WrittenByGsf() {
  // Children are closed before their parents, and the root before the sink's bytes are copied, so
  // the copy holds the complete file.
  gsf_init();
  GsfOutput* sink = gsf_output_memory_new();
  GsfOutfile* root = gsf_outfile_msole_new(sink);
  // 10 and 10000 bytes lie on either side of the 4096-byte cutoff that compound files use between
  // the mini stream and regular sectors, so both layouts are exercised.
  GsfWrite(root, "Small", Pattern(10, 1));
  GsfWrite(root, "Large", Pattern(10000, 2));
  GsfOutput* directory = gsf_outfile_new_child(root, "Dir", TRUE);
  const Bytes subClass = ClassBytes(kSubClass);
  gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(directory), subClass.data());
  GsfOutput* nested = gsf_outfile_new_child(GSF_OUTFILE(directory), "Nested", TRUE);
  GsfWrite(GSF_OUTFILE(nested), "Leaf", Pattern(300, 3));
  gsf_output_close(nested);
  g_object_unref(nested);
  // An empty stream inside Dir; CompoundFileWrittenByLibgsfOpens reads it back as an empty vector.
  GsfWrite(GSF_OUTFILE(directory), "Empty", {});
  gsf_output_close(directory);
  g_object_unref(directory);
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);
  // The bytes belong to the sink, so they are copied into file before the sink is released.
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
  Bytes file(data, data + gsf_output_size(sink));
  gsf_output_close(sink);
  g_object_unref(sink);
  return file;
}

// --- global memory -----------------------------------------------------------

TEST(GlobalMemory, FixedAndMoveableBlocks) {
  // GPTR asks for a fixed, zero-initialised block, so the handle works as a pointer and byte 15
  // reads 0.
  HGLOBAL fixed = GlobalAlloc(GPTR, 16);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(GlobalLock(fixed), fixed);  // a fixed block is its address
  EXPECT_EQ(static_cast<uint8_t*>(fixed)[15], 0);
  EXPECT_EQ(GlobalHandle(fixed), fixed);
  EXPECT_EQ(GlobalFree(fixed), nullptr);

  // GHND is moveable and zero-initialised; locking it yields a pointer distinct from the handle.
  HGLOBAL moveable = GlobalAlloc(GHND, 4);
  auto* data = static_cast<uint8_t*>(GlobalLock(moveable));
  ASSERT_NE(data, nullptr);
  EXPECT_NE(static_cast<void*>(data), moveable);
  std::memcpy(data, "abcd", 4);
  // A second lock returns the same address and raises the count to 2. The first GlobalUnlock then
  // returns TRUE because one lock remains, and the second returns FALSE because the count reaches
  // zero.
  EXPECT_EQ(GlobalLock(moveable), data);
  EXPECT_EQ(GlobalFlags(moveable), 2u);  // the lock count
  EXPECT_TRUE(GlobalUnlock(moveable));
  EXPECT_FALSE(GlobalUnlock(moveable));
  EXPECT_EQ(GlobalHandle(data), moveable);
  // GMEM_ZEROINIT zeroes the added bytes, so the first four still read "abcd" and byte 4095 reads
  // 0.
  HGLOBAL grown = GlobalReAlloc(moveable, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT);
  EXPECT_EQ(grown, moveable);  // a moveable block keeps its handle
  EXPECT_EQ(GlobalSize(grown), 4096u);
  const Bytes bytes = BytesOf(grown);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "abcd");
  EXPECT_EQ(bytes[4095], 0);
  EXPECT_EQ(GlobalFree(grown), nullptr);

  // A zero-size block has no memory to lock. GlobalFree returns the handle it could not free, so a
  // pointer that is no block comes back unchanged, and GlobalSize reports 0 for it.
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  EXPECT_EQ(GlobalFree(empty), nullptr);
  int notABlock = 0;
  EXPECT_EQ(GlobalFree(&notABlock), &notABlock);
  EXPECT_EQ(GlobalSize(&notABlock), 0u);
}

// --- streams over global memory ---------------------------------------------------

TEST(HGlobalStream, ReadsWritesSeeksAndClones) {
  ComPtr<IStream> stream;
  // A null HGLOBAL makes the stream allocate its own block, and TRUE frees that block with the
  // stream.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()), S_OK);
  ASSERT_EQ(stream->Write("hello world", 11, nullptr), S_OK);
  LARGE_INTEGER move{};
  move.QuadPart = -5;
  ULARGE_INTEGER position{};
  // Eleven bytes are written, then the seek moves -5 from the end: 11 - 5 = 6, the position of
  // "w".
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 6u);
  char text[16] = {};
  ULONG read = 0;
  // Sixteen bytes are requested but only five remain, so read reports 5.
  EXPECT_EQ(stream->Read(text, sizeof text, &read), S_OK);
  EXPECT_EQ(std::string(text, read), "world");
  // From position 11, moving -100 would land at -89, before the start, so the seek fails.
  move.QuadPart = -100;
  EXPECT_EQ(stream->Seek(move, STREAM_SEEK_CUR, nullptr), STG_E_SEEKERROR);

  ComPtr<IStream> clone;
  // The clone starts at the original's position, the end at 11, so "!" is appended as the twelfth
  // byte.
  ASSERT_EQ(stream->Clone(clone.Receive()), S_OK);
  ASSERT_EQ(clone->Write("!", 1, nullptr), S_OK);  // the clone shares the bytes
  HGLOBAL memory = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(stream.Get(), &memory), S_OK);
  EXPECT_EQ(BytesOf(memory), (Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}));

  ULARGE_INTEGER size{};
  size.QuadPart = 5;
  // Shrinking to 5 keeps only "hello". The stream has no name, so even STATFLAG_DEFAULT leaves
  // pwcsName null.
  ASSERT_EQ(stream->SetSize(size), S_OK);
  STATSTG statistics{};
  ASSERT_EQ(stream->Stat(&statistics, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(statistics.cbSize.QuadPart, 5u);
  EXPECT_EQ(statistics.type, STGTY_STREAM);
  EXPECT_EQ(statistics.pwcsName, nullptr);
}

TEST(HGlobalStream, StreamOverTheCallersBlock) {
  // The block is the caller's; FALSE below keeps the stream from freeing it when the stream is
  // released at the end of the scope.
  HGLOBAL memory = GlobalFrom({1, 2, 3});
  {
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(memory, FALSE, stream.Receive()), S_OK);
    uint8_t bytes[3] = {};
    ULONG read = 0;
    ASSERT_EQ(stream->Read(bytes, 3, &read), S_OK);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(bytes[2], 3);
    ComPtr<ILockBytes> lockBytes;
    // An ILockBytes passed where a stream is expected is refused with E_INVALIDARG instead of
    // being read as a stream.
    ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, lockBytes.Receive()), S_OK);
    HGLOBAL ignored = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(reinterpret_cast<IStream*>(lockBytes.Get()), &ignored), E_INVALIDARG);
  }
  EXPECT_EQ(GlobalSize(memory), 3u);  // still the caller's
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

// --- structured storage ----------------------------------------------------------

TEST(Storage, WrittenCompoundFileReadsBackWithLibgsf) {
  // Starts from an empty block, which the storage grows as it writes.
  ComPtr<ILockBytes> lockBytes = LockBytesOver({});
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(lockBytes.Get(), kCreate, 0, root.Receive()), S_OK);
    ASSERT_EQ(StgIsStorageILockBytes(lockBytes.Get()), S_OK);  // written at once
    ASSERT_EQ(WriteClassStg(root.Get(), kRootClass), S_OK);
    WriteStream(*root.Get(), u"Contents", Pattern(100, 9));
    WriteStream(*root.Get(), u"Gro\u00DF", Pattern(5000, 4));  // a name beyond ASCII, a large stream
    ComPtr<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(u"Sub", kCreate, 0, 0, sub.Receive()), S_OK);
    ASSERT_EQ(sub->SetClass(kSubClass), S_OK);
    WriteStream(*sub.Get(), u"Inner", Pattern(3, 5));
    // Commit, and then the end of the scope releasing every element, both happen before the bytes
    // are taken, so libgsf sees the finished file.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  Bytes rootClass;
  // libgsf reports names in UTF-8, so the UTF-16 name ending in U+00DF appears with the two bytes
  // C3 9F.
  const auto entries = ReadWithGsf(LockBytesContent(lockBytes.Get()), rootClass);
  EXPECT_EQ(rootClass, ClassBytes(kRootClass));
  // Four entries: the two root streams, the storage Sub, and its stream keyed as Sub/Inner.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.at("Contents").bytes, Pattern(100, 9));
  EXPECT_EQ(entries.at("Gro\xC3\x9F").bytes, Pattern(5000, 4));
  EXPECT_TRUE(entries.at("Sub").storage);
  EXPECT_EQ(entries.at("Sub").clsid, ClassBytes(kSubClass));
  EXPECT_EQ(entries.at("Sub/Inner").bytes, Pattern(3, 5));
}

TEST(Storage, CompoundFileWrittenByLibgsfOpens) {
  ComPtr<ILockBytes> lockBytes = LockBytesOver(WrittenByGsf());
  ComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnILockBytes(lockBytes.Get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                       root.Receive()),
            S_OK);
  // Only the root's direct children are enumerated, so Nested and the streams inside Dir do not
  // appear.
  std::map<std::u16string, DWORD> kinds;
  ComPtr<IEnumSTATSTG> elements;
  ASSERT_EQ(root->EnumElements(0, nullptr, 0, elements.Receive()), S_OK);
  STATSTG statistics{};
  // Next returns S_FALSE once no element is left; each name it returns is allocated for the caller
  // and freed here.
  while (elements->Next(1, &statistics, nullptr) == S_OK) {
    kinds[statistics.pwcsName] = statistics.type;
    CoTaskMemFree(statistics.pwcsName);
  }
  EXPECT_EQ(kinds, (std::map<std::u16string, DWORD>{
                       {u"Dir", STGTY_STORAGE}, {u"Large", STGTY_STREAM}, {u"Small", STGTY_STREAM}}));
  EXPECT_EQ(ReadStream(*root.Get(), u"small"), Pattern(10, 1));  // names compare without case
  EXPECT_EQ(ReadStream(*root.Get(), u"Large"), Pattern(10000, 2));

  ComPtr<IStorage> directory;
  ASSERT_EQ(root->OpenStorage(u"Dir", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, directory.Receive()),
            S_OK);
  CLSID clsid{};
  ASSERT_EQ(ReadClassStg(directory.Get(), &clsid), S_OK);
  EXPECT_EQ(clsid, kSubClass);
  // A zero-length stream opens and reads as empty.
  EXPECT_TRUE(ReadStream(*directory.Get(), u"Empty").empty());
  ComPtr<IStorage> nested;
  ASSERT_EQ(directory->OpenStorage(u"Nested", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                   nested.Receive()),
            S_OK);
  EXPECT_EQ(ReadStream(*nested.Get(), u"Leaf"), Pattern(300, 3));
  // Read-only: nothing may be added.
  ComPtr<IStream> refused;
  EXPECT_EQ(root->CreateStream(u"New", kCreate, 0, 0, refused.Receive()), STG_E_ACCESSDENIED);
}

TEST(Storage, BytesThatAreNoCompoundFileAreRefused) {
  const Bytes valid = WrittenByGsf();
  // Overwrites bytes 40 to 75 of an otherwise valid file with 0xFF, so only the header is damaged.
  const Bytes damagedHeader = [&valid] {
    Bytes damaged = valid;
    for (size_t i = 40; i < 76; ++i) damaged[i] = 0xFF;  // sector counts and directory start
    return damaged;
  }();
  // Bytes without a valid header are expected to fail with STG_E_FILEALREADYEXISTS, and bytes
  // whose header is present but whose content is broken or cut off fail with STG_E_DOCFILECORRUPT.
  // The first 600 bytes keep the 512-byte header but lose most of the sectors it points to.
  const struct {
    const char* label;
    Bytes bytes;
    HRESULT expected;
  } kCases[] = {
      {"empty", {}, STG_E_FILEALREADYEXISTS},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, STG_E_FILEALREADYEXISTS},
      {"cut short", Bytes(valid.begin(), valid.begin() + 600), STG_E_DOCFILECORRUPT},
      {"damaged header", damagedHeader, STG_E_DOCFILECORRUPT},
  };
  for (const auto& c : kCases) {
    ComPtr<IStorage> root;
    // The temporary ComPtr lives until the end of the full expression; root must stay null in
    // every case.
    EXPECT_EQ(StgOpenStorageOnILockBytes(LockBytesOver(c.bytes).Get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                         nullptr, 0, root.Receive()),
              c.expected)
        << c.label;
    EXPECT_FALSE(root) << c.label;
  }
}

TEST(Storage, ElementRules) {
  ComPtr<ILockBytes> lockBytes = LockBytesOver({});
  ComPtr<IStorage> root;
  ASSERT_EQ(StgCreateDocfileOnILockBytes(lockBytes.Get(), kCreate, 0, root.Receive()), S_OK);
  ComPtr<IStream> stream;
  // Without STGM_SHARE_EXCLUSIVE, the create is refused as an invalid flag.
  EXPECT_EQ(root->CreateStream(u"Shared", STGM_READWRITE, 0, 0, stream.Receive()), STG_E_INVALIDFLAG);
  // A slash is not allowed in an element name.
  EXPECT_EQ(root->CreateStream(u"a/b", kCreate, 0, 0, stream.Receive()), STG_E_INVALIDNAME);
  // Names are limited to 31 characters: this one has exactly 31 and is accepted, while the next
  // has 34 and is refused.
  EXPECT_EQ(root->CreateStream(u"ThisNameIsLongerThanThirtyOneCh", kCreate, 0, 0, stream.Receive()), S_OK);
  EXPECT_EQ(root->CreateStream(u"ThisNameIsLongerThanThirtyOneChars", kCreate, 0, 0, stream.Receive()),
            STG_E_INVALIDNAME);
  WriteStream(*root.Get(), u"One", {1});
  // Without STGM_CREATE, a name that differs from One only in case collides with it.
  EXPECT_EQ(root->CreateStream(u"ONE", kReadWrite, 0, 0, stream.Receive()), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->OpenStream(u"Two", nullptr, kReadWrite, 0, stream.Receive()), STG_E_FILENOTFOUND);
  ComPtr<IStorage> notAStorage;
  // Opening a stream as a storage reports the storage as not found.
  EXPECT_EQ(root->OpenStorage(u"One", nullptr, kReadWrite, nullptr, 0, notAStorage.Receive()), STG_E_FILENOTFOUND);
  // After the rename, the data follows the new name and the old name is gone.
  EXPECT_EQ(root->RenameElement(u"One", u"Two"), S_OK);
  EXPECT_EQ(ReadStream(*root.Get(), u"Two"), Bytes{1});
  EXPECT_EQ(root->DestroyElement(u"One"), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->DestroyElement(u"Two"), S_OK);

  // A read-only stream refuses writes.
  WriteStream(*root.Get(), u"Fixed", {7});
  ComPtr<IStream> readOnly;
  ASSERT_EQ(root->OpenStream(u"Fixed", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, readOnly.Receive()), S_OK);
  EXPECT_EQ(readOnly->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
}

// Opens the bytes afresh, read-only, to see what has actually reached them; a failed open counts
// as no stream.
bool HasStream(ILockBytes* lockBytes, const OLECHAR* name) {
  ComPtr<IStorage> root;
  EXPECT_EQ(StgOpenStorageOnILockBytes(lockBytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                       root.Receive()),
            S_OK);
  ComPtr<IStream> stream;
  return root && SUCCEEDED(root->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Receive()));
}

TEST(Storage, DirectModeWritesOnReleaseTransactedOnlyOnCommit) {
  ComPtr<ILockBytes> lockBytes = LockBytesOver({});
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(lockBytes.Get(), kCreate, 0, root.Receive()), S_OK);
    // Direct mode: the stream reaches the bytes when root is released, without any Commit.
    WriteStream(*root.Get(), u"Direct", {1});
  }
  EXPECT_TRUE(HasStream(lockBytes.Get(), u"Direct"));

  {
    ComPtr<IStorage> root;
    // Transacted mode keeps changes private until Commit. Revert discards Dropped, while Direct,
    // written earlier in direct mode, is still there.
    ASSERT_EQ(StgOpenStorageOnILockBytes(lockBytes.Get(), nullptr, kReadWrite | STGM_TRANSACTED, nullptr, 0,
                                         root.Receive()),
              S_OK);
    WriteStream(*root.Get(), u"Dropped", {2});
    ASSERT_EQ(root->Revert(), S_OK);
    EXPECT_TRUE(ReadStream(*root.Get(), u"Direct") == Bytes{1});
    ComPtr<IStream> gone;
    EXPECT_EQ(root->OpenStream(u"Dropped", nullptr, kReadWrite, 0, gone.Receive()), STG_E_FILENOTFOUND);
    // Written but never committed, so releasing root at the end of the scope discards it.
    WriteStream(*root.Get(), u"Uncommitted", {3});
  }
  EXPECT_FALSE(HasStream(lockBytes.Get(), u"Uncommitted"));
}

}  // namespace
