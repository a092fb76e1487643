/*
 * Tests VBitmapHandler, which turns file names into bitmaps. It keeps one entry per exact name
 * with a count of holders, and falls back to numbered default bitmaps when a file cannot be read.
 * It also records why the last read failed, and may warn once about too few display colours,
 * depending on a settings file and a palette callback. Most tests use a fixture that pairs a
 * temporary folder with a handler whose settings path lies in that folder.
 */
#include "controls/bitmap_handler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "bitmap_test_support.h"
#include "controls/default_bitmaps.h"
#include "platform/gdi/dib_reader.h"
#include "platform/ui/scripted_ui_responder.h"
#include "support/use_rc.h"

namespace {

using controlstest::BmpFile;
using controlstest::TempDir;

// Passed as the handler's palette callback: SmallPalette stands for a display with a small
// palette, NoPalette for one without.
bool SmallPalette() { return true; }
bool NoPalette() { return false; }

// Returns (-1, -1) when the handle no longer names a bitmap, so a destroyed bitmap never matches a
// real size.
TSize SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObjectA(bitmap, sizeof info, &info) != sizeof info) return TSize(-1, -1);
  return TSize(info.bmWidth, info.bmHeight);
}

// A 6×4 picture, three columns of red then three of blue; at 8 bits it carries a two-colour table.
std::string Picture(int bitsPerPixel = 24) {
  return BmpFile(6, 4, bitsPerPixel, [](int x, int) { return x < 3 ? RGB(200, 10, 10) : RGB(10, 10, 200); });
}

class BitmapHandler : public ::testing::Test {
 protected:
  // dir is declared before handler, so it exists when the handler is built and outlives it on
  // destruction.
  TempDir dir;
  // The settings file named here is not written by these tests, so none of them ask for the colour
  // warning.
  VBitmapHandler handler{dir.PathOf("CORVEL.ini"), &NoPalette};
  HINSTANCE instance = VBitmapHandler::ModuleInstance();
};

TEST_F(BitmapHandler, RequestsNamingOneFileShareOneBitmap) {
  const std::string first = dir.Write("pic.bmp", Picture());
  const std::string second = dir.Write("other.bmp", Picture());
  HBITMAP a = handler.GetBitmap(instance, first.c_str(), 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SizeOf(a), TSize(6, 4));
  // The third argument only picks the default bitmap; a cached name returns its bitmap whatever
  // that index is.
  EXPECT_EQ(handler.GetBitmap(instance, first.c_str(), 2), a);
  HBITMAP b = handler.GetBitmap(instance, second.c_str(), 0);
  EXPECT_NE(b, a);
  EXPECT_EQ(handler.EntryCount(), 2u);
}

TEST_F(BitmapHandler, NamesAreComparedExactly) {
  const std::string lower = dir.Write("pic.bmp", Picture());
  const std::string upper = dir.PathOf("PIC.bmp");  // reaches the same file through the path mapping
  HBITMAP a = handler.GetBitmap(instance, lower.c_str(), 0);
  HBITMAP b = handler.GetBitmap(instance, upper.c_str(), 0);
  ASSERT_NE(b, nullptr);
  // Names are compared byte for byte, so two spellings of one file make two entries and two
  // bitmaps.
  EXPECT_NE(a, b);
  EXPECT_EQ(handler.EntryCount(), 2u);
}

TEST_F(BitmapHandler, AMissingFileGivesTheDefaultBitmapUntilItAppears) {
  const std::string missing = dir.PathOf("missing.bmp");
  // An empty name asks straight for default bitmap 2.
  HBITMAP lampDefault = handler.GetBitmap(instance, "", 2);
  ASSERT_NE(lampDefault, nullptr);
  EXPECT_EQ(handler.GetBitmap(instance, missing.c_str(), 2), lampDefault);
  EXPECT_EQ(handler.GetBitmap(instance, missing.c_str(), 7), nullptr);  // no default bitmap 7
  // Defaults given for a missing file make no entry, which is why the file is read once it
  // appears.
  EXPECT_EQ(handler.EntryCount(), 0u);
  dir.Write("missing.bmp", Picture());
  HBITMAP found = handler.GetBitmap(instance, missing.c_str(), 2);
  EXPECT_NE(found, lampDefault);
  EXPECT_EQ(SizeOf(found), TSize(6, 4));
  EXPECT_EQ(handler.EntryCount(), 1u);
}

