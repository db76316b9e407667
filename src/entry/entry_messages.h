// The messages that send the operator back to a value that can remove their
// reason: too many slots for the required bandwidth (rows 22 and 23, back to
// the entry page's bandwidth), a broad side too narrow for the frequency
// (row 23, back to the wall thickness), and too few slots found on a change
// screen (row 23, on to the slot-count change screen).  Also the message of
// a value the design has no result for.
#pragma once

#include <string_view>

#include "console/console.h"
#include "design/antenna_design.h"
#include "dialogue/step.h"

namespace zelbo {

// Beep and the two red lines on rows 22 and 23 with max_slots and the
// bandwidth; the page colours again afterwards.
void show_slot_limit_message(Console& c, const AntennaDesign& d);

// The two lines alone, from row 22, without the beep.
void write_slot_limit_lines(Console& c, const AntennaDesign& d);

// Clears the old bandwidth and slot-count entries on the page; the page goes
// on at its bandwidth prompt.
Step slot_limit_return_path(Console& c);

// Beep and the red line on row 23 with half the free-space wavelength; the
// page colours again afterwards.
void write_cutoff_message(Console& c, const AntennaDesign& d);

// Clears the old wall-thickness and broad-side entries on the page; the page
// goes on at its wall-thickness prompt.
Step cutoff_return_path(Console& c);

// The cutoff message and its return path.
Step show_cutoff_message(Console& c, const AntennaDesign& d);

// A value the design has no result for: beep and the reason in red on row 23.
// The cursor is left on row 24; the caller asks again.
void show_no_result_message(Console& c, std::string_view reason);

// The reason in red on row 23, without the beep.
void write_message_row(Console& c, std::string_view reason);

// Too few slots for the waveguide and frequency as they stand, found on a
// change screen that cannot change the slot count: beep, the reason on row
// 23, a pause of two seconds, then the slot-count change screen with the
// reason again.
Step show_too_few_slots(Console& c);

// Blanks row 23 again and puts the cursor back where it stood.
void clear_message_row(Console& c);

// A message row shows one message, whole: after its text, the rest of the
// row to the last column is blanked in the page colours (nothing of a longer
// message before it stays), and the cursor goes to the next row.
void end_message_row(Console& c);

}  // namespace zelbo
