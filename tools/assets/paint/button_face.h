// The rounded, glossy face shared by every rectangular button of the kit.
#pragma once

#include "paint/canvas.h"

namespace paint {

struct ButtonLook {
    Rgb corner;  // colour behind the rounded corners (the screen the button sits on)
    Rgb border;
    Rgb top;  // face gradient
    Rgb bottom;
    bool sparkle;  // highlighted twins get a few white sparkles
};

extern const ButtonLook kPlainLook;
extern const ButtonLook kLitLook;

void buttonFace(cairo_t* cr, double w, double h, const ButtonLook& look);

}  // namespace paint
