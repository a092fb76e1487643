/*
 * Caches bitmaps read from picture files, plus the built-in default bitmaps, for the whole module.
 * GetBitmap looks a name up in mEntries, loads it on a miss, counts one more holder and returns
 * the shared handle. When nothing can be read it falls back to a default bitmap that is loaded on
 * first use. ReleaseBitmap counts down and deletes the entry at zero. Load records why a file
 * could not be read and decides whether the colour warning shows; the settings file is read only
 * once.
 */
#include "controls/bitmap_handler.h"

#include <algorithm>
#include <cstring>

#include "controls/default_bitmaps.h"
#include "controls/panel_settings.h"
#include "platform/gdi/dib_reader.h"
#include "platform/sys/file_system.h"
#include "platform/sys/profile.h"
#include "prtwin/host_path.h"
#include "prtwin/message_box.h"
#include "support/error_report.h"
#include "support/use_rc.h"

namespace {

constexpr const char* kSourceUnit = "vmubmwin";
// Resource ids of the default bitmaps run from 6 upwards, one per slot.
constexpr int kFirstDefaultResourceId = 6;

using prt::MAXPATH;

}  // namespace

VBitmapHandler gBitmapHandler;

VBitmapHandler::VBitmapHandler(std::string settingsFile, PaletteDisplayQuery paletteDisplay)
    : mSettingsFile(std::move(settingsFile)), mPaletteDisplay(std::move(paletteDisplay)) {}

VBitmapHandler::~VBitmapHandler() { Unload(); }

HINSTANCE VBitmapHandler::ModuleInstance() {
  // The module is found from the address of the global handler, so it is the module this code is
  // linked into.
  return prtwin::GetModuleFromAddress(static_cast<const void*>(&gBitmapHandler));
}

bool VBitmapHandler::DisplayHasSmallPalette() {
  HDC screen = CreateCompatibleDC(nullptr);
  const int caps = GetDeviceCaps(screen, RASTERCAPS);
  const int entries = GetDeviceCaps(screen, SIZEPALETTE);
  DeleteDC(screen);
  // An 8-bit palette display (RC_PALETTE, 256 entries) gives true; a display without RC_PALETTE
  // gives false whatever SIZEPALETTE says.
  return (caps & RC_PALETTE) != 0 && entries >= 1 && entries <= 256;
}

HBITMAP VBitmapHandler::GetBitmap(HINSTANCE instance, const char* fileName, int defaultIndex) {
  if (!fileName) fileName = "";
  PRT_ASSERT(strlen(fileName)<MAXPATH);
  // Only the first caller's module is kept; the settings file is later looked for beside it.
  if (!mInstance) mInstance = instance;
  // Cleared on each call, so a cache hit or a read that succeeds leaves no stale error.
  mLastLoadError.clear();
  VBitmapLoadStruct* entry = Find(fileName);
  if (!entry) entry = Load(fileName);
  // A failed file is not cached, and the default bitmap is not counted; ReleaseBitmap finds no
  // entry for it and leaves it alone.
  if (!entry) return DefaultBitmap(defaultIndex);
  ++entry->mRefCount;
  return entry->mBitmap;
}

void VBitmapHandler::ReleaseBitmap(HBITMAP bitmap) {
  if (!bitmap) return;
  const auto held = std::find_if(mEntries.begin(), mEntries.end(),
                                 [&](const auto& entry) { return entry->mBitmap == bitmap; });
  // Handles not in the cache, such as the defaults, are ignored; a picture is deleted only when
  // its count drops to 0.
  if (held == mEntries.end() || --(*held)->mRefCount > 0) return;
  DeleteObject(bitmap);
  mEntries.erase(held);
}

VBitmapLoadStruct* VBitmapHandler::Find(const std::string& fileName) const {
  for (const auto& entry : mEntries)
    if (fileName == entry->mFileName) return entry.get();
  return nullptr;
}

