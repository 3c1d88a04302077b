#include "server/leaderboard/PipeText.h"

#include <chrono>
#include <cstdio>

namespace Velmora::Board {

std::string PipeDate(int64_t dateMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(dateMs)};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    const long hour = clock.hours().count();
    const long twelve = hour % 12 == 0 ? 12 : hour % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%u/%u/%d %ld:%02ld:%02lld %s", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), twelve,
                  static_cast<long>(clock.minutes().count()), static_cast<long long>(clock.seconds().count()),
                  hour < 12 ? "AM" : "PM");
    return text;
}

std::string PipeText(const std::vector<RankedEntry>& entries) {
    std::string text;
    for (const RankedEntry& ranked : entries) {
        const Entry& entry = ranked.entry;
        text += entry.name;
        text += '|';
        text += std::to_string(entry.score);
        text += '|';
        text += std::to_string(entry.seconds);
        text += '|';
        text += entry.text;
        text += '|';
        text += PipeDate(entry.dateMs);
        text += '|';
        text += std::to_string(ranked.rank);
        text += '\n';
    }
    return text;
}

} // namespace Velmora::Board
