// IStorage over the in-memory tree of a compound file held by an ILockBytes.
#include <limits>
#include <vector>

#include "platform/com/byte_stream.h"
#include "prtwin/com/com_ptr.h"
#include "platform/com/compound_file.h"
#include "platform/com/storage_tree.h"

namespace {

using prtwin::ComObject;
using prtwin::ComPtr;
using prtwin::com::ByteStream;
using prtwin::com::StorageElement;
using prtwin::com::StorageNode;
using prtwin::com::VectorBuffer;

// Larger compound files than this are not read into memory.
constexpr ULONGLONG kMaxFileSize = 1ull << 30;

// Reads the whole ILockBytes from offset 0. A short read shrinks the vector to the number of bytes
// actually read.
HRESULT ReadAll(ILockBytes& lockBytes, std::vector<uint8_t>& bytes) {
  STATSTG statistics{};
  HRESULT hr = lockBytes.Stat(&statistics, STATFLAG_NONAME);
  if (FAILED(hr)) return hr;
  // The 1 GiB cap also keeps the size within the ULONG count passed to ReadAt.
  if (statistics.cbSize.QuadPart > kMaxFileSize) return STG_E_INSUFFICIENTMEMORY;
  bytes.resize(statistics.cbSize.QuadPart);
  ULONG read = 0;
  hr = lockBytes.ReadAt(ULARGE_INTEGER{}, bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  if (FAILED(hr)) return hr;
  bytes.resize(read);
  return S_OK;
}

// STGM_READ is zero, so any mode without a write bit is read-only.
bool CanWrite(DWORD mode) { return (mode & (STGM_WRITE | STGM_READWRITE)) != 0; }

// The tree of one opened compound file and the bytes it came from. In
// direct mode, changes still unsaved are written when the last object of
// the tree goes.
class StorageRoot {
 public:
  StorageRoot(ILockBytes* lockBytes, DWORD mode) : mLockBytes(lockBytes), mMode(mode) {}
  ~StorageRoot() {
    // In direct mode, a dirty tree is saved when the last shared owner releases it, and the result
    // of Commit is discarded here. In transacted mode, unsaved changes are dropped.
    if (mDirty && (mMode & STGM_TRANSACTED) == 0) Commit();
  }
  StorageRoot(const StorageRoot&) = delete;
  StorageRoot& operator=(const StorageRoot&) = delete;

  const std::shared_ptr<StorageNode>& Node() const { return mNode; }

  // mCommitted keeps the loaded bytes as the baseline that Revert returns to.
  HRESULT Load() {
    HRESULT hr = ReadAll(*mLockBytes.Get(), mCommitted);
    if (SUCCEEDED(hr)) hr = prtwin::com::ReadCompoundFile(mCommitted, *mNode);
    return hr;
  }
  void MarkDirty() { mDirty = true; }
  HRESULT Commit() {
    // Serialises the whole tree, sizes the lock bytes to exactly that length, overwrites from
    // offset 0 and flushes. mCommitted and mDirty change only after every step succeeds, so a
    // failure keeps the old baseline.
    if (!CanWrite(mMode)) return STG_E_ACCESSDENIED;
    std::vector<uint8_t> bytes;
    HRESULT hr = prtwin::com::WriteCompoundFile(*mNode, bytes);
    if (SUCCEEDED(hr)) hr = mLockBytes->SetSize(ULARGE_INTEGER{.QuadPart = bytes.size()});
    ULONG written = 0;
    if (SUCCEEDED(hr))
      hr = mLockBytes->WriteAt(ULARGE_INTEGER{}, bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    if (SUCCEEDED(hr)) hr = mLockBytes->Flush();
    if (FAILED(hr)) return hr;
    mCommitted = std::move(bytes);
    mDirty = false;
    return S_OK;
  }
  // Back to the last committed state. Elements opened before lose their
  // tie to the file.
  HRESULT Revert() {
    StorageNode committed;
    // With no committed bytes, the tree reverts to empty.
    const HRESULT hr = mCommitted.empty() ? S_OK : prtwin::com::ReadCompoundFile(mCommitted, committed);
    if (FAILED(hr)) return hr;
    *mNode = std::move(committed);
    mDirty = false;
    return S_OK;
  }

 private:
  ComPtr<ILockBytes> mLockBytes;
  DWORD mMode;
  // Shared with every StorageObject of this tree; the root StorageObject holds this very node.
  std::shared_ptr<StorageNode> mNode = std::make_shared<StorageNode>();
  std::vector<uint8_t> mCommitted;
  bool mDirty = false;
};

// Serves a snapshot taken by EnumElements, so later changes to the storage do not appear in it.
class StatEnumerator final : public ComObject<IEnumSTATSTG> {
 public:
  explicit StatEnumerator(std::vector<STATSTG> entries, std::vector<std::u16string> names)
      : mEntries(std::move(entries)), mNames(std::move(names)) {}

  HRESULT Next(ULONG count, STATSTG* elements, ULONG* fetched) override {
    // fetched may be null only when a single element is requested.
    if (elements == nullptr || (count > 1 && fetched == nullptr)) return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    for (; done < count && mNext < mEntries.size(); ++done, ++mNext) {
      elements[done] = mEntries[mNext];
      // Each call makes a new name through TaskMemoryName, so every returned element carries its
      // own string.
      elements[done].pwcsName = prtwin::com::TaskMemoryName(mNames[mNext]);
    }
    if (fetched) *fetched = done;
    // Asking for 3 with 2 left returns those 2 together with S_FALSE.
    return done == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    // mNext never passes the entry count, so left cannot wrap. With 5 entries and mNext at 4,
    // Skip(3) moves to 5 and returns S_FALSE.
    const size_t left = mEntries.size() - mNext;
    mNext += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    mNext = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumSTATSTG** clone) override {
    if (clone == nullptr) return STG_E_INVALIDPOINTER;
    auto* copy = new StatEnumerator(mEntries, mNames);
    // The clone starts from the same position but advances independently.
    copy->mNext = mNext;
    *clone = copy;
    return S_OK;
  }

 private:
  std::vector<STATSTG> mEntries;
  std::vector<std::u16string> mNames;
  size_t mNext = 0;
};

class StorageObject final : public ComObject<IStorage> {
 public:
  StorageObject(std::shared_ptr<StorageRoot> root, std::shared_ptr<StorageNode> node, std::u16string name,
                DWORD mode)
      : mRoot(std::move(root)), mNode(std::move(node)), mName(std::move(name)), mMode(mode) {}

  HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** stream) override {
    if (stream == nullptr) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    StorageElement* element = nullptr;
    const HRESULT hr = CreateElement(name, mode, element);
    if (FAILED(hr)) return hr;
    // The new element gets an empty buffer. CreateElement has already marked the root dirty.
    element->stream = std::make_shared<VectorBuffer>();
    *stream = OpenStreamObject(name, *element, mode);
    return S_OK;
  }

  HRESULT OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** stream) override {
    if (stream == nullptr) return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    StorageElement* element = nullptr;
    const HRESULT hr = FindElement(name, mode, element);
    if (FAILED(hr)) return hr;
    // The name exists but refers to a storage, not a stream.
    if (!element->stream) return STG_E_FILENOTFOUND;
    *stream = OpenStreamObject(name, *element, mode);
    return S_OK;
  }

  HRESULT CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** storage) override {
    if (storage == nullptr) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    StorageElement* element = nullptr;
    const HRESULT hr = CreateElement(name, mode, element);
    if (FAILED(hr)) return hr;
    // The new object shares mRoot, so its changes dirty and commit the same file.
    element->storage = std::make_shared<StorageNode>();
    *storage = new StorageObject(mRoot, element->storage, name, mode);
    return S_OK;
  }

