// A small symbol element for the model's tests, and helpers to write panel
// files and read them with it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/elem.h"
#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "common/english_resources.h"
#include "common/temp_dir.h"

namespace modeltest {

// "ElemTest x y w h [name] reference [min max mode] marker": a symbol
// element that records what happens to it. The trailing marker int lets a
// line be cut short.
class VElemTest : public VSymbElem {
 public:
  VElemTest(VElemList* list, std::istream& line);
  VElemTest(VElemList* list, int x, int y, int w, int h, std::string reference);
  ~VElemTest() override;

  void Print(HDC, int, int) override {}
  void OnAboveRange() override { events.push_back("above"); }
  void OnBelowRange() override { events.push_back("below"); }
  void OnInRange() override { events.push_back("in"); }
  void AfterRead() override { events.push_back("afterRead"); }
  void OnSymbolValue(const VSymbValue& value) override;
  bool IsTransparent() const override { return transparent; }
  void Repaint() override { events.push_back("repaint"); }
  const char* GetTypeTag() const override { return "ElemTest"; }

  using VSymbElem::RunRangeMonitor;
  void SetRange(double minimum, double maximum, int mode) {
    mFileMinimum = minimum;
    mFileMaximum = maximum;
    mRangeMode = mode;
    RecomputeRange();
  }

  int marker = 0;
  bool transparent = false;
  std::vector<std::string> events;
  std::vector<VSymbValue> values;
  static int destroyed;
};

// A table holding only the test kind.
std::span<const VTagRow> TestTable();
VElemFactory TestFactory();

using commontest::TempDir;
using commontest::UseEnglishResources;

}  // namespace modeltest
