// Panels with hosted controls, loaded through the panel list into a host
// window (controlstest::PanelFixture) with the runtime's control
// containment: the sample and the faulty control libraries lie beside the
// panel file with their descriptions, and a description names further
// controls over the same libraries for single tests.
#pragma once

#include <string>

#include "activex/elem_ocx.h"
#include "activex/occ_manager.h"
#include "panel_fixture_support.h"

namespace activextest {

constexpr const char* kFaultyLibrary = PRT_FAULTY_LIBRARY;

// Description lines of one control, numbered `number` in a file of
// IniFileFormatVersion 3.
std::string ControlSections(int number, const std::string& name, const std::string& clsid,
                            const std::string& functions, bool initStorage = false);

// The functions of a bar gauge whose value is a real, for ControlSections;
// `useRetVal` 0 reads the value back at every change.
std::string GaugeFunctions(int number, int useRetVal = 1);

class ActiveXPanel : public controlstest::PanelFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A description file beside the panel: one library, its controls'
  // sections as ControlSections gives them.
  void Describe(const std::string& file, const std::string& library, int count, const std::string& controls);
  // Loads a version 20 panel of `lines`, with `sections` after the element
  // lines; returns its first element.
  VElem* LoadPanel(const std::string& lines, const std::string& sections = {});
  // The wrapper of a loaded ActiveX element.
  static VOCXWrapper* WrapperOf(VElem* element);
  // The loaded panel's elements, bottom first.
  std::vector<VElem*> Elements() const;
  // A left click at panel point (x, y).
  void Click(int x, int y);
  // The message boxes of the control manager shown so far.
  int ManagerBoxes() const;

  VOccManager occManager;
};

}  // namespace activextest
