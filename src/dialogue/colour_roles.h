// The colours of the dialogue, named by what they show: the page and its
// prompts blue on light grey, titles and warnings red on light grey.
#pragma once

#include "console/console.h"

namespace zelbo {

enum class ColourRole { page, title, warning };

void set_colours(Console& c, ColourRole role);

}  // namespace zelbo
