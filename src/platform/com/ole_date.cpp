/*
 * Converts Automation dates to and from US-style text. Both directions go through day counts from
 * 1 January 1970 (DaysFromCivil and its inverse CivilFromDays), shifted by kDayZeroFromUnix; the
 * fraction of a DATE is seconds of the day over 86400. Parsing runs a Scanner over the text:
 * ReadDate tries a date and rewinds on failure so ReadTime can start at the same place. ParseDate
 * then requires that nothing but blanks remains.
 */
#include "platform/com/ole_date.h"

#include <cmath>
#include <cstdio>


namespace prtwin::com {

namespace {

constexpr long kSecondsPerDay = 86400;
// Day 0 of Automation dates counted from 1 January 1970.
constexpr long kDayZeroFromUnix = -25569;

struct CivilDate {
  int year;
  int month;
  int day;
};

// Days from 1 January 1970 of a proleptic Gregorian date, and back.
long DaysFromCivil(CivilDate date) {
  // The year is taken to start in March so the leap day falls last; 400-year eras of 146097 days
  // repeat exactly. Tracing 1 January 1970: y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
  // 135080, and 4 × 146097 + 135080 - 719468 = 0.
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153L * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(long days) {
  days += 719468;
  // Negative counts are shifted before dividing so the era floors instead of truncating toward
  // zero.
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

bool IsValidDate(CivilDate date) {
  if (date.year < 100 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
  // A day past the month's end converts to a later date, so the round trip catches 30 February or
  // 31 April.
  const CivilDate check = CivilFromDays(DaysFromCivil(date));
  return check.day == date.day && check.month == date.month;
}

// A small reader over the text.
class Scanner {
 public:
  explicit Scanner(std::u16string_view text) : mText(text) {}

  void SkipBlanks() {
    while (mAt < mText.size() && (mText[mAt] == u' ' || mText[mAt] == u'\t')) ++mAt;
  }
  bool AtEnd() const { return mAt >= mText.size(); }
  bool Take(char16_t c) {
    if (AtEnd() || mText[mAt] != c) return false;
    ++mAt;
    return true;
  }
  char16_t Peek(size_t ahead = 0) const { return mAt + ahead < mText.size() ? mText[mAt + ahead] : 0; }
  // 1 to `maxDigits` digits; -1 when there is none.
  int Number(int maxDigits) {
    int value = 0;
    int count = 0;
    while (count < maxDigits && !AtEnd() && mText[mAt] >= u'0' && mText[mAt] <= u'9') {
      value = value * 10 + (mText[mAt++] - u'0');
      ++count;
    }
    return count == 0 ? -1 : value;
  }
  // Case-blind "AM" or "PM": 0, 12, or -1 when neither follows.
  int Meridiem() {
    // Or-ing 0x20 lowercases ASCII letters, making the check case-blind; Peek's 0 at the end
    // matches neither letter.
    const char16_t first = Peek() | 0x20;
    if ((first != u'a' && first != u'p') || (Peek(1) | 0x20) != u'm') return -1;
    mAt += 2;
    return first == u'p' ? 12 : 0;
  }
  size_t Position() const { return mAt; }
  void Rewind(size_t at) { mAt = at; }

 private:
  std::u16string_view mText;
  size_t mAt = 0;
};

std::optional<long> ReadDateAt(Scanner& in) {
  const int first = in.Number(4);
  if (first < 0) return std::nullopt;
  CivilDate date{};
  // A dash after the first number means year-month-day and a slash means month/day/year; a missing
  // part reads -1 and fails IsValidDate.
  if (in.Take(u'-')) {
    date.year = first;
    date.month = in.Number(2);
    if (!in.Take(u'-')) return std::nullopt;
    date.day = in.Number(2);
  } else if (in.Take(u'/')) {
    date.month = first;
    date.day = in.Number(2);
    if (!in.Take(u'/')) return std::nullopt;
    // IsValidDate refuses two-digit years such as "3/14/24" because they fall below 100.
    date.year = in.Number(4);
  } else {
    return std::nullopt;
  }
  if (!IsValidDate(date)) return std::nullopt;
  return DaysFromCivil(date) - kDayZeroFromUnix;
}

// Days of a date at the reader's position; without one the reader stays
// where it was, so a time can be read from there.
std::optional<long> ReadDate(Scanner& in) {
  const size_t start = in.Position();
  const std::optional<long> days = ReadDateAt(in);
  if (!days) in.Rewind(start);
  return days;
}

// Seconds of the day, or nothing when no valid time follows.
std::optional<long> ReadTime(Scanner& in) {
  const int hour = in.Number(2);
  if (hour < 0 || !in.Take(u':')) return std::nullopt;
  const int minute = in.Number(2);
  int second = 0;
  if (in.Take(u':')) second = in.Number(2);
  if (minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  in.SkipBlanks();
  const int meridiem = in.Meridiem();
  int hour24 = hour;
  if (meridiem >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 AM maps to hour 0, 12 PM to 12, and 1 PM to 13.
    hour24 = hour % 12 + meridiem;
  }
  if (hour24 > 23) return std::nullopt;
  return hour24 * 3600L + minute * 60L + second;
}

}  // namespace

std::string FormatDate(DATE date) {
  double whole = std::trunc(date);
  // The fraction is measured by magnitude, so a negative date's time still counts forward from
  // midnight. Rounding up to 86400 seconds carries into the next day, away from zero: 1.9999999
  // prints as day 2 with no time.
  long seconds = std::lround(std::fabs(date - whole) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    whole += date < 0 ? -1 : 1;
  }
  const long days = static_cast<long>(whole);
  char text[64];
  int length = 0;
  // Day 0 prints no date and a whole day prints no time; 45365.5 gives "3/14/2024 12:00:00 PM".
  if (days != 0) {
    const CivilDate civil = CivilFromDays(days + kDayZeroFromUnix);
    length = std::snprintf(text, sizeof text, "%d/%d/%d", civil.month, civil.day, civil.year);
  }
  if (seconds != 0 || days == 0) {
    const long hour = seconds / 3600;
    // Hour 0 prints as 12 AM.
    length += std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "%s%ld:%02ld:%02ld %s",
                            length ? " " : "", hour % 12 == 0 ? 12 : hour % 12, seconds / 60 % 60, seconds % 60,
                            hour < 12 ? "AM" : "PM");
  }
  return std::string(text, static_cast<size_t>(length));
}

std::optional<DATE> ParseDate(std::u16string_view text) {
  Scanner in(text);
  in.SkipBlanks();
  const std::optional<long> days = ReadDate(in);
  in.SkipBlanks();
  std::optional<long> seconds;
  if (!in.AtEnd()) {
    seconds = ReadTime(in);
    if (!seconds) return std::nullopt;
    in.SkipBlanks();
  }
  // Text of only blanks has neither part and is refused.
  if (!in.AtEnd() || (!days && !seconds)) return std::nullopt;
  const double fraction = static_cast<double>(seconds.value_or(0)) / kSecondsPerDay;
  // For day -1 at 6:00 the result is -1 - 0.25 = -1.25.
  const long day = days.value_or(0);
  // Before day 0 the fraction still counts forward from midnight.
  return day < 0 ? day - fraction : day + fraction;
}

}  // namespace prtwin::com
