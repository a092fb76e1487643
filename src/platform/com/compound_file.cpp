/*
 * Converts between compound-file bytes and the in-memory StorageNode tree using libgsf. Reading
 * checks the signature, opens the bytes with gsf's msole reader and walks the directory
 * recursively. Each stream is copied into a VectorBuffer, and each storage's class identifier goes
 * into its node. Writing walks the tree into a memory output and copies the finished bytes out.
 * GsfRef holds every GObject, so early returns release them.
 */
#include "platform/com/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <mutex>
#include <string>

#include "prtwin/com/text_conversion.h"

namespace prtwin::com {

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Storages nested deeper than this are taken for a damaged directory.
constexpr int kMaxDepth = 64;
// Streams are read in pieces of this many bytes.
constexpr size_t kReadChunk = 64 * 1024;

void InitialiseLibrary() {
  static std::once_flag once;
  // call_once runs the initialisation a single time, even when several threads read or write at
  // once.
  std::call_once(once, [] { gsf_init(); });
}

// A GObject reference released with the scope.
template <class T>
class GsfRef {
 public:
  explicit GsfRef(T* object) : mObject(object) {}
  ~GsfRef() {
    if (mObject) g_object_unref(mObject);
  }
  GsfRef(const GsfRef&) = delete;
  GsfRef& operator=(const GsfRef&) = delete;
  T* Get() const { return mObject; }
  explicit operator bool() const { return mObject != nullptr; }

 private:
  T* mObject;
};

// Class identifiers are stored little-endian, field by field.
void GuidToBytes(const GUID& guid, guint8 (&bytes)[16]) {
  // For example, Data1 0x11223344 is stored as 44 33 22 11; Data4 is copied as is.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<guint8>(guid.Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[4 + i] = static_cast<guint8>(guid.Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[6 + i] = static_cast<guint8>(guid.Data3 >> (8 * i));
  std::memcpy(bytes + 8, guid.Data4, 8);
}

GUID GuidFromBytes(const guint8 (&bytes)[16]) {
  GUID guid{};
  // Walks bytes 3 down to 0 so that byte 0 ends lowest, which undoes GuidToBytes.
  for (int i = 3; i >= 0; --i) guid.Data1 = (guid.Data1 << 8) | bytes[i];
  guid.Data2 = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
  guid.Data3 = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
  std::memcpy(guid.Data4, bytes + 8, 8);
  return guid;
}

HRESULT ReadStream(GsfInput* input, size_t fileSize, std::vector<uint8_t>& bytes) {
  const gsf_off_t size = gsf_input_size(input);
  // No stream holds more than the file it lies in.
  if (size < 0 || static_cast<uint64_t>(size) > fileSize) return STG_E_DOCFILECORRUPT;
  bytes.resize(static_cast<size_t>(size));
  for (size_t done = 0; done < bytes.size();) {
    const size_t chunk = std::min(kReadChunk, bytes.size() - done);
    if (gsf_input_read(input, chunk, bytes.data() + done) == nullptr) return STG_E_DOCFILECORRUPT;
    done += chunk;
  }
  return S_OK;
}

HRESULT ReadDirectory(GsfInfile* directory, size_t fileSize, StorageNode& node, int depth) {
  // Depth 0 is the root, so storages down to 64 levels below it are accepted.
  if (depth > kMaxDepth) return STG_E_DOCFILECORRUPT;
  guint8 clsid[16] = {};
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(directory), clsid)) node.clsid = GuidFromBytes(clsid);
  const int count = gsf_infile_num_children(directory);
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(directory, i);
    const GsfRef<GsfInput> child(gsf_infile_child_by_index(directory, i));
    if (name == nullptr || !child) return STG_E_DOCFILECORRUPT;
    const std::u16string elementName = OleFromUtf8(name);
    if (node.elements.contains(elementName)) continue;  // a second entry of one name is ignored
    StorageElement element;
    HRESULT hr = S_OK;
    // A child counts as a storage when it is an infile with a child count that is not negative;
    // anything else is read as a stream.
    if (GSF_IS_INFILE(child.Get()) && gsf_infile_num_children(GSF_INFILE(child.Get())) >= 0) {
      element.storage = std::make_shared<StorageNode>();
      hr = ReadDirectory(GSF_INFILE(child.Get()), fileSize, *element.storage, depth + 1);
    } else {
      std::vector<uint8_t> bytes;
      hr = ReadStream(child.Get(), fileSize, bytes);
      element.stream = std::make_shared<VectorBuffer>(std::move(bytes));
    }
    // Any failure below aborts the whole read. An element is added only after its contents have
    // been read.
    if (FAILED(hr)) return hr;
    node.elements.emplace(elementName, std::move(element));
  }
  return S_OK;
}