  HRESULT OpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB, DWORD,
                      IStorage** storage) override {
    if (storage == nullptr) return STG_E_INVALIDPOINTER;
    *storage = nullptr;
    // Priority storages are not supported.
    if (priority) return STG_E_INVALIDFUNCTION;
    StorageElement* element = nullptr;
    const HRESULT hr = FindElement(name, mode, element);
    if (FAILED(hr)) return hr;
    if (!element->storage) return STG_E_FILENOTFOUND;
    *storage = new StorageObject(mRoot, element->storage, name, mode);
    return S_OK;
  }

  HRESULT CopyTo(DWORD excludeCount, const IID* excludeIids, SNB excludeNames, IStorage* target) override;

  HRESULT MoveElementTo(const OLECHAR* name, IStorage* target, const OLECHAR* newName, DWORD flags) override {
    if (name == nullptr || target == nullptr || newName == nullptr) return STG_E_INVALIDPOINTER;
    const auto found = mNode->elements.find(name);
    if (found == mNode->elements.end()) return STG_E_FILENOTFOUND;
    // Copying needs only read access to this storage. Moving also removes the source, which needs
    // write access.
    if (flags == STGMOVE_MOVE && !CanWrite(mMode)) return STG_E_ACCESSDENIED;
    const HRESULT hr = CopyElement(found->second, newName, *target);
    // For any flag other than STGMOVE_MOVE the source stays. Only a successful move erases it.
    if (FAILED(hr) || flags != STGMOVE_MOVE) return hr;
    mNode->elements.erase(found);
    mRoot->MarkDirty();
    return S_OK;
  }

  // Committing from any writable storage saves the whole file, not just this sub-tree. A read-only
  // storage reports success without writing.
  HRESULT Commit(DWORD) override { return CanWrite(mMode) ? mRoot->Commit() : S_OK; }

  // Reverts the whole file whichever storage it is called on, even a read-only one.
  HRESULT Revert() override { return mRoot->Revert(); }

  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override {
    if (elements == nullptr) return STG_E_INVALIDPOINTER;
    std::vector<STATSTG> entries;
    std::vector<std::u16string> names;
    // Entries follow the element map's order, and each has a grfMode of 0.
    for (const auto& [name, element] : mNode->elements) {
      entries.push_back(Statistics(element, 0));
      names.push_back(name);
    }
    *elements = new StatEnumerator(std::move(entries), std::move(names));
    return S_OK;
  }

  HRESULT DestroyElement(const OLECHAR* name) override {
    if (name == nullptr) return STG_E_INVALIDPOINTER;
    if (!CanWrite(mMode)) return STG_E_ACCESSDENIED;
    // erase returns the number removed, so 0 means there was no such name.
    if (mNode->elements.erase(name) == 0) return STG_E_FILENOTFOUND;
    mRoot->MarkDirty();
    return S_OK;
  }

  HRESULT RenameElement(const OLECHAR* oldName, const OLECHAR* newName) override {
    if (oldName == nullptr || newName == nullptr) return STG_E_INVALIDPOINTER;
    if (!CanWrite(mMode)) return STG_E_ACCESSDENIED;
    if (!prtwin::com::IsValidElementName(newName)) return STG_E_INVALIDNAME;
    const auto found = mNode->elements.find(oldName);
    if (found == mNode->elements.end()) return STG_E_FILENOTFOUND;
    if (mNode->elements.contains(newName)) return STG_E_FILEALREADYEXISTS;
    // The element is moved out before erasing, because its map node goes away. Its times and
    // contents carry over under the new name.
    StorageElement element = std::move(found->second);
    mNode->elements.erase(found);
    mNode->elements.emplace(newName, std::move(element));
    mRoot->MarkDirty();
    return S_OK;
  }

  HRESULT SetElementTimes(const OLECHAR* name, const FILETIME* created, const FILETIME* accessed,
                          const FILETIME* modified) override {
    if (name == nullptr) return STG_E_INVALIDPOINTER;
    const auto found = mNode->elements.find(name);
    if (found == mNode->elements.end()) return STG_E_FILENOTFOUND;
    // Null times are left unchanged. Times do not mark the root dirty, so on their own they do not
    // cause a save on release.
    if (created) found->second.created = *created;
    if (accessed) found->second.accessed = *accessed;
    if (modified) found->second.modified = *modified;
    return S_OK;
  }

  HRESULT SetClass(REFCLSID clsid) override {
    if (!CanWrite(mMode)) return STG_E_ACCESSDENIED;
    mNode->clsid = clsid;
    mRoot->MarkDirty();
    return S_OK;
  }

  HRESULT SetStateBits(DWORD bits, DWORD mask) override {
    if (!CanWrite(mMode)) return STG_E_ACCESSDENIED;
    // Only bits set in mask change, and the root is not marked dirty. For example, stateBits 1100,
    // bits 0011 and mask 0110 give 1010.
    mNode->stateBits = (mNode->stateBits & ~mask) | (bits & mask);
    return S_OK;
  }

  HRESULT Stat(STATSTG* statistics, DWORD flags) override {
    if (statistics == nullptr) return STG_E_INVALIDPOINTER;
    *statistics = STATSTG{};
    statistics->type = STGTY_STORAGE;
    statistics->grfMode = mMode;
    statistics->clsid = mNode->clsid;
    statistics->grfStateBits = mNode->stateBits;
    // The name is left null when STATFLAG_NONAME is given.
    if ((flags & STATFLAG_NONAME) == 0) statistics->pwcsName = prtwin::com::TaskMemoryName(mName);
    return S_OK;
  }

 private:
  // Sub-elements are opened exclusively, as on Windows, and no wider than
  // this storage allows.
  HRESULT CheckMode(DWORD mode) const {
    // All of the exclusive share bits must be present, so the other share modes fail with
    // STG_E_INVALIDFLAG.
    if ((mode & STGM_SHARE_EXCLUSIVE) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
    if (CanWrite(mode) && !CanWrite(mMode)) return STG_E_ACCESSDENIED;
    return S_OK;
  }

  HRESULT FindElement(const OLECHAR* name, DWORD mode, StorageElement*& element) {
    if (name == nullptr) return STG_E_INVALIDPOINTER;
    const HRESULT hr = CheckMode(mode);
    if (FAILED(hr)) return hr;
    const auto found = mNode->elements.find(name);
    if (found == mNode->elements.end()) return STG_E_FILENOTFOUND;
    element = &found->second;
    return S_OK;
  }

  // A new, empty element; STGM_CREATE replaces one of the same name.
  HRESULT CreateElement(const OLECHAR* name, DWORD mode, StorageElement*& element) {
    if (name == nullptr) return STG_E_INVALIDPOINTER;
    HRESULT hr = CheckMode(mode);
    // Creating needs write access in the requested mode as well, beyond what CheckMode demands.
    if (SUCCEEDED(hr) && !CanWrite(mode)) hr = STG_E_ACCESSDENIED;
    if (FAILED(hr)) return hr;
    if (!prtwin::com::IsValidElementName(name)) return STG_E_INVALIDNAME;
    const auto found = mNode->elements.find(name);
    if (found != mNode->elements.end()) {
      if ((mode & STGM_CREATE) == 0) return STG_E_FILEALREADYEXISTS;
      // Replacing discards the old element. Objects already open on it keep their own shared
      // buffer or node.
      mNode->elements.erase(found);
    }
    // operator[] inserts a default element with neither a stream nor a storage, for the caller to
    // fill.
    element = &mNode->elements[name];
    mRoot->MarkDirty();
    return S_OK;
  }

  IStream* OpenStreamObject(const OLECHAR* name, StorageElement& element, DWORD mode) {
    // Every change to the buffer marks the root dirty. The weak pointer lets the buffer outlive
    // the root without keeping it alive or touching it after it is gone.
    element.stream->SetOnChange([root = std::weak_ptr<StorageRoot>(mRoot)] {
      if (const auto alive = root.lock()) alive->MarkDirty();
    });
    return new ByteStream(element.stream, mode, name);
  }

  static STATSTG Statistics(const StorageElement& element, DWORD mode) {
    STATSTG statistics{};
    // An element with a storage node counts as a storage. Its size comes only from a stream
    // buffer.
    statistics.type = element.storage ? STGTY_STORAGE : STGTY_STREAM;
    statistics.cbSize.QuadPart = element.stream ? element.stream->Size() : 0;
    statistics.ctime = element.created;
    statistics.atime = element.accessed;
    statistics.mtime = element.modified;
    statistics.grfMode = mode;
    if (element.storage) {
      statistics.clsid = element.storage->clsid;
      statistics.grfStateBits = element.storage->stateBits;
    }
    return statistics;
  }

  // Copies one element into `target` under `name`, whatever kind `target` is.
  HRESULT CopyElement(const StorageElement& element, const OLECHAR* name, IStorage& target) {
    // Target elements are created writable and exclusive, replacing any existing element with the
    // same name.
    constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (element.stream) {
      ComPtr<IStream> stream;
      HRESULT hr = target.CreateStream(name, kCreate, 0, 0, stream.Receive());
      const std::vector<uint8_t>& bytes = element.stream->Bytes();
      // A stream longer than a ULONG can count cannot be written in one Write call.
      if (SUCCEEDED(hr) && bytes.size() > std::numeric_limits<ULONG>::max()) hr = STG_E_MEDIUMFULL;
      // An empty source needs no Write, because the new target stream is already empty.
      if (SUCCEEDED(hr) && !bytes.empty()) hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
      return hr;
    }
    ComPtr<IStorage> storage;
    HRESULT hr = target.CreateStorage(name, kCreate, 0, 0, storage.Receive());
    if (SUCCEEDED(hr)) {
      // A read-only object over the sub-node lets CopyTo recurse. For example, a storage A holding
      // a stream B becomes CreateStorage(A) in the target, then CreateStream(B) inside it.
      const auto source = ComPtr<StorageObject>::Attach(new StorageObject(mRoot, element.storage, name, STGM_READ));
      hr = source->CopyTo(0, nullptr, nullptr, storage.Get());
    }
    return hr;
  }

  std::shared_ptr<StorageRoot> mRoot;
  std::shared_ptr<StorageNode> mNode;
  std::u16string mName;
  DWORD mMode;
};

