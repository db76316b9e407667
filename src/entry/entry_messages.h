// The two messages that send the operator back into the entry page: too many
// slots for the required bandwidth (rows 22 and 23, back to the bandwidth),
// and a broad side too narrow for the frequency (row 23, back to the wall
// thickness).  Also the message of a value the design has no result for.
#pragma once

#include <string_view>

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

// Beep and the two red lines on rows 22 and 23 with max_slots and the
// bandwidth; the colours are 1 on 7 again afterwards.
void show_slot_limit_message(Console& c, const AntennaDesign& d);

// The two lines alone, from row 22, without the beep.
void write_slot_limit_lines(Console& c, const AntennaDesign& d);

// Clears the old bandwidth and slot-count entries on the page; the page goes
// on at its bandwidth prompt.
Step slot_limit_return_path(Console& c);

// Beep and the red line on row 23 with half the free-space wavelength; the
// colours are 1 on 7 again afterwards.
void write_cutoff_message(Console& c, const AntennaDesign& d);

// Clears the old wall-thickness and broad-side entries on the page; the page
// goes on at its wall-thickness prompt.
Step cutoff_return_path(Console& c);

// The cutoff message and its return path.
Step show_cutoff_message(Console& c, const AntennaDesign& d);

// A value the design has no result for: beep and the reason in red on row 23.
// The cursor is left on row 24; the caller asks again.
void show_no_result_message(Console& c, std::string_view reason);

// Blanks row 23 again and puts the cursor back where it stood.
void clear_message_row(Console& c);

}  // namespace zelbo
