/*
 * Formats ranked entries as pipe-separated lines by appending every field to one growing string,
 * in the order the entries are given. PipeText and PipeDate share the same date code, so a date
 * reads alike from either, and an empty list gives an empty string.
 */
#include "server/leaderboard/PipeText.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace Velmora::Board {

namespace {

void AppendNumber(std::string& text, long long value, int leastDigits = 1) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // The max keeps a number longer than leastDigits from becoming a huge unsigned count: with two
    // digits wanted, 5 gets one zero and 12 gets none.
    text.append(static_cast<std::size_t>(std::max<long>(0, leastDigits - (end - digits))), '0');
    text.append(digits, end);
}

void AppendDate(std::string& text, int64_t dateMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(dateMs)};
    // Floor rounds towards the past, where a plain cast would truncate towards zero: -1 ms falls
    // on 12/31/1969 at 11:59:59 PM.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    const long hour = clock.hours().count();
    AppendNumber(text, static_cast<unsigned>(date.month()));
    text += '/';
    AppendNumber(text, static_cast<unsigned>(date.day()));
    text += '/';
    AppendNumber(text, static_cast<int>(date.year()));
    text += ' ';
    // Hours 0 and 12 both read as 12, and 13 reads as 1.
    AppendNumber(text, hour % 12 == 0 ? 12 : hour % 12);
    text += ':';
    AppendNumber(text, clock.minutes().count(), 2);
    text += ':';
    AppendNumber(text, clock.seconds().count(), 2);
    text += hour < 12 ? " AM" : " PM";
}

} // namespace

std::string PipeDate(int64_t dateMs) {
    std::string text;
    AppendDate(text, dateMs);
    return text;
}

std::string PipeText(const std::vector<RankedEntry>& entries) {
    std::string text;
    text.reserve(entries.size() * 48);
    for (const RankedEntry& ranked : entries) {
        const Entry& entry = ranked.entry;
        text += entry.name;
        text += '|';
        AppendNumber(text, entry.score);
        text += '|';
        AppendNumber(text, entry.seconds);
        text += '|';
        text += entry.text;
        text += '|';
        AppendDate(text, entry.dateMs);
        text += '|';
        AppendNumber(text, ranked.rank);
        text += '\n';
    }
    return text;
}

} // namespace Velmora::Board
