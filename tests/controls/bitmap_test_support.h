// A small element kind for bitmap window tests that shows its picture in a
// VMultiBitmapWin and records what it is told, and helpers that write .bmp
// files.
#pragma once

#include "common/bmp_file.h"
#include "common/english_resources.h"
#include "common/temp_dir.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/multi_bitmap_win.h"
#include "model/elem.h"
#include "model/elem_list.h"

namespace controlstest {

struct ElemSetup {
  ElemSetup(const TRect& mRect, int mNumStates = 2, int mOnValue = 1,
            int mUserInterfaceType = VMultiBitmapWin::kMultiBMDisplayOnly, std::string mBitmapFile = std::string())
      : rect(mRect),
        numStates(mNumStates),
        onValue(mOnValue),
        userInterfaceType(mUserInterfaceType),
        bitmapFile(std::move(mBitmapFile)) {}

  TRect rect;
  int numStates;
  int onValue;
  int userInterfaceType;
  std::string bitmapFile;  // empty: the type's default bitmap
  bool transparent = false;
  const char* tag = "ElemBitmapTest";
};

// Joins the list on top; its window shows the picture of the setup.
class VBitmapTestElem : public VSymbElem {
 public:
  VBitmapTestElem(VElemList& list, const ElemSetup& setup);

  void Print(HDC dc, int x, int y) override;
  int GetIntValue() const override;
  void SendValue(const VSymbValue& v) override { sent.push_back(v.GetInteger()); }
  bool IsTransparent() const override { return transparent; }
  const char* GetTypeTag() const override { return tag; }
  void InvalidateArea(const TRect& area, bool erase) override;

  VMultiBitmapWin& Window() { return *window; }
  // The window's place on the screen (the panel sits at the origin).
  POINT ScreenPoint(int xInWindow, int yInWindow) const { return POINT{mX + xInWindow, mY + yInWindow}; }

  bool transparent;
  const char* tag;
  int value = 0;
  int prints = 0;
  mutable int valueQueries = 0;
  std::vector<int> sent;
  std::vector<TRect> invalidated;
  std::unique_ptr<VMultiBitmapWin> window;
};

using commontest::BmpFile;
using commontest::SolidCelsBmp;
using commontest::TempDir;
using commontest::UseEnglishResources;

}  // namespace controlstest