// The new entry when the picture could be read, else null. The marker starts
// at 1 only when no warning can follow (switched off, or already shown); a
// picture without a colour table on a small-palette display sets it, and then
// the warning shows.
VBitmapLoadStruct* VBitmapHandler::Load(const char* fileName) {
  auto entry = std::make_unique<VBitmapLoadStruct>();
  // Copies the terminator too; GetBitmap's assertion keeps the name shorter than MAXPATH.
  std::memcpy(entry->mFileName, fileName, strlen(fileName) + 1);
  // A warning can follow only while the setting is on and the warning has not yet been shown by
  // this handler.
  const bool warningPending = ColorWarningSetting() != 0 && !mColorWarningShown;
  entry->mColorMarker = warningPending ? 0 : 1;
  const std::string path = prtwin::ToNativePath(fileName);
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // An empty name records no error, so GetLastLoadError stays empty for a request that named no
    // file.
    if (!path.empty()) mLastLoadError = kNoSuchFile;
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    mLastLoadError = "it is a folder";
  } else {
    const prtwin::gdi::DibResult dib = prtwin::gdi::LoadDibFile(path);
    mLastLoadError = dib.error;
    if (dib.image) {
      entry->mBitmap = prtwin::gdi::CreateBitmapFromDib(*dib.image);
      if (!entry->mBitmap) mLastLoadError = "not enough memory for the picture";
      // A 24-bit picture with colorsUsed 0 has no colour table; pictures of 8 bits or fewer never
      // count as lacking one.
      const bool noColorTable = dib.image->bitsPerPixel > 8 && dib.image->colorsUsed == 0;
      entry->mNeedsPalette = noColorTable && mPaletteDisplay && mPaletteDisplay();
      if (entry->mNeedsPalette) entry->mColorMarker = 1;
    }
  }
  if (warningPending && entry->mColorMarker == 1) ShowColorWarning();
  // An entry whose bitmap could not be made is dropped, and the unique_ptr frees it.
  if (!entry->mBitmap) return nullptr;
  mEntries.push_back(std::move(entry));
  return mEntries.back().get();
}

int VBitmapHandler::ColorWarningSetting() {
  // Read once; an empty file path yields 0 without reading anything.
  if (!mColorWarningSetting) {
    // The default path depends on mInstance, which is set by the first GetBitmap.
    const std::string file = mSettingsFile.empty() ? prt::SettingsFileBeside(mInstance) : mSettingsFile;
    mColorWarningSetting =
        file.empty() ? 0 : int(GetPrivateProfileIntA(kSettingsSection, kColorWarningKey, 0, file.c_str()));
  }
  return *mColorWarningSetting;
}

void VBitmapHandler::ShowColorWarning() {
  const std::string text = prt::VStaticLink::LoadString(kColorWarningText1) + "\n\n" +
                           prt::VStaticLink::LoadString(kColorWarningText2);
  // Has no owner window and is task-modal, so it blocks the calling task until dismissed.
  MessageBoxA(nullptr, text.c_str(), prt::VStaticLink::kMessageCaption, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  mColorWarningShown = true;
}

HBITMAP VBitmapHandler::DefaultBitmap(int defaultIndex) {
  const int resourceId = prt::DefaultBitmapResourceId(defaultIndex);
  if (resourceId == 0) return nullptr;
  // Resource id 8 uses slot 2; ids from 6 to 12 fill the seven slots.
  HBITMAP& slot = mDefaultBitmaps[size_t(resourceId - kFirstDefaultResourceId)];
  // Loaded on first use and kept until Unload, whatever the callers do.
  if (!slot) slot = prt::LoadModuleBitmap(resourceId);
  return slot;
}

void VBitmapHandler::Unload() {
  for (HBITMAP& bitmap : mDefaultBitmaps) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
  }
  // Deletes cached pictures whatever their counts, so handles given out earlier become invalid.
  for (const auto& entry : mEntries)
    if (entry->mBitmap) DeleteObject(entry->mBitmap);
  mEntries.clear();
}
