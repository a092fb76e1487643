/*
 * Tests that panel warnings and problems carry the file and line of the VReadingPosition currently
 * in scope. An explicit line replaces the position's line. Positions nest, and the outer one
 * returns when the inner one ends. With no position in scope, the file is empty and the line is 0.
 */
#include "support/panel_diagnostics.h"

#include <gtest/gtest.h>

#include "common/recording_diagnostics.h"

namespace {

using prtwin::DiagnosticSeverity;
using commontest::RecordingDiagnostics;

TEST(PanelDiagnostics, AProblemWhileReadingNamesTheFileAndTheLineBeingRead) {
  RecordingDiagnostics listener;
  prt::VReadingPosition position("panels/a.tvp");
  position.SetLine(7);
  prt::ReportPanelWarning("lamp", "picture missing");
  prt::ReportPanelWarning("button", "target missing", 9);
  prt::ReportPanelProblem(DiagnosticSeverity::Error, "cannot open", std::string(), 0);
  ASSERT_EQ(listener.heard.size(), 3u);
  EXPECT_EQ(listener.heard[0].file, "panels/a.tvp");
  EXPECT_EQ(listener.heard[0].line, 7);
  EXPECT_EQ(listener.heard[0].element, "lamp");
  EXPECT_EQ(listener.heard[0].severity, DiagnosticSeverity::Warning);
  EXPECT_EQ(listener.heard[1].line, 9);
  EXPECT_EQ(listener.heard[2].line, 0);
  EXPECT_EQ(listener.heard[2].severity, DiagnosticSeverity::Error);
}

TEST(PanelDiagnostics, OutsideReadingAProblemHasNoPosition) {
  RecordingDiagnostics listener;
  {
    prt::VReadingPosition outer("a.tvp");
    outer.SetLine(3);
    {
      prt::VReadingPosition inner("b.tvp");
      prt::ReportPanelWarning("x", "inner");
    }
    prt::ReportPanelWarning("x", "outer again");
  }
  prt::ReportPanelWarning("x", "after", 5);
  ASSERT_EQ(listener.heard.size(), 3u);
  EXPECT_EQ(listener.heard[0].file, "b.tvp");
  EXPECT_EQ(listener.heard[1].file, "a.tvp");
  EXPECT_EQ(listener.heard[1].line, 3);
  EXPECT_EQ(listener.heard[2].file, "");
  EXPECT_EQ(listener.heard[2].line, 0);
}

}  // namespace
