// The one panel for control tests: a host window at the screen's origin that
// loads a panel from a panel file through the panel list, as the module does.
// Elements come from the file's lines, or are made in code on the loaded
// panel's list.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/temp_dir.h"
#include "model/elem.h"
#include "model/elem_list.h"
#include "platform/ui/scripted_ui_responder.h"
#include "recording_host_support.h"
#include "runtime/panel_list.h"

namespace controlstest {

class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a panel of the given version (300 x 200, in color1 and color2)
  // holding `lines`; returns its first element.
  VElem* Load(int version, const std::string& lines);
  // The loaded panel's element list.
  VElemList& List() const;
  // Writes a file beside the panel; returns its path.
  std::string Write(const std::string& name, const std::string& content) const { return dir.Write(name, content); }
  COLORREF Pixel(int x, int y) const;
  bool AnyPixel(const RECT& r, COLORREF color) const;

  // The panel's colours: 1 is the key of transparent pictures, 2 the
  // background. A test sets them before it loads.
  COLORREF color1 = RGB(255, 0, 255);
  COLORREF color2 = RGB(255, 255, 255);
  HWND host = nullptr;
  // Answers every symbol a loaded panel asks for.
  RecordingHost symbols;
  HWND panel = nullptr;
  commontest::TempDir dir;
  std::unique_ptr<VPRTPanelList> panels = std::make_unique<VPRTPanelList>(nullptr);
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope{responder};
};

}  // namespace controlstest