bool WriteDirectory(GsfOutfile* directory, const StorageNode& node) {
  guint8 clsid[16];
  GuidToBytes(node.clsid, clsid);
  if (!gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(directory), clsid)) return false;
  for (const auto& [name, element] : node.elements) {
    const std::string utf8 = Utf8FromOle(name);
    // The last argument makes the child a storage when the element has one, and a stream
    // otherwise.
    const GsfRef<GsfOutput> child(gsf_outfile_new_child(directory, utf8.c_str(), element.storage != nullptr));
    if (!child) return false;
    bool written = true;
    if (element.storage) {
      written = WriteDirectory(GSF_OUTFILE(child.Get()), *element.storage);
    } else if (!element.stream->Bytes().empty()) {
      written = gsf_output_write(child.Get(), element.stream->Bytes().size(), element.stream->Bytes().data());
    }
    // Each child is closed even when writing its contents failed.
    if (!gsf_output_close(child.Get()) || !written) return false;
  }
  return true;
}

}  // namespace

bool HasCompoundFileSignature(const uint8_t* bytes, size_t size) {
  return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

HRESULT ReadCompoundFile(const std::vector<uint8_t>& bytes, StorageNode& root) {
  // Bytes without the signature are reported as STG_E_FILEALREADYEXISTS before the library is
  // touched.
  if (!HasCompoundFileSignature(bytes.data(), bytes.size())) return STG_E_FILEALREADYEXISTS;
  InitialiseLibrary();
  const GsfRef<GsfInput> input(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
  if (!input) return STG_E_INSUFFICIENTMEMORY;
  GError* error = nullptr;
  const GsfRef<GsfInfile> file(gsf_infile_msole_new(input.Get(), &error));
  if (error) g_error_free(error);
  if (!file) return STG_E_DOCFILECORRUPT;
  StorageNode read;
  // The file size is passed down so ReadStream can reject any stream larger than the file.
  const HRESULT hr = ReadDirectory(file.Get(), bytes.size(), read, 0);
  // root changes only on success; a failed read leaves it as it was.
  if (SUCCEEDED(hr)) root = std::move(read);
  return hr;
}

HRESULT WriteCompoundFile(const StorageNode& root, std::vector<uint8_t>& bytes) {
  InitialiseLibrary();
  const GsfRef<GsfOutput> sink(gsf_output_memory_new());
  if (!sink) return STG_E_INSUFFICIENTMEMORY;
  bool written = false;
  {
    const GsfRef<GsfOutfile> file(gsf_outfile_msole_new(sink.Get()));
    if (!file) return STG_E_INSUFFICIENTMEMORY;
    written = WriteDirectory(file.Get(), root);
    // The outfile is closed even after a failed write, and the close must succeed too.
    written = gsf_output_close(GSF_OUTPUT(file.Get())) && written;
  }
  if (written) {
    const gsf_off_t size = gsf_output_size(sink.Get());
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.Get()));
    written = size >= 0 && data != nullptr;
    if (written) bytes.assign(data, data + size);
  }
  if (!gsf_output_is_closed(sink.Get())) gsf_output_close(sink.Get());
  return written ? S_OK : STG_E_WRITEFAULT;
}

}  // namespace prtwin::com