// Unloaded panels must not leave their pictures behind: a picture lives as
// long as someone holds it, the default bitmaps until the handler unloads.
TEST_F(BitmapHandler, APictureIsFreedWhenItsLastHolderGivesItBack) {
  const std::string file = dir.Write("pic.bmp", Picture());
  HBITMAP picture = handler.GetBitmap(instance, file.c_str(), 0);
  ASSERT_EQ(handler.GetBitmap(instance, file.c_str(), 0), picture);
  handler.ReleaseBitmap(picture);
  EXPECT_EQ(handler.EntryCount(), 1u);
  EXPECT_NE(GetObjectType(picture), 0u);
  handler.ReleaseBitmap(picture);
  EXPECT_EQ(handler.EntryCount(), 0u);
  EXPECT_EQ(GetObjectType(picture), 0u);

  // Default bitmaps are not counted, so releasing one, or releasing null, destroys nothing and the
  // same handle comes back.
  HBITMAP fallback = handler.GetBitmap(instance, "", 4);
  handler.ReleaseBitmap(fallback);
  handler.ReleaseBitmap(nullptr);
  EXPECT_NE(GetObjectType(fallback), 0u);
  EXPECT_EQ(handler.GetBitmap(instance, "", 4), fallback);
}

// A FIFO would block the host for ever, a device never end.
TEST_F(BitmapHandler, UnreadableFilesFoldersFifosAndDevicesGiveTheDefaultBitmap) {
  std::filesystem::create_directory(dir.PathOf("folder.bmp"));
  // A FIFO with no writer, which the handler must not wait on.
  ASSERT_EQ(mkfifo(dir.PathOf("fifo.bmp").c_str(), 0600), 0);
  const std::string damaged = dir.Write("damaged.bmp", "BM not really a picture");
  HBITMAP switchDefault = handler.GetBitmap(instance, "", 1);
  for (const std::string& name : {dir.PathOf("folder.bmp"), dir.PathOf("fifo.bmp"), std::string("/dev/zero"), damaged})
    EXPECT_EQ(handler.GetBitmap(instance, name.c_str(), 1), switchDefault) << name;
}

// What a checker reports as the reason a picture does not show as meant.
TEST(BitmapHandlerProblems, TellWhyAPictureWillNotShowAsMeant) {
  // loadError is the expected GetLastLoadError text ("" for none), and needsPalette the expected
  // entry flag.
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nothing: a folder of that name
    bool smallPalette;
    const char* loadError;
    bool needsPalette;
  };
  // Only a true-colour picture on a small palette needs a palette; an 8-bit picture with a colour
  // table does not.
  const Case cases[] = {
      {"good.bmp", Picture(), false, "", false},
      {"absent.bmp", std::nullopt, false, VBitmapHandler::kNoSuchFile, false},
      {"damaged.bmp", std::string("BM not really a picture"), false, "bitmap header past end of file", false},
      {"folder.bmp", std::nullopt, false, "it is a folder", false},
      {"true-colour.bmp", Picture(24), true, "", true},
      {"palette.bmp", Picture(8), true, "", false},
  };
  TempDir dir;
  std::filesystem::create_directory(dir.PathOf("folder.bmp"));
  for (const Case& c : cases) {
    // A fresh handler for each case, so no entry cached by an earlier case hides the read.
    VBitmapHandler handler(dir.PathOf("CORVEL.ini"), c.smallPalette ? &SmallPalette : &NoPalette);
    const std::string file = c.content ? dir.Write(c.name, *c.content) : dir.PathOf(c.name);
    handler.GetBitmap(VBitmapHandler::ModuleInstance(), file.c_str(), 3);
    EXPECT_EQ(handler.GetLastLoadError(), c.loadError) << c.name;
    const VBitmapLoadStruct* entry = handler.FindEntry(file);
    // FindEntry gives null for names that failed to load, so those cases expect false.
    EXPECT_EQ(entry && entry->mNeedsPalette, c.needsPalette) << c.name;
    // A picture held already is no news: the last request read nothing.
    handler.GetBitmap(VBitmapHandler::ModuleInstance(), "", 3);
    EXPECT_EQ(handler.GetLastLoadError(), "") << c.name;
  }
}

