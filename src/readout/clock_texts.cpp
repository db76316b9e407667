#include "readout/clock_texts.h"

#include <cstdio>

namespace zelbo {

ClockTexts clock_texts(const ClockReading& r) {
    int hour = r.hour, minute = r.minute, second = r.second;
    if (r.hundredths >= 50) {
        if (++second == 60) {
            second = 0;
            if (++minute == 60) {
                minute = 0;
                ++hour;
            }
        }
    }
    // The last half second before midnight would round to 24:00 on the old
    // date; the clock then still shows 23:59.
    if (hour >= 24) {
        hour = 23;
        minute = 59;
    }
    char date[16];
    char time[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", r.day % 100, r.month % 100, r.year % 10000);
    std::snprintf(time, sizeof time, "%02d:%02d", hour, minute);
    return ClockTexts{date, time};
}

}  // namespace zelbo
