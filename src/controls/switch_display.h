// Switch and display: a picture strip of any number of states showing an
// integer symbol, which a switch also sets when clicked. Old files' "ElemBM"
// lamps and "ElemBMMultiState" multi-state pictures are read as this kind.
#pragma once

#include "controls/bitmap_symb_elem.h"

class VElemSAD : public VBitmapSymbElem {
 public:
  // `tag` is the line's tag: "ElemBM" and "ElemBMMultiState" lines carry
  // the fields of those old kinds.
  VElemSAD(VElemList* list, std::istream& line, const char* tag);

  bool IsInputElement() const override { return mIsSwitch; }
  const char* GetTypeTag() const override { return "ElemSwitchAndDisplay"; }

  bool IsDisplay() const { return mIsDisplay; }

 protected:
  int CelFor(const VSymbValue& value) const override;
  bool IgnoresEnabling() const override { return mIsDisplay; }

 private:
  void ReadFields(std::istream& line);
  void ReadConvertedFields(std::istream& line, bool lamp);

  bool mTwoState = false;
  bool mMultiState = false;
  bool mIsSwitch = false;
  bool mIsDisplay = false;
};
