// Automation dates (days since 30 December 1899, the fraction the time of
// day) as text, the way English (United States) writes them:
// "3/14/2024 1:05:09 PM"; the date alone when there is no time, the time
// alone on day 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prtwin/com/variant.h"

namespace prtwin::com {

// The range of dates Automation accepts: 1 January 100 to 31 December 9999.
constexpr DATE kMinDate = -657434.0;
constexpr DATE kMaxDate = 2958465.99999;

std::string FormatDate(DATE date);
// "M/D/YYYY" or "YYYY-MM-DD", a time "H:MM[:SS]" with an optional AM or PM,
// or both, date first. Nothing for any other text or an impossible date.
std::optional<DATE> ParseDate(std::u16string_view text);

}  // namespace prtwin::com