bool IsExcluded(const std::u16string& name, SNB excludeNames) {
  // The list ends at its first null entry, and a null list excludes nothing. Two names match when
  // neither orders before the other under ElementNameLess.
  for (SNB entry = excludeNames; entry && *entry; ++entry)
    if (!prtwin::com::ElementNameLess()(name, *entry) && !prtwin::com::ElementNameLess()(*entry, name)) return true;
  return false;
}

HRESULT StorageObject::CopyTo(DWORD excludeCount, const IID* excludeIids, SNB excludeNames, IStorage* target) {
  if (target == nullptr) return STG_E_INVALIDPOINTER;
  bool skipStreams = false;
  bool skipStorages = false;
  // excludeCount is read only when excludeIids is non-null. Excluding IID_IStream skips streams,
  // and excluding IID_IStorage skips sub-storages.
  for (DWORD i = 0; excludeIids && i < excludeCount; ++i) {
    skipStreams = skipStreams || IsEqualIID(excludeIids[i], IID_IStream);
    skipStorages = skipStorages || IsEqualIID(excludeIids[i], IID_IStorage);
  }
  for (const auto& [name, element] : mNode->elements) {
    if (IsExcluded(name, excludeNames) || (element.stream && skipStreams) || (element.storage && skipStorages))
      continue;
    const HRESULT hr = CopyElement(element, name.c_str(), *target);
    // A failing element stops the copy, leaving the elements already copied in the target.
    if (FAILED(hr)) return hr;
  }
  // After the elements, the class id is copied too.
  return target->SetClass(mNode->clsid);
}

