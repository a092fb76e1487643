// Meters read from panel files into real panels: the needle over what lies
// beneath, the update delta, and updates collected into timed repaints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "controls/meter.h"
#include "controls/panel_settings.h"
#include "model/named_value.h"
#include "panel_fixture_support.h"
#include "prtwin/clock.h"
#include "prtwin/input_injection.h"

namespace {

// Loads VElemMeter elements through the PanelFixture and checks how each file version's fields are
// read. It also checks where the needle's tip and tail land for a value and when the meter window
// repaints. Values enter through Show, which calls OnSymbolValue, or through ApplyNamedValue.
// GetTip, GetLastDrawnValue, GetUpdateRect and pixels read back tell what was drawn. UseSettings
// writes a [Vpanel] settings file and the manual clock steps timed repaints; TearDown clears both
// before the fixture's own teardown, so later tests start from the defaults. kRed is the needle
// colour the lines give as 255 0 0, and kWhite is the background.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Meter : public controlstest::PanelFixture {
 protected:
  void TearDown() override {
    prt::SetPanelSettingsFile("");
    prtwin::UseManualClock(false);
    PanelFixture::TearDown();
  }
  // The keys are written under a [Vpanel] section in the test directory.
  void UseSettings(const std::string& keys) { prt::SetPanelSettingsFile(dir.Write("CORVEL.ini", "[Vpanel]\n" + keys)); }
  // A red style-0 needle over the top half (-90..90) of a 200 x 120 window:
  // centre (100, 100), needle length 95. With pi taken as 3.1416 and the ends
  // truncated, the needle at the maximum ends at x = 194.
  // Range monitoring is off unless `rangeMode` says otherwise; the range
  // colours are blue above, green below.
  VElemMeter* LoadTopHalf(int valueType = 1, const std::string& rest = "0 0 16711680 65280", int rangeMode = 0) {
    // After the reference come range minimum 0, maximum 100 and the range mode. Then follow the
    // value type, angles -90..90, minimum 0, maximum 100, style 0, a 1, the needle colour 255 0 0
    // and a 0. rest starts with the needle after-point and ends with the above-max and below-min
    // colours.
    return dynamic_cast<VElemMeter*>(Load(20, "ElemMeter 0 0 200 120 m EnvVar:M 0 100 " + std::to_string(rangeMode) +
                                                  " " + std::to_string(valueType) +
                                                  " -90 90 0 100 0 1 255 0 0 " + rest + "\n"));
  }
  void Show(VElemMeter* meter, double v) { meter->OnSymbolValue(VSymbValue(v)); }
};

struct MeterLine {
  int version;
  const char* fields;  // after the reference (and range for version 18 on)
  int valueType, start, end;
  double minimum, maximum;
  int style;
  COLORREF needle;
  int afterPoint;
  COLORREF aboveMax, belowMin;
};

class MeterReading : public controlstest::PanelFixture, public ::testing::WithParamInterface<MeterLine> {};

TEST_P(MeterReading, FieldsFollowTheFileVersion) {
  const MeterLine& c = GetParam();
  std::string line = "ElemMeter 5 5 100 100 ";
  // Version 20 has a name and a range, versions 18 and 19 only a range, and older files just the
  // bare name.
  line += c.version >= 20 ? "m EnvVar:M 0 10 3 " : c.version >= 18 ? "EnvVar:M 0 10 3 " : "M ";
  auto* meter = dynamic_cast<VElemMeter*>(Load(c.version, line + c.fields + "\n"));
  ASSERT_NE(meter, nullptr);
  const VMeterWinData& d = meter->GetDescription();
  EXPECT_EQ(meter->GetValueType(), c.valueType);
  EXPECT_EQ(d.mStartAngle, c.start);
  EXPECT_EQ(d.mEndAngle, c.end);
  EXPECT_EQ(d.mMinimum, c.minimum);
  EXPECT_EQ(d.mMaximum, c.maximum);
  EXPECT_EQ(d.mNeedleStyle, c.style);
  EXPECT_EQ(d.mNeedleColour, c.needle);
  EXPECT_EQ(d.mNeedleAfterPoint, c.afterPoint);
  EXPECT_EQ(meter->GetAboveMaxColour(), c.aboveMax);
  EXPECT_EQ(meter->GetBelowMinColour(), c.belowMin);
  EXPECT_EQ(meter->GetReference(), "EnvVar:M");
  EXPECT_STREQ(meter->GetTypeTag(), "ElemMeter");
  EXPECT_STREQ(meter->GetWindowClassName(), "MeterWin");
  EXPECT_TRUE(meter->IsTransparent());
}

