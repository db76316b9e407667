/*
 * Takes one reading of the realtime clock and splits it into local calendar fields and hundredths
 * of a second, so that the fraction belongs to the second beside it.
 */
#include "terminal/system_clock.h"

#include <ctime>

namespace zelbo {

ClockReading system_clock_reading() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return ClockReading{local.tm_year + 1900,
                        local.tm_mon + 1,
                        local.tm_mday,
                        local.tm_hour,
                        local.tm_min,
                        local.tm_sec,
                        static_cast<int>(now.tv_nsec / 10'000'000)};
}

}  // namespace zelbo
