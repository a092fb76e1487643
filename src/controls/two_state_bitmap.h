// Two-state bitmap: a picture push button or switch for an integer symbol.
// "ElemBMMultiState" lines of other types become switches and displays (or,
// in the oldest files, static pictures); "ElemSW" lines are picture switches.
#pragma once

#include "controls/bitmap_symb_elem.h"

class VElem2StatesBM : public VBitmapSymbElem {
 public:
  // `tag` is "ElemSW" for the old switch, which stores no fields of its own.
  VElem2StatesBM(VElemList* list, std::istream& line, const char* tag);

  bool IsInputElement() const override { return mUserInterfaceType != VMultiBitmapWin::kMultiBMDisplayOnly; }
  const char* GetTypeTag() const override { return "ElemBMMultiState"; }

 protected:
  int CelFor(const VSymbValue& value) const override;

 private:
  void ReadFields(std::istream& line);
};