INSTANTIATE_TEST_SUITE_P(
    Versions, MeterReading,
    ::testing::Values(
        // Colours are taken modulo 256; files before 18 keep the default range colours.
        MeterLine{14, "0 -45 225 0 100 3 7 256 257 258 25 1", 0, -45, 225, 0, 100, 3, RGB(0, 1, 2), 25, 0x0000FF,
                  0xFF0000},
        MeterLine{18, "1 -90 90 -1.5 2.5 5 1 0 128 0 50 0 65280 255", 1, -90, 90, -1.5, 2.5, 5, RGB(0, 128, 0), 50,
                  0x00FF00, 0x0000FF},
        MeterLine{20, "1 0 180 0 1e3 7 1 1 2 3 100 1 1 2", 1, 0, 180, 0, 1000, 7, RGB(1, 2, 3), 100, 1, 2}));

TEST_F(Meter, ACutShortLineLeavesNoMeter) {
  // The line lacks its last four fields.
  EXPECT_EQ(Load(20, "ElemMeter 0 0 100 100 m EnvVar:M 0 10 3 1 -90 90 0 100 0 1 255 0\n"), nullptr);
  EXPECT_EQ(responder.MessageBoxRequests().size(), 1u);
}

TEST_F(Meter, TheNeedleEndsWhereTheValuePointsIt) {
  VElemMeter* meter = LoadTopHalf();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->GetWindow()->GetCentre(), TPoint(100, 100));
  struct Probe {
    double value;
    TPoint tip, onNeedle;
  };
  // Value 50 is midway in 0..100, so the needle points straight up, 95 pixels to (100, 5). 100 and
  // 0 reach the two ends, and onNeedle lies 5 pixels in from each tip.
  const Probe probes[] = {{50, {100, 5}, {100, 10}}, {100, {194, 100}, {190, 100}}, {0, {5, 100}, {10, 100}}};
  for (const Probe& p : probes) {
    Show(meter, p.value);
    EXPECT_EQ(meter->GetWindow()->GetTip(), p.tip) << p.value;
    EXPECT_EQ(Pixel(p.onNeedle.x, p.onNeedle.y), kRed) << p.value;
  }
  // Each new needle erases the previous one.
  EXPECT_EQ(Pixel(100, 10), kWhite);  // earlier needles are gone
  EXPECT_EQ(Pixel(190, 100), kWhite);
}

TEST_F(Meter, AChangeWithinTheUpdateDeltaRepaintsNothing) {
  UseSettings("UpdateDelta=10\n");
  auto* meter = dynamic_cast<VElemMeter*>(
      Load(20, "ElemMeter 0 0 200 200 m EnvVar:M 0 0 0 1 -45 225 0 100 0 1 255 0 0 0 0 0 0\n"));
  ASSERT_NE(meter, nullptr);
  VMeterWin* window = meter->GetWindow();
  // The range of 100 over a sweep of 270 degrees gives a delta of about 0.37. A change of 0.2
  // stays under it and 0.5 goes over it.
  EXPECT_NEAR(window->GetUpdateDelta(), 100.0 / 270, 1e-12);
  Show(meter, 50);
  // Pumping paints the value 50, so the update rectangle is empty before the next change.
  prtwin::PumpMessages();
  const TPoint tip = window->GetTip();
  Show(meter, 50.2);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(window->GetHandle(), &update, FALSE));
  EXPECT_EQ(window->GetTip(), tip);
  Show(meter, 50.5);
  EXPECT_TRUE(GetUpdateRect(window->GetHandle(), &update, FALSE));
  EXPECT_EQ(window->GetLastDrawnValue(), 50.5);
}

TEST_F(Meter, EveryChangeRedrawsWithTheDefaultDelta) {
  VElemMeter* meter = LoadTopHalf();
  // Without the setting the delta is 0, so even a change of 0.001 is drawn.
  EXPECT_EQ(meter->GetWindow()->GetUpdateDelta(), 0.0);
  Show(meter, 0.001);
  EXPECT_EQ(meter->GetWindow()->GetLastDrawnValue(), 0.001);
}

