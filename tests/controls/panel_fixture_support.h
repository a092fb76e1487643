// A host window at the screen's origin that loads one panel from a panel
// file through the panel list, as the module does, for element tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/elem.h"
#include "platform/ui/scripted_ui_responder.h"
#include "runtime/panel_list.h"

namespace controlstest {

class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a panel of the given version (300 x 200, white, colour 1 magenta)
  // holding `lines`; returns its first element.
  VElem* Load(int version, const std::string& lines);
  std::string Write(const std::string& name, const std::string& content) const;
  COLORREF Pixel(int x, int y) const;
  bool AnyPixel(const RECT& r, COLORREF color) const;

  HWND host = nullptr;
  HWND panel = nullptr;
  std::filesystem::path dir;
  std::unique_ptr<VPRTPanelList> panels = std::make_unique<VPRTPanelList>(nullptr);
  prtwin::ScriptedUiResponder responder;
  prtwin::ScopedUiResponder scope{responder};
};

}  // namespace controlstest
