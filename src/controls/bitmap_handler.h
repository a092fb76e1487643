// The module-wide cache of picture files, by exact file name, and of the
// built-in default bitmaps. Bitmap controls take their picture strips from
// it and give them back: a picture file is read once however many elements
// show it, and freed when the last of them lets it go. A file that cannot be
// read is not remembered, so it is looked for again on the next request.
//
// The first picture loaded reads the switch "TooFewColorsMsgBox" (section
// "Vpanel") of CORVEL.ini beside the module. When it is set and a picture
// without a colour table meets a display with a palette of 256 colours or
// fewer, the user is told once per process that pictures cannot be shown in
// their true colours.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/panel_settings.h"
#include "prtwin/module.h"
#include "prtwin/wingdi.h"
#include "support/pathman.h"

// One cache entry.
struct VBitmapLoadStruct {
  // Decides whether loading this picture shows the colour warning; see
  // VBitmapHandler::Load.
  BYTE mColorMarker = 0;
  char mFileName[prt::MAXPATH] = {};
  HBITMAP mBitmap = nullptr;  // owned by the handler
  int mRefCount = 0;          // requests not given back yet
  bool mNeedsPalette = false;  // no colour table, on a display with a small palette
};

class VBitmapHandler {
 public:
  static constexpr const char* kSettingsSection = prt::kPanelSettingsSection;
  static constexpr const char* kColorWarningKey = "TooFewColorsMsgBox";
  static constexpr UINT kColorWarningText1 = 11342;
  static constexpr UINT kColorWarningText2 = 11343;
  static constexpr size_t kDefaultBitmapSlots = 7;
  // The load error of a file that does not exist.
  static constexpr const char* kNoSuchFile = "no such file";

  // Whether the display is a palette device with 1 to 256 palette entries.
  using PaletteDisplayQuery = std::function<bool()>;

  // Settings from `settingsFile`, or when it is empty from CORVEL.ini in the
  // folder of the module that asks for the first picture; the display as
  // `paletteDisplay` reports it.
  explicit VBitmapHandler(std::string settingsFile = std::string(),
                          PaletteDisplayQuery paletteDisplay = &VBitmapHandler::DisplayHasSmallPalette);
  ~VBitmapHandler();
  VBitmapHandler(const VBitmapHandler&) = delete;
  VBitmapHandler& operator=(const VBitmapHandler&) = delete;

  // The picture of `fileName` (a host path; empty for none), or when it
  // cannot be read the default bitmap of `defaultIndex` (0 to 4, 11, 12),
  // else null. The handler keeps the bitmap; the caller gives it back with
  // ReleaseBitmap. `instance` is the module asking: its folder holds the
  // settings file.
  HBITMAP GetBitmap(HINSTANCE instance, const char* fileName, int defaultIndex);

  // Gives back a bitmap GetBitmap returned: a picture nobody holds any more
  // is freed. Default bitmaps and null are kept as they are.
  void ReleaseBitmap(HBITMAP bitmap);

  // Destroys the default bitmaps and every cached picture; the next request
  // loads afresh. The setting stays read and a warning shown stays shown.
  void Unload();

  size_t EntryCount() const { return mEntries.size(); }
  // The entry of a picture held now, or null.
  const VBitmapLoadStruct* FindEntry(const std::string& fileName) const { return Find(fileName); }
  // Why the last GetBitmap could not read its file; empty when it could, or
  // named none.
  const std::string& GetLastLoadError() const { return mLastLoadError; }

  // The module this code is part of, as GetBitmap's `instance`.
  static HINSTANCE ModuleInstance();
  // The platform's answer: a display whose raster capabilities include a
  // palette of 1 to 256 entries.
  static bool DisplayHasSmallPalette();

 private:
  VBitmapLoadStruct* Find(const std::string& fileName) const;
  VBitmapLoadStruct* Load(const char* fileName);
  int ColorWarningSetting();
  void ShowColorWarning();
  HBITMAP DefaultBitmap(int defaultIndex);

  std::array<HBITMAP, kDefaultBitmapSlots> mDefaultBitmaps{};
  HINSTANCE mInstance = nullptr;  // the module of the first request
  std::string mSettingsFile;  // empty: beside mInstance's file
  PaletteDisplayQuery mPaletteDisplay;
  std::optional<int> mColorWarningSetting;  // nothing until read
  bool mColorWarningShown = false;
  std::vector<std::unique_ptr<VBitmapLoadStruct>> mEntries;
  std::string mLastLoadError;
};

extern VBitmapHandler gBitmapHandler;