TEST_F(Meter, ValuesOutsideTheRangeDrawAtItsEnds) {
  VElemMeter* meter = LoadTopHalf();
  // 250 is drawn at the maximum, and -3 at the minimum.
  Show(meter, 250);
  EXPECT_EQ(meter->GetWindow()->GetTip(), TPoint(194, 100));
  prtwin::PumpMessages();
  Show(meter, 250);  // the same value again draws nothing
  RECT update;
  EXPECT_FALSE(GetUpdateRect(meter->GetWindow()->GetHandle(), &update, FALSE));
  Show(meter, -3);
  EXPECT_EQ(meter->GetWindow()->GetTip(), TPoint(5, 100));
}

TEST_F(Meter, AnIntegerMeterDrawsWholeNumbers) {
  VElemMeter* meter = LoadTopHalf(0);
  Show(meter, 49.9);  // truncated to 49
  EXPECT_EQ(meter->GetWindow()->GetLastDrawnValue(), 49);
  Show(meter, 49.2);  // still 49: nothing to draw
  EXPECT_EQ(meter->GetIntValue(), 49);
  EXPECT_EQ(meter->GetValue().GetType(), VSymbValue::kTypeInteger);
  meter->OnSymbolValue(VSymbValue(VSymbValue::kTypeString, "7", 1));  // a text reads as 0
  EXPECT_EQ(meter->GetWindow()->GetLastDrawnValue(), 0);
}

TEST_F(Meter, AMeterOfAnotherValueTypeDrawsNothing) {
  // Value type 2 is neither integer nor floating, so nothing is drawn and the last drawn value
  // stays 0.
  VElemMeter* meter = LoadTopHalf(2);
  Show(meter, 50);
  EXPECT_EQ(meter->GetWindow()->GetLastDrawnValue(), 0);
}

struct TailCase {
  int afterPoint;
  int tailLength;
};

class MeterTail : public Meter, public ::testing::WithParamInterface<TailCase> {};

TEST_P(MeterTail, TailLengthFollowsThePercentage) {
  ::testing::internal::CaptureStderr();
  // After-point first, then zeros for the remaining fields and both range colours.
  VElemMeter* meter = LoadTopHalf(1, std::to_string(GetParam().afterPoint) + " 0 0 0");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(meter, nullptr);
  const TPoint c = meter->GetWindow()->GetCentre(), tail = meter->GetWindow()->GetTail();
  // Distance from centre to tail, summed along x and y. Values over 100 draw like 100 and report
  // the failed check on stderr.
  EXPECT_EQ(std::abs(tail.x - c.x) + std::abs(tail.y - c.y), GetParam().tailLength);
  EXPECT_EQ(reported.find("meterWinData.mNeedleAfterPoint <= 100") != std::string::npos,
            GetParam().afterPoint > 100);
}

INSTANTIATE_TEST_SUITE_P(Percentages, MeterTail,
                         ::testing::Values(TailCase{0, 0}, TailCase{50, 94}, TailCase{100, 94}, TailCase{150, 94},
                                           TailCase{20, 22}));

TEST_F(Meter, OutOfRangeValuesDrawTheNeedleInTheirColours) {
  // Range mode 3 colours the needle blue above 100 and green below 0.
  VElemMeter* meter = LoadTopHalf(1, "0 0 16711680 65280", 3);  // range 0..100 from the file
  meter->SymbolAttached();
  EnableWindow(meter->GetWindow()->GetHandle(), TRUE);  // no host here to know the symbol
  Show(meter, 120);
  EXPECT_EQ(Pixel(190, 100), RGB(0, 0, 255));
  Show(meter, -5);
  EXPECT_EQ(Pixel(10, 100), RGB(0, 255, 0));
  Show(meter, 50);
  EXPECT_EQ(Pixel(100, 10), kRed);
}

TEST_F(Meter, TheDialBeneathShowsThroughAroundTheNeedle) {
  // The static text beneath is painted green, which shows at (60, 60) away from the needle.
  auto* dial = Load(20,
                    "ElemST 0 0 200 120 dial 0 0 65280 0 -12 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"\"\n"
                    "ElemMeter 0 0 200 120 m EnvVar:M 0 100 3 1 -90 90 0 100 0 1 255 0 0 0 0 255 16711680\n");
  ASSERT_NE(dial, nullptr);
  auto* meter = dynamic_cast<VElemMeter*>(dial->mNext);
  ASSERT_NE(meter, nullptr);
  Show(meter, 50);
  EXPECT_EQ(Pixel(100, 10), kRed);
  EXPECT_EQ(Pixel(60, 60), RGB(0, 255, 0));
}

