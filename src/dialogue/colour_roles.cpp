#include "dialogue/colour_roles.h"

namespace zelbo {

namespace {

constexpr int blue = 1;
constexpr int red = 4;
constexpr int light_grey = 7;

}  // namespace

void set_colours(Console& c, ColourRole role) {
    switch (role) {
        case ColourRole::page: set_colours(c, blue, light_grey); return;
        case ColourRole::title:
        case ColourRole::warning: set_colours(c, red, light_grey); return;
    }
}

}  // namespace zelbo
