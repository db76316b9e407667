// The line editor of the entry prompts: up to 255 characters typed at the
// cursor, with the editing keys of the classic PC line input.
#pragma once

#include <string>

#include "console/console.h"

namespace zelbo {

struct LineEditor {
    static constexpr std::size_t max_length = 255;
    std::string entry;    // CP437
    std::size_t pos = 0;  // 0 .. entry.size()
    bool insert = false;
};

enum class EditResult { go_on, done, refused, interrupted };

// Applies one key to the entry (no screen involved).
EditResult edit_line(LineEditor& editor, Key key);

// Reads one line at the cursor, showing it as it is typed.  On Enter the
// cursor goes to column 1 of the row below the entry.  Ctrl+C empties the
// keyboard buffer, writes "*Unterbrochen*" behind the entry and ends the
// program.
std::string read_line(Console& c);

}  // namespace zelbo