TEST_F(BitmapHandler, UnloadDestroysEveryBitmap) {
  const std::string file = dir.Write("pic.bmp", Picture());
  HBITMAP picture = handler.GetBitmap(instance, file.c_str(), 0);
  HBITMAP fallback = handler.GetBitmap(instance, "", 4);
  // Unload destroys the default bitmaps as well as the cached pictures, and empties the cache.
  handler.Unload();
  EXPECT_EQ(handler.EntryCount(), 0u);
  EXPECT_EQ(GetObjectType(picture), 0u);
  EXPECT_EQ(GetObjectType(fallback), 0u);
  EXPECT_NE(handler.GetBitmap(instance, file.c_str(), 0), nullptr);  // loads afresh
}

TEST_F(BitmapHandler, FileNamesMustBeShorterThanMaxPath) {
  const std::string longest(prt::MAXPATH - 1, 'a');
  // The longest allowed name names no file, so the default bitmap comes back.
  EXPECT_NE(handler.GetBitmap(instance, longest.c_str(), 3), nullptr);  // the default bitmap
  const std::string tooLong(prt::MAXPATH, 'a');
  // A name of MAXPATH characters fails the handler's assertion, and the process exits with this
  // code and message.
  EXPECT_EXIT(handler.GetBitmap(instance, tooLong.c_str(), 3), ::testing::ExitedWithCode(239),
              "strlen\\(fileName\\)<MAXPATH, file vmubmwin");
}

struct DefaultCase {
  int index;
  int width, height, bitsPerPixel;
};

class DefaultBitmaps : public ::testing::TestWithParam<DefaultCase> {};

// The default bitmap file and the handler's bitmap for the same slot must agree in size.
TEST_P(DefaultBitmaps, HaveTheSizeAndDepthOfTheirSlot) {
  const DefaultCase& c = GetParam();
  const prtwin::gdi::DibResult dib =
      prtwin::gdi::ReadDib(prt::DefaultBitmapFile(prt::DefaultBitmapResourceId(c.index)));
  ASSERT_TRUE(dib.image) << dib.error;
  EXPECT_EQ(dib.image->width, c.width);
  EXPECT_EQ(dib.image->height, c.height);
  EXPECT_EQ(dib.image->bitsPerPixel, c.bitsPerPixel);

  VBitmapHandler handler(std::string(), &NoPalette);
  EXPECT_EQ(SizeOf(handler.GetBitmap(VBitmapHandler::ModuleInstance(), "", c.index)), TSize(c.width, c.height));
}

// Slots 0–4, 11 and 12 have defaults; DefaultBitmapsOutsideTheTable checks the gaps and both ends.
INSTANTIATE_TEST_SUITE_P(Table, DefaultBitmaps,
                         ::testing::Values(DefaultCase{0, 42, 13, 4}, DefaultCase{1, 99, 40, 8},
                                           DefaultCase{2, 30, 10, 4}, DefaultCase{3, 140, 44, 8},
                                           DefaultCase{4, 50, 20, 4}, DefaultCase{11, 90, 21, 24},
                                           DefaultCase{12, 90, 21, 24}));

TEST(DefaultBitmapsOutsideTheTable, AreNull) {
  VBitmapHandler handler(std::string(), &NoPalette);
  for (int index : {-1, 5, 6, 10, 13}) {
    EXPECT_EQ(handler.GetBitmap(VBitmapHandler::ModuleInstance(), "", index), nullptr) << index;
    // Slots without a default have resource id 0, and the handler gives null for them.
    EXPECT_EQ(prt::DefaultBitmapResourceId(index), 0) << index;
  }
}

// expectedBoxes is the number of message boxes after three pictures are loaded.
struct WarningCase {
  const char* name;
  std::optional<std::string> settings;  // nothing: no settings file
  bool smallPalette;
  int bitsPerPixel;
  size_t expectedBoxes;
};