HRESULT OpenRoot(ILockBytes* lockBytes, DWORD mode, bool create, SNB exclude, IStorage** storage) {
  if (lockBytes == nullptr || storage == nullptr) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  auto root = std::make_shared<StorageRoot>(lockBytes, mode);
  // A new file is committed at once, writing the empty tree to the lock bytes. An existing file is
  // read and parsed instead.
  const HRESULT hr = create ? root->Commit() : root->Load();
  if (FAILED(hr)) return hr;
  // Excluded names are dropped only at the root level and only in memory. Because Commit writes
  // the whole tree, they are also absent from the file after any later commit.
  std::erase_if(root->Node()->elements, [exclude](const auto& entry) { return IsExcluded(entry.first, exclude); });
  *storage = new StorageObject(root, root->Node(), u"Root Entry", mode);
  return S_OK;
}

}  // namespace

HRESULT StgOpenStorageOnILockBytes(ILockBytes* lockBytes, IStorage* priority, DWORD mode, SNB exclude, DWORD,
                                   IStorage** storage) {
  // Priority storages are not supported.
  if (priority) return STG_E_INVALIDFUNCTION;
  return OpenRoot(lockBytes, mode, false, exclude, storage);
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* lockBytes, DWORD mode, DWORD, IStorage** storage) {
  // Creating a file requires a write mode.
  if (!CanWrite(mode)) return STG_E_INVALIDFLAG;
  return OpenRoot(lockBytes, mode, true, nullptr, storage);
}

HRESULT StgIsStorageILockBytes(ILockBytes* lockBytes) {
  if (lockBytes == nullptr) return STG_E_INVALIDPOINTER;
  // Only the first 8 bytes are read. A shorter read passes the smaller count to the signature
  // check.
  uint8_t header[8] = {};
  ULONG read = 0;
  const HRESULT hr = lockBytes->ReadAt(ULARGE_INTEGER{}, header, sizeof header, &read);
  if (FAILED(hr)) return hr;
  return prtwin::com::HasCompoundFileSignature(header, read) ? S_OK : S_FALSE;
}

HRESULT ReadClassStg(IStorage* storage, CLSID* clsid) {
  if (storage == nullptr || clsid == nullptr) return E_INVALIDARG;
  STATSTG statistics{};
  const HRESULT hr = storage->Stat(&statistics, STATFLAG_NONAME);
  // clsid is written only when Stat succeeds.
  if (SUCCEEDED(hr)) *clsid = statistics.clsid;
  return hr;
}

HRESULT WriteClassStg(IStorage* storage, REFCLSID clsid) {
  if (storage == nullptr) return E_INVALIDARG;
  // Goes through SetClass, so the storage must be writable and the change marks the file dirty.
  return storage->SetClass(clsid);
}
