/*
 * Builds the description texts that name hosted controls, and runs the panel fixture around them.
 * SetUp places the sample and faulty libraries and the sample description beside the panel file
 * before any test loads a panel. TearDown switches control containment off and destroys the two
 * control manager singletons. The remaining members load panels, find an element's control
 * wrapper, inject clicks and count the control manager's message boxes, all against the one loaded
 * panel.
 */
#include "activex_panel_support.h"

#include <filesystem>

#include "activex/control_test_support.h"
#include "activex/ocx_manager.h"
#include "activex/ocx_storage_manager.h"
#include "common/english_resources.h"
#include "prtwin/input_injection.h"

namespace activextest {

std::string ControlSections(int number, const std::string& name, const std::string& clsid,
                            const std::string& functions, bool initStorage) {
  // For number 1 and name "Lamp" the text starts "[control1]\nName=Lamp\nCLSID=" and ends
  // "InitStorage=0\n". `functions` follows unchanged, so its section numbers must match `number`.
  return "[control" + std::to_string(number) + "]\nName=" + name + "\nCLSID=" + clsid +
         "\nInitStorage=" + (initStorage ? "1" : "0") + "\n" + functions;
}

std::string GaugeFunctions(int number, int useRetVal) {
  const std::string control = "[control" + std::to_string(number);
  // Three sections share the one number: a set function whose only parameter carries the value, a
  // get function returning a real, and the change event with one real return value.
  return control + "_SetPropFunc]\nName=Value\nNumberOfParameters=1\nparameter1_type=VT_R8\nValExchangeParameter=1\n" +
         control + "_GetPropFunc]\nName=Value\nNumberOfParameters=0\nRetVal_type=VT_R8\n" + control +
         "_ChangeEvent]\nName=Change\nNumberOfRetVals=1\nRetVal1_type=VT_R8\nUseRetVal=" + std::to_string(useRetVal) +
         "\n";
}

void ActiveXPanel::SetUp() {
  PanelFixture::SetUp();
  commontest::UseEnglishResources();
  AfxEnableControlContainer(&occManager);
  for (const char* library : {kSampleLibrary, kFaultyLibrary})
    std::filesystem::create_symlink(library, dir.Path() / std::filesystem::path(library).filename());
  std::filesystem::copy_file(kSampleDescription, dir.Path() / "SampleControls.ini");
}

void ActiveXPanel::TearDown() {
  PanelFixture::TearDown();
  AfxEnableControlContainer(nullptr);
  VOCXManager::DestroyInstance();
  VOCXStorageManager::DestroyInstance();
}

void ActiveXPanel::Describe(const std::string& file, const std::string& library, int count,
                            const std::string& controls) {
  // `count` is written as given, not counted from `controls`.
  dir.Write(file, "[general]\nLibraryName=" + library + "\nNumberOfStandardControls=" + std::to_string(count) +
                      "\n" + controls);
}

VElem* ActiveXPanel::LoadPanel(const std::string& lines, const std::string& sections) {
  // The "@" separator line is added only when there are sections, so a panel without them has
  // element lines only.
  return Load(20, sections.empty() ? lines : lines + "@\n" + sections);
}

VOCXWrapper* ActiveXPanel::WrapperOf(VElem* element) {
  // The two element template kinds are tried in turn; any other element gives null.
  if (auto* shown = dynamic_cast<VOCXElement<VElem>*>(element)) return shown->GetWrapper();
  if (auto* bound = dynamic_cast<VOCXElement<VSymbElem>*>(element)) return bound->GetWrapper();
  return nullptr;
}

std::vector<VElem*> ActiveXPanel::Elements() const {
  std::vector<VElem*> elements;
  List().ForEach([&elements](VElem& element) { elements.push_back(&element); });
  return elements;
}

void ActiveXPanel::Click(int x, int y) {
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, POINT{x, y});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, POINT{x, y});
  // Pumping lets the panel handle both injected messages before the click returns.
  prtwin::PumpMessages();
}

int ActiveXPanel::ManagerBoxes() const {
  int boxes = 0;
  for (const prtwin::MessageBoxRequest& request : responder.MessageBoxRequests())
    if (request.caption == VOCXManager::kErrorCaption) ++boxes;
  return boxes;
}

}  // namespace activextest