TEST_F(Meter, CollectedUpdatesArePaintedWhenTheTimerRunsOut) {
  prtwin::UseManualClock(true);
  // With this setting, updates following a painted one are collected and painted when kCollectMs
  // runs out.
  UseSettings("UpdateMeterWindow=1\n");
  VElemMeter* meter = LoadTopHalf();
  Show(meter, 50);  // painted at once
  EXPECT_EQ(Pixel(100, 10), kRed);
  Show(meter, 100);
  Show(meter, 0);
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(100, 10), kRed);  // the burst waits for the timer
  EXPECT_EQ(Pixel(10, 100), kWhite);
  prtwin::AdvanceClock(VMeterWin::kCollectMs);
  // Only the last collected value, 0, is painted: the needle points left.
  prtwin::PumpMessages();
  EXPECT_EQ(Pixel(10, 100), kRed);
  EXPECT_EQ(Pixel(100, 10), kWhite);
  EXPECT_TRUE(meter->GetWindow()->IsCollecting());
  // A period without updates ends collecting, and the next value is painted at once.
  prtwin::AdvanceClock(VMeterWin::kCollectMs);  // a quiet period ends the collecting
  prtwin::PumpMessages();
  EXPECT_FALSE(meter->GetWindow()->IsCollecting());
  Show(meter, 50);
  EXPECT_EQ(Pixel(100, 10), kRed);
}

TEST_F(Meter, ADisabledMeterMarksItsCentre) {
  VElemMeter* meter = LoadTopHalf();
  EXPECT_EQ(Pixel(95, 100), kRed);  // the needle at the minimum runs through the centre's left arm
  EXPECT_EQ(Pixel(100, 105), kWhite);
  // Detaching draws a cross at the centre that turns white pixels black.
  meter->SymbolDetached();
  EXPECT_EQ(Pixel(100, 105), RGB(0, 0, 0));  // the cross inverts white
}

TEST_F(Meter, ANamedValueForItsSymbolMovesTheNeedle) {
  VElemMeter* meter = LoadTopHalf();
  // The record holds the name at its start and a double at kValueOffset.
  char record[VNamedValue::kRecordSize] = {};
  std::strcpy(record, "envvar:m");  // names compare without regard to case
  const double value = 100;
  std::memcpy(record + VNamedValue::kValueOffset, &value, sizeof value);
  meter->ApplyNamedValue(record);
  EXPECT_EQ(meter->GetWindow()->GetTip(), TPoint(194, 100));
  std::strcpy(record, "EnvVar:Other");
  const double other = 0;
  std::memcpy(record + VNamedValue::kValueOffset, &other, sizeof other);
  meter->ApplyNamedValue(record);
  // A record for another name leaves the needle where it was.
  EXPECT_EQ(meter->GetWindow()->GetTip(), TPoint(194, 100));
}

// Lines a panel editor would never write must still load and draw.
TEST_F(Meter, AbsurdDescriptionsDrawWithoutFailing) {
  // The lines have equal start and end angles with equal minimum and maximum, a zero-size window
  // with extreme angles and range, and extreme coordinates with a full 360-degree sweep.
  const char* lines[] = {
      "ElemMeter 0 0 100 100 m EnvVar:M 0 0 0 1 30 30 5 5 9 1 0 0 0 -40 0 0 0\n",          // no sweep, no span, style 9
      "ElemMeter 0 0 0 0 m EnvVar:M 0 0 0 1 -2147483648 2147483647 -1e308 1e308 5 1 0 0 0 99 0 0 0\n",
      "ElemMeter -32768 -32768 32767 32767 m EnvVar:M 0 0 0 0 0 360 0 1 7 1 0 0 0 50 1 0 0\n",
  };
  for (const char* line : lines) {
    auto* meter = dynamic_cast<VElemMeter*>(Load(20, line));
    ASSERT_NE(meter, nullptr) << line;
    // NaN, infinities and huge values are each shown. Each meter is then detached, its messages
    // pumped and the panel unloaded before the next line.
    for (double v : {0.5, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) Show(meter, v);
    meter->SymbolDetached();
    prtwin::PumpMessages();
    panels->Unload(nullptr, panel);
  }
}

}  // namespace