class ColorWarning : public ::testing::TestWithParam<WarningCase> {
 protected:
  // The expected warning text is built from resource strings, which need the English library
  // loaded.
  void SetUp() override { controlstest::UseEnglishResources(); }
};

TEST_P(ColorWarning, ShowsAtMostOnceAndOnlyWhenSwitchedOn) {
  const WarningCase& c = GetParam();
  TempDir dir;
  if (c.settings) dir.Write("CORVEL.ini", *c.settings);
  VBitmapHandler handler(dir.PathOf("CORVEL.ini"), c.smallPalette ? &SmallPalette : &NoPalette);
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
    const std::string file = dir.Write(name, Picture(c.bitsPerPixel));
    EXPECT_NE(handler.GetBitmap(VBitmapHandler::ModuleInstance(), file.c_str(), 0), nullptr);
  }
  // Three pictures are loaded, yet a switched-on warning shows only once.
  const auto boxes = responder.MessageBoxRequests();
  ASSERT_EQ(boxes.size(), c.expectedBoxes);
  if (!boxes.empty()) {
    // The warning is two resource texts joined by a blank line.
    const std::string first = prt::VStaticLink::LoadString(11342), second = prt::VStaticLink::LoadString(11343);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(boxes[0].text, first + "\n\n" + second);
  }
}

const char* const kSwitchedOn = "[Vpanel]\nTooFewColorsMsgBox=1\n";

// The warning appears only when the key is 1, the display has a small palette, and the pictures
// are 24-bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorWarning,
    ::testing::Values(WarningCase{"SwitchedOnTrueColourOnSmallPalette", kSwitchedOn, true, 24, 1},
                      WarningCase{"SwitchedOff", "[Vpanel]\nTooFewColorsMsgBox=0\n", true, 24, 0},
                      WarningCase{"KeyAbsent", "[Vpanel]\nUpdateDelta=1\n", true, 24, 0},
                      WarningCase{"NoSettingsFile", std::nullopt, true, 24, 0},
                      WarningCase{"DisplayWithoutPalette", kSwitchedOn, false, 24, 0},
                      WarningCase{"PicturesWithColourTable", kSwitchedOn, true, 8, 0}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

TEST(ColorWarningSetting, IsReadOnce) {
  TempDir dir;
  const std::string settings = dir.Write("CORVEL.ini", "[Vpanel]\nTooFewColorsMsgBox=0\n");
  VBitmapHandler handler(settings, &SmallPalette);
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  handler.GetBitmap(VBitmapHandler::ModuleInstance(), dir.Write("a.bmp", Picture()).c_str(), 0);
  // The settings are read on the first load, so switching the warning on afterwards changes
  // nothing.
  dir.Write("CORVEL.ini", kSwitchedOn);
  handler.GetBitmap(VBitmapHandler::ModuleInstance(), dir.Write("b.bmp", Picture()).c_str(), 0);
  EXPECT_TRUE(responder.MessageBoxRequests().empty());
}

// Without a settings file of its own, the handler reads CORVEL.ini in the
// folder of the module that asks.
TEST(ColorWarningSetting, ComesFromTheFolderOfTheAskingModule) {
  controlstest::UseEnglishResources();
  TempDir dir;
  const std::string module = dir.PathOf("prtap01.so");
  // A copy of the module next to this folder's CORVEL.ini makes that file the one found through
  // the module's folder.
  std::filesystem::copy_file(PRT_RESOURCE_DIR "/prtap01.so", module);
  dir.Write("CORVEL.ini", kSwitchedOn);
  HMODULE instance = LoadLibraryA(module.c_str());
  ASSERT_NE(instance, nullptr);
  VBitmapHandler handler(std::string(), &SmallPalette);
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope(responder);
  // The settings path is empty, so the warning setting comes from the folder of the module passed
  // here.
  handler.GetBitmap(instance, dir.Write("a.bmp", Picture()).c_str(), 0);
  EXPECT_EQ(responder.MessageBoxRequests().size(), 1u);
  FreeLibrary(instance);
}

}  // namespace
