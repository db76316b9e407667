// The computer's clock in local time, as the dialogue's date line and the
// reports read it.
#pragma once

#include "console/terminal.h"

namespace zelbo {

ClockReading system_clock_reading();

}  // namespace zelbo
