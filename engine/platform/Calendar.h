#pragma once
#include <ctime>
#include <optional>

// The calendar date as the game sees it: the local clock's, unless a run has fixed it (to walk
// through days that have not come yet).
class Calendar {
public:
    struct Date {
        int year;
        int month;  // 1 to 12
        int day;    // 1 to 31
    };

    // Fixes today for the rest of the run; none goes back to the clock.
    static void SetToday(std::optional<Date> date) { today_ = date; }

    // Today's day of the year, 1 to 366.
    static int DayOfYear() {
        std::tm local{};
        if (today_) {
            local.tm_year = today_->year - 1900;
            local.tm_mon = today_->month - 1;
            local.tm_mday = today_->day;
            local.tm_hour = 12;
            std::mktime(&local);  // fills in tm_yday
        } else {
            const std::time_t now = std::time(nullptr);
            localtime_r(&now, &local);
        }
        return local.tm_yday + 1;
    }

    // True for a real date of the proleptic Gregorian calendar between the years 1900 and 9999.
    static bool IsValid(const Date& d) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (d.year < 1900 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
        const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
        return d.day <= kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    }

private:
    static inline std::optional<Date> today_;
};
