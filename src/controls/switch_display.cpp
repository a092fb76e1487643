/*
 * Reads ElemSwitchAndDisplay lines, and lines of the old ElemBM and ElemBMMultiState tags, into a
 * VElemSAD. It fills the state count, bitmap file, on value and interface type before the window
 * is shown. CelFor then picks which picture of the strip a symbol value shows, counting cels from
 * 1.
 */
#include "controls/switch_display.h"

#include <cstring>

#include "model/elem_factory.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "velsad";
constexpr const char* kLampPicture = "disp_2.bmp";

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char* tag) {
  return new VElemSAD(&list, line, tag);
}

const bool kRegistered = RegisterElementKind("ElemSwitchAndDisplay", &Build);
const bool kRegisteredLamp = RegisterElementKind("ElemBM", &Build);

}  // namespace

VElemSAD::VElemSAD(VElemList* list, std::istream& line, const char* tag) : VBitmapSymbElem(list, line) {
  // Both old tags take the converted path; only ElemBM is a lamp.
  const bool lamp = tag && std::strcmp(tag, "ElemBM") == 0;
  if (lamp || (tag && std::strcmp(tag, "ElemBMMultiState") == 0))
    ReadConvertedFields(line, lamp);
  else
    ReadFields(line);
  ShowWindow(line);
}

void VElemSAD::ReadFields(std::istream& line) {
  line >> mNumStates >> std::ws;
  mBitmapFile.ReadFrom(line, true);
  line >> mOnValue >> std::ws >> mUserInterfaceType;
  line >> mTwoState >> mMultiState >> mIsSwitch >> mIsDisplay >> mTransparent;
  // The current kind admits kSwitch and kMultiBMLeftOnly; the converted path admits kStaticBitmap
  // instead.
  PRT_CHECK_DATA((mUserInterfaceType == VMultiBitmapWin::kMultiBMDisplayOnly) ||
                 (mUserInterfaceType == VMultiBitmapWin::kMultiBMLeftRightToggle) ||
                 (mUserInterfaceType == VMultiBitmapWin::k2StateBMPushButton) ||
                 (mUserInterfaceType == VMultiBitmapWin::kSwitch)||
                 (mUserInterfaceType == VMultiBitmapWin::kMultiBMLeftOnly));
}

// The old kinds store less; the rest follows from the state count and the
// type.
void VElemSAD::ReadConvertedFields(std::istream& line, bool lamp) {
  if (lamp) {
    // A lamp line holds only its on value; it is always a two-state display of the fixed lamp
    // picture.
    line >> mOnValue;
    mUserInterfaceType = VMultiBitmapWin::kMultiBMDisplayOnly;
    mNumStates = 2;
    mBitmapFile.Assign(kLampPicture);
  } else {
    line >> mNumStates >> std::ws;
    mBitmapFile.ReadFrom(line, true);
    line >> std::ws >> mUserInterfaceType;
    mOnValue = 1;
  }
  mTransparent = false;
  // Example: an old three-state picture of type kMultiBMLeftRightToggle becomes a multi-state
  // switch.
  mTwoState = mNumStates == 2;
  mMultiState = !mTwoState;
  mIsDisplay = mUserInterfaceType == VMultiBitmapWin::kMultiBMDisplayOnly;
  mIsSwitch = !mIsDisplay;
  PRT_CHECK_DATA((mUserInterfaceType == VMultiBitmapWin::kMultiBMDisplayOnly) ||
                 (mUserInterfaceType == VMultiBitmapWin::kMultiBMLeftRightToggle)||
                 (mUserInterfaceType == VMultiBitmapWin::k2StateBMPushButton)||
                 (mUserInterfaceType == VMultiBitmapWin::kStaticBitmap));
}

int VElemSAD::CelFor(const VSymbValue& value) const {
  const int32_t v = value.GetInteger();
  // For two-state strips a non-numeric value shows cel 1 if mOnValue is nonzero, else cel 2, and a
  // non-negative value shows cel 2 only when it equals the on value.
  if (mNumStates == 2 && !IsNumeric(value)) return mOnValue != 0 ? 1 : 2;
  if (mNumStates == 2 && v >= 0) return v == int32_t(mOnValue) ? 2 : 1;
  // Otherwise value v shows cel v + 1, capped at the last cel, so with 4 states 2 shows cel 3 and
  // 9 shows cel 4; negative or non-numeric values show cel 1.
  if (v < 0 || !IsNumeric(value)) return 1;
  return v >= mNumStates ? mNumStates : v + 1;
}
