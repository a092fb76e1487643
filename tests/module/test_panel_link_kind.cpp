// An element kind that exists only in the test build of the module: it
// names another panel file, as a panel control button does, and reports a
// warning of its own when that file does not exist.
//   ElemTestPanelLink x y w h name FILE-RECORD
#include "model/elem.h"
#include "model/elem_factory.h"
#include "support/file_name.h"
#include "support/panel_diagnostics.h"

namespace {

class VElemTestPanelLink : public VElem {
 public:
  VElemTestPanelLink(VElemList* list, std::istream& line) : VElem(list, line) {
    mPanelFile.ReadFrom(line, true);
    if (line && !mPanelFile.IsFile())
      prt::ReportPanelWarning(GetName(), "cannot find panel file \"" + mPanelFile.GetName() + "\"");
  }

  void Print(HDC, int, int) override {}
  const char* GetTypeTag() const override { return "ElemTestPanelLink"; }

 private:
  prt::VBasedFileName mPanelFile;
};

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemTestPanelLink(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemTestPanelLink", &Build);

}  // namespace
