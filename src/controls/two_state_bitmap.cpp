/*
 * Registers the builders for ElemBMMultiState and ElemSW lines and reads two-state bitmaps. In
 * these, the on value shows its own cel when the strip has one, else cel 2, and every other value
 * shows cel 1. An ElemBMMultiState line is first read as a two-state bitmap from a copy of the
 * line. It is then replaced by a static bitmap or a switch-and-display when its fields call for
 * it.
 */
#include "controls/two_state_bitmap.h"

#include <cstring>
#include <sstream>

#include "controls/static_bitmap.h"
#include "controls/switch_display.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/read_version.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "vel2stbm";
constexpr const char* kSwitchPicture = "swvbx_2.bmp";
constexpr size_t kRestLimit = 299;

// An old multi-state picture stays a two-state bitmap only as a push button
// or a switch; other types are switches and displays, and in the oldest
// files a line without a reference is a static picture.
VElem* BuildMultiState(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  // The rest of the line is kept as a string so that each candidate element can read it again from
  // its start.
  const std::string rest = ReadRestOfLine(line, kRestLimit);
  std::istringstream twoStateLine(rest);
  auto* twoState = new VElem2StatesBM(&list, twoStateLine, "ElemBMMultiState");
  // A version 3 or older line with no reference is a static picture, so the trial element is
  // removed and the line is read again as ElemSBM.
  if (gReadinVersion <= 3 && twoState->GetReference().empty()) {
    list.Remove(twoState, true);
    std::istringstream pictureLine(rest);
    return ReadThroughCopy(pictureLine, line, new VElemSBM(&list, pictureLine));
  }
  const int type = twoState->GetUserInterfaceType();
  // Only push buttons and switches stay; the trial element keeps the copy it read.
  if (type == VMultiBitmapWin::k2StateBMPushButton || type == VMultiBitmapWin::kSwitch)
    return ReadThroughCopy(twoStateLine, line, twoState);
  // Every other type is removed and read again as a switch and display, through that kind's
  // converted path.
  list.Remove(twoState, true);
  std::istringstream switchLine(rest);
  return ReadThroughCopy(switchLine, line, new VElemSAD(&list, switchLine, "ElemBMMultiState"));
}

VElem* BuildSwitch(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char* tag) {
  return new VElem2StatesBM(&list, line, tag);
}

const bool kRegistered = RegisterElementKind("ElemBMMultiState", &BuildMultiState);
const bool kRegisteredSwitch = RegisterElementKind("ElemSW", &BuildSwitch);

}  // namespace

VElem2StatesBM::VElem2StatesBM(VElemList* list, std::istream& line, const char* tag) : VBitmapSymbElem(list, line) {
  if (tag && std::strcmp(tag, "ElemSW") == 0) {
    // ElemSW lines hold no fields of their own: the element is always a transparent switch with
    // the fixed switch picture.
    mUserInterfaceType = VMultiBitmapWin::kSwitch;
    mBitmapFile.Assign(kSwitchPicture);
    mTransparent = true;
  } else {
    ReadFields(line);
  }
  ShowWindow(line);
}

void VElem2StatesBM::ReadFields(std::istream& line) {
  // From version 9 on, the first number is the on value; before that it is the state count.
  if (gReadinVersion >= 9)
    line >> mOnValue >> std::ws;
  else
    line >> mNumStates >> std::ws;
  mBitmapFile.ReadFrom(line, true);
  line >> std::ws >> mUserInterfaceType;
  PRT_CHECK_DATA((mUserInterfaceType == VMultiBitmapWin::kMultiBMDisplayOnly) ||
                 (mUserInterfaceType == VMultiBitmapWin::kMultiBMLeftRightToggle) ||
                 (mUserInterfaceType == VMultiBitmapWin::k2StateBMPushButton) ||
                 (mUserInterfaceType == VMultiBitmapWin::kSwitch));
  if (gReadinVersion >= 8) line >> mTransparent;
}

// The on value shows its own state when the strip has one, else the second.
int VElem2StatesBM::CelFor(const VSymbValue& value) const {
  const int32_t v = value.GetInteger();
  if (v != int32_t(mOnValue)) return 1;
  // Example: on value 2 with 3 states shows cel 3, while on value 5 with 3 states shows cel 2, the
  // strip having no sixth cel.
  return (!IsNumeric(value) || v >= 0) && v < mNumStates ? v + 1 : 2;
}
