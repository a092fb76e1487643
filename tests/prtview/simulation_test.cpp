// The waves of --simulate and the symbols they leave alone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "prtwin/clock.h"
#include "prtwin/input_injection.h"
#include "simulation.h"

namespace prtview {
namespace {

// Samples wave index 3 over the range -5..20 every 10 ms for one full period: every value stays
// inside the range and both ends are reached to within 0.1. Five indexes at time 0 give five
// distinct values, so each index starts at its own phase. Adding kWavePeriodMs to the time gives
// the same value again.
TEST(PrtviewSimulation, WavesStayInTheirRangeAndDifferInPhase) {
  const Range range{-5, 20};
  double lowest = 1e9, highest = -1e9;
  for (DWORD t = 0; t < kWavePeriodMs; t += 10) {
    const double value = WaveValue(range, 3, t);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_GE(lowest, -5);
  EXPECT_LE(highest, 20);
  EXPECT_LT(lowest, -4.9);  // the whole range is swept
  EXPECT_GT(highest, 19.9);
  std::set<double> atZero;
  for (size_t index = 0; index < 5; ++index) atZero.insert(WaveValue(range, index, 0));
  EXPECT_EQ(atZero.size(), 5u);
  EXPECT_DOUBLE_EQ(WaveValue(range, 1, 100), WaveValue(range, 1, 100 + kWavePeriodMs));
}

// SetUp switches to the manual clock so that time moves only when a test says so, and TearDown
// switches back so later tests see the normal clock.
class PrtviewSimulationSteps : public ::testing::Test {
 protected:
  void SetUp() override { prtwin::UseManualClock(true); }
  void TearDown() override { prtwin::UseManualClock(false); }

  // Only the name, the initial value and range A are set; the other declaration fields keep their
  // defaults.
  Symbol& Declare(const std::string& name, SymbolValue initial, Range a) {
    SymbolDeclaration declaration;
    declaration.name = name;
    declaration.initial = std::move(initial);
    declaration.rangeA = a;
    return store.Declare(declaration);
  }

  // The store writes to these two streams, and they are declared before it, so the language
  // constructs them first.
  std::ostringstream entries, warnings;
  SymbolStore store{entries, warnings};
};

TEST_F(PrtviewSimulationSteps, NumericSymbolsFollowTheirWaveUnlessTheUserJustEnteredOne) {
  Symbol& speed = Declare("Speed", 0.0, Range{0, 10});
  Symbol& label = Declare("Label", std::string("fixed"), Range{});
  Symbol& gear = Declare("Gear", int32_t(0), Range{0, 1000});
  Symbol& held = Declare("Held", 0.0, Range{0, 10});
  const double entered = 42;
  // A put with no client still counts as a user entry, and the simulation leaves that symbol alone
  // for kUserHoldMs.
  held.PutFloat(nullptr, &entered);

  Simulation simulation(store, 1000);
  ASSERT_TRUE(simulation.IsRunning());
  // The step is 500 ms after the entry, and Step is given that time explicitly instead of reading
  // the clock.
  const DWORD now = GetTickCount() + 500;
  simulation.Step(now);
  // Indexes count numeric symbols only: the string in between takes none.
  EXPECT_EQ(speed.Value(), SymbolValue(WaveValue(Range{0, 10}, 0, now)));
  // An integer symbol takes its wave value rounded with lround, e.g. 499.6 becomes 500.
  EXPECT_EQ(gear.Value(), SymbolValue(int32_t(std::lround(WaveValue(Range{0, 1000}, 1, now)))));
  EXPECT_EQ(label.Value(), SymbolValue(std::string("fixed")));
  // Only 500 ms have passed since the entry, so the entered 42 is kept.
  EXPECT_EQ(held.Value(), SymbolValue(42.0));
  // kUserHoldMs past the first step the hold is over, and Held follows wave index 2, its place
  // among the numeric symbols.
  simulation.Step(now + kUserHoldMs);
  EXPECT_EQ(held.Value(), SymbolValue(WaveValue(Range{0, 10}, 2, now + kUserHoldMs)));
  EXPECT_EQ(entries.str(), "Held := 42\n");  // the waves print nothing
}

// At 10 Hz the timer fires every 100 ms, so after 99 ms of pumped messages nothing has changed.
// The hundredth millisecond brings one step, timed at the current tick.
TEST_F(PrtviewSimulationSteps, ThePlatformTimerDrivesTheSteps) {
  Symbol& speed = Declare("Speed", 0.0, Range{1, 2});
  Simulation simulation(store, 10);
  ASSERT_TRUE(simulation.IsRunning());
  prtwin::AdvanceClock(99);
  prtwin::PumpMessages();
  EXPECT_EQ(speed.Value(), SymbolValue(0.0));
  prtwin::AdvanceClock(1);
  prtwin::PumpMessages();
  EXPECT_EQ(speed.Value(), SymbolValue(WaveValue(Range{1, 2}, 0, GetTickCount())));
}

TEST_F(PrtviewSimulationSteps, ARateOutsideTheLimitsStartsNoTimer) {
  // A zero, a negative rate and 1001 Hz start nothing; the 1000 Hz run above shows that 1000
  // itself is allowed.
  for (double hz : {0.0, -1.0, 1001.0}) EXPECT_FALSE(Simulation(store, hz).IsRunning()) << hz;
}

}  // namespace
}  // namespace prtview
