// date_format.cpp - ISO 8601 dates (see date_format.h).

#include "date_format.h"

namespace aap::host {
namespace {

// Writes exactly `width` digits (at most 4, the size of the array), zero-padded and keeping the
// lowest digits: 7 at width 2 gives "07". The value is expected not to be negative.
void AppendDigits(std::string& out, int value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, width);
}

}  // namespace

bool IsWritableDate(aap::HostDate date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= 31;
}

std::string UtcTimeText(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(moment.time_since_epoch()).count();
    // Division rounded toward minus infinity: for ms = -1, seconds is -1 and the millisecond part
    // ms - seconds * 1000 is 999, not -1.
    const int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    // Rounded the same way, so that ofDay always stays within 0 to 86399.
    const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const int64_t ofDay = seconds - days * 86400;
    // The civil date of a day count from 1970-01-01 (proleptic Gregorian).
    const int64_t z = days + 719468;
    // Worked for days 0: z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, day 1, month 1,
    // year 369 + 1600 + 1 = 1970.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // Months are counted from March here, so mp 10 and 11 are January and February, and those
    // months belong to the following year.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    std::string out;
    AppendIsoDate(out, aap::HostDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                                     static_cast<int16_t>(day)});
    out += 'T';
    AppendDigits(out, static_cast<int>(ofDay / 3600), 2);
    out += ':';
    AppendDigits(out, static_cast<int>(ofDay / 60 % 60), 2);
    out += ':';
    AppendDigits(out, static_cast<int>(ofDay % 60), 2);
    out += '.';
    AppendDigits(out, static_cast<int>(ms - seconds * 1000), 3);
    out += 'Z';
    return out;
}

void AppendIsoDate(std::string& out, aap::HostDate date) {
    AppendDigits(out, date.year, 4);
    out += '-';
    AppendDigits(out, date.month, 2);
    out += '-';
    AppendDigits(out, date.day, 2);
}

}  // namespace aap::host
