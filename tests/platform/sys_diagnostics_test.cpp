/*
 * Checks the diagnostic reporting path: while a RecordingDiagnostics object lives, it is the
 * installed listener. It receives each reported Diagnostic with all five fields intact and makes
 * DiagnosticsWanted true. With no listener a report is dropped, and listeners nest so that ending
 * one puts back the one before it.
 */
#include <gtest/gtest.h>

#include "common/recording_diagnostics.h"
#include "prtwin/diagnostics.h"

namespace {

using prtwin::Diagnostic;
using prtwin::DiagnosticSeverity;
using commontest::RecordingDiagnostics;

Diagnostic MissingPicture() { return Diagnostic{DiagnosticSeverity::Warning, "a.tvp", 4, "logo", "no picture"}; }

TEST(SysDiagnostics, ReportsReachTheInstalledListenerWhole) {
  RecordingDiagnostics listener;
  EXPECT_TRUE(prtwin::DiagnosticsWanted());
  prtwin::ReportDiagnostic(MissingPicture());
  ASSERT_EQ(listener.heard.size(), 1u);
  const Diagnostic& heard = listener.heard[0];
  EXPECT_EQ(heard.severity, DiagnosticSeverity::Warning);
  EXPECT_EQ(heard.file, "a.tvp");
  EXPECT_EQ(heard.line, 4);
  EXPECT_EQ(heard.element, "logo");
  EXPECT_EQ(heard.message, "no picture");
}

TEST(SysDiagnostics, NothingIsWantedWithoutAListener) {
  EXPECT_FALSE(prtwin::DiagnosticsWanted());
  prtwin::ReportDiagnostic(MissingPicture());  // goes nowhere
}

// The first report reaches only inner. Once inner's scope ends, the second reaches outer, which
// therefore holds one report, not two.
TEST(SysDiagnostics, AListenerGivesBackTheOneBeforeIt) {
  RecordingDiagnostics outer;
  {
    RecordingDiagnostics inner;
    prtwin::ReportDiagnostic(MissingPicture());
    EXPECT_EQ(inner.heard.size(), 1u);
  }
  prtwin::ReportDiagnostic(MissingPicture());
  EXPECT_EQ(outer.heard.size(), 1u);
}

}  // namespace
