/*
 * Implements the Win32 private-profile (INI) calls. Reads take parsed data from LoadProfile and
 * copy results into caller buffers with Win32 truncation rules. Writes are serialised by one
 * mutex. They read the file text, change it with ProfileEditor, write it back through
 * ReplaceFileText, then call ForgetProfile on the path. File names without a folder resolve to the
 * windows folder under the drive root.
 */
#include "platform/sys/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/file_text.h"
#include "platform/sys/last_error.h"
#include "platform/sys/profile_data.h"
#include "platform/sys/profile_editor.h"
#include "prtwin/host_path.h"
#include "prtwin/regular_file.h"

namespace {

using prtwin::ProfileData;

std::string ProfileNativePath(LPCSTR fileName) {
  const std::string_view name = fileName != nullptr ? fileName : "win.ini";
  // A separator or a drive letter such as "C:app.ini" counts as naming a folder.
  const bool hasFolder = name.find_first_of("/\\") != std::string_view::npos || (name.size() >= 2 && name[1] == ':');
  if (hasFolder) return prtwin::ToNativePath(name);
  // "app.ini" with drive root "/r" becomes "/r/windows/app.ini", with its case resolved.
  return prtwin::ToNativePath(prtwin::WindowsNativeDirectory() + "/" + std::string(name));
}

std::shared_ptr<const ProfileData> LoadProfileFile(LPCSTR fileName) {
  std::shared_ptr<const ProfileData> data = prtwin::LoadProfile(ProfileNativePath(fileName));
  // The error is set, but callers go on with defaults or empty lists.
  if (data == nullptr) SetLastError(ERROR_FILE_NOT_FOUND);
  return data;
}

// Copies a single value, cut to fit; returns the count copied.
DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  // "abcdef" into a buffer of size 4 gives "abc" and returns 3.
  const size_t count = std::min<size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

// Copies zero-terminated items and the extra final zero. When they do not
// fit, the list is cut at size - 2 characters and closed with two zeros.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  if (list.empty()) list += '\0';  // an empty list is two zeros too
  if (list.size() < size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list still writes two zeros but returns 0.
    return static_cast<DWORD>(items.empty() ? 0 : list.size());
  }
  // With size 1 there is room only for a single zero.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // Items "ab" and "cd" form "ab\0cd\0"; with size 5 the first 3 bytes "ab\0" are copied, two
  // zeros follow, and 3 is returned.
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::vector<std::string> SectionNames(const ProfileData* data) {
  std::vector<std::string> names;
  if (data == nullptr) return names;
  for (const prtwin::ProfileSection& section : data->Sections()) names.push_back(section.name);
  return names;
}

std::vector<std::string> KeyNames(const ProfileData* data, LPCSTR section) {
  std::vector<std::string> keys;
  const prtwin::ProfileSection* found = data != nullptr ? data->FindSection(section) : nullptr;
  if (found == nullptr) return keys;
  for (const prtwin::ProfileEntry& entry : found->entries) keys.push_back(entry.key);
  return keys;
}

std::string_view WithoutTrailingBlanks(LPCSTR text) {
  std::string_view view = text != nullptr ? text : "";
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  return view;
}

UINT LeadingInteger(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap of INT_MAX + 1 stops long digit runs from overflowing and lets "-2147483648" reach
    // INT_MIN; "99999999999" clamps to INT_MAX.
    magnitude = std::min<long long>(magnitude * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  const long long value = std::clamp<long long>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX);
  // A negative result comes back as its two's-complement UINT, so "-12abc" gives -12 cast to UINT.
  return static_cast<UINT>(static_cast<int>(value));
}

bool HasLineBreak(LPCSTR text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; }

// Returns 0 or the errno of the failure; a missing file reads as empty.
int ReadFileText(const std::string& path, std::string& text) {
  const int fd = prtwin::OpenRegularFile(path);
  // A missing file reads as empty text, so the write creates it.
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  const int error = prtwin::ReadWholeFile(fd, text);
  close(fd);
  return error;
}

// Read-modify-write of one file must not interleave with another.
std::mutex writeMutex;

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  const std::shared_ptr<const ProfileData> data = LoadProfileFile(fileName);
  // A null section lists the section names, and a null key lists the section's keys.
  if (section == nullptr) return CopyList(SectionNames(data.get()), buffer, size);
  if (key == nullptr) return CopyList(KeyNames(data.get(), section), buffer, size);
  const prtwin::ProfileEntry* entry = data != nullptr ? data->FindEntry(section, key) : nullptr;
  // The default is returned without its trailing blanks.
  if (entry == nullptr) return CopyValue(WithoutTrailingBlanks(defaultValue), buffer, size);
  return CopyValue(prtwin::UnquoteProfileValue(entry->value), buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  // With no section or key, no file is read and the default is returned at once.
  if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  const std::shared_ptr<const ProfileData> data = LoadProfileFile(fileName);
  const prtwin::ProfileEntry* entry = data != nullptr ? data->FindEntry(section, key) : nullptr;
  if (entry == nullptr) return static_cast<UINT>(defaultValue);
  return LeadingInteger(prtwin::UnquoteProfileValue(entry->value));
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName) {
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, buffer, size, fileName);
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
  const std::shared_ptr<const ProfileData> data = LoadProfileFile(fileName);
  const prtwin::ProfileSection* found = data != nullptr && section != nullptr ? data->FindSection(section) : nullptr;
  std::vector<std::string> lines;
  if (found != nullptr) {
    for (const prtwin::ProfileEntry& entry : found->entries) {
      // An entry without "=" is listed by its key alone.
      lines.push_back(entry.hasValue ? entry.key + "=" + entry.value : entry.key);
    }
  }
  return CopyList(lines, buffer, size);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr) {
    // All null asks to flush a write cache; writes here go straight through.
    if (key == nullptr && value == nullptr) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A key containing "=" or any argument with a line break is refused, because the written line
  // would not read back as the same entry.
  const bool keyBreaksLine = key != nullptr && std::strchr(key, '=') != nullptr;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || keyBreaksLine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = ProfileNativePath(fileName);
  // Held from read to write, so two writers in this process cannot lose each other's changes.
  std::lock_guard lock(writeMutex);
  std::string text;
  if (const int error = ReadFileText(path, text); error != 0) {
    prtwin::SetLastErrorFromErrno(error, path.c_str());
    return FALSE;
  }
  prtwin::ProfileEditor editor(text);
  // A null key deletes the section, a null value deletes the key, and otherwise the value is set.
  const bool changed = key == nullptr     ? editor.DeleteSection(section)
                       : value == nullptr ? editor.DeleteKey(section, key)
                                          : editor.SetValue(section, key, value);
  // When nothing changed, the file is not rewritten.
  if (!changed) return TRUE;
  const int error = prtwin::ReplaceFileText(path, editor.Text());
  // The cached data is dropped even after a failed write, so the next read goes back to the file.
  prtwin::ForgetProfile(path);
  if (error != 0) {
    prtwin::SetLastErrorFromErrno(error, path.c_str());
    return FALSE;
  }
  return TRUE;
}
